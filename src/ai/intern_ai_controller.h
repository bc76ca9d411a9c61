// InternAIController: the arcade corner's helper. It takes tickets (supply
// items) from a source container and hands them into the book container of
// the machine with the most room, through the ordinary take and fill
// interactions. It takes only while its hands have room and some machine is
// not full, so it never empties the source into nowhere. Component on an
// intern character placed in the corner; runs as its brain. It never sits.
#pragma once
#include <vector>

#include "ai/base_ai_controller.h"
#include "ai/reading_agent_states.h"
#include "engine/component_factory.h"

namespace tt {

class ContainerInteractable;
class ReadingTable;

class InternAIController : public BaseAIController<InternAIState, InternAIDriver, 4> {
public:
    TT_COMPONENT(InternAIController)
    // Within this of a container it interacts.
    static constexpr float REACH_DISTANCE = 0.8f;

    void Awake() override;
    CharacterType characterType() const override { return CharacterType::Intern; }
    void OnEnable() override;
    void OnDisable() override;

    ContainerInteractable* SelectedContainer() const { return selectedContainerInteractable.Get(); }
    ReadingTable* SelectedReadingTable() const { return selectedReadingTable.Get(); }
    // Supply items in its hands.
    int Carried();
    // The machines it keeps supplied: the reading tables beside it in its corner.
    const std::vector<Ref<ReadingTable>>& Tables();

private:
    void BuildStates();
    void DecideUpdate();
    void MoveToContainerEnter();
    void MoveToContainerUpdate();
    void MoveToTableEnter();
    void MoveToTableUpdate();
    // Walks to the destination, then starts one hand-over with the station:
    // true while the walk or the hand-over is under way.
    bool HandingOverAt(Interactable* station);
    // The active table whose book container has the most room; null when all are full.
    ReadingTable* TableWithRoom();
    ContainerInteractable* FindSource();
    void GoToTable(ReadingTable* table);

    Ref<ContainerInteractable> selectedContainerInteractable;
    Ref<ReadingTable> selectedReadingTable;
    float waitTime = 0.0f;  // kept with the machine's fields; the intern never waits
    Vec3 currentDestination{0.0f};
    bool handing = false;
    std::vector<Ref<ReadingTable>> tables;
    bool tablesFound = false;
    LogOnce sourceLog;
};

}  // namespace tt
