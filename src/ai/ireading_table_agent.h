// IReadingTableAgent: a simple visitor that sits at one arcade machine (the
// reading customer). Its spawner hands it the machine and then lets it take
// the seat. Implemented by the agent component on the pooled character.
#pragma once

namespace tt {

class ArcadeMachine;

class IReadingTableAgent {
public:
    virtual ~IReadingTableAgent() = default;
    virtual void SetReadingTable(ArcadeMachine* machine) = 0;
    // Occupies the machine it was given. False when it could not (the seat is
    // taken, no machine, refused content): the agent has gone back to its pool.
    virtual bool OnSpawn() = 0;
};

}  // namespace tt
