// TutorialPlayer: what the tutorial steps read of the player - how many raw
// items (tickets) her carry controller has picked up and put down. Zero while
// no player is in the level. Stateless; main thread.
#pragma once

namespace tt {

class TutorialPlayer {
public:
    static int CollectedRawCount();
    static int DroppedRawCount();
};

}  // namespace tt
