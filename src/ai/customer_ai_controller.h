// CustomerAIController: the arcade reader. Spawned for one arcade machine by
// its CustomerSpawner, she takes the seat (OnSpawn), walks to the chair,
// plays one book (a ticket) every BookReadTime seconds while the machine has
// one, pays CashPerBook bales per book into the machine's money pile, and
// after BookReadCount books (0 or less: no limit) walks out by the despawn
// point. Component on a pooled reader character; runs as its brain.
#pragma once
#include "ai/base_ai_controller.h"
#include "ai/ireading_table_agent.h"
#include "ai/reading_agent_states.h"
#include "engine/component_factory.h"

namespace tt {

class ArcadeMachine;
class DestroyPoint;
class Image;

class CustomerAIController : public BaseAIController<CustomerAIState, StudentAIDriver, 5>,
                             public IReadingTableAgent {
public:
    TT_COMPONENT(CustomerAIController)
    // Within this of the chair she sits; within LEAVE_DISTANCE of the exit she is gone.
    static constexpr float CHAIR_DISTANCE = 0.05f;
    static constexpr float LEAVE_DISTANCE = 0.8f;
    static constexpr float DEFAULT_MAX_WAIT_FOR_BOOK_SECONDS = 30.0f;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- IReadingTableAgent ----
    void SetReadingTable(ArcadeMachine* machine) override { selectedReadingTable = machine; }
    bool OnSpawn() override;

    ArcadeMachine* SelectedReadingTable() const { return selectedReadingTable.Get(); }
    // Books still to read (meaningless when unlimited), books read in this visit.
    int ReadCount() const { return readCount; }
    bool IsUnlimited() const { return unlimited; }
    int BooksRead() const { return booksRead; }
    // False when the character data cannot make a reader (logged with its file at creation).
    bool IsContentValid() const { return contentValid; }
    bool IsWishShown() const;

    // ---- authored ----
    Ref<GameObject> wishCanvas;
    Ref<Image> wishImage;
    // A seated reader with no book for this long gives up and leaves.
    float maxWaitForBookSeconds = DEFAULT_MAX_WAIT_FOR_BOOK_SECONDS;

private:
    void BuildStates();
    void DecideUpdate();
    void MoveToTableEnter();
    void MoveToTableUpdate();
    void SitDown();
    void ReadingUpdate();
    void ReadOneBook();
    void Leave();
    void LeaveEnter();
    void LeaveUpdate();
    void ShowWish(bool show);
    void FreeTable();
    bool ValidateContent();

    Ref<ArcadeMachine> selectedReadingTable;
    Ref<DestroyPoint> destroyPoint;
    float waitTime = 0.0f;
    Vec3 currentDestination{0.0f};
    int readCount = 3;
    bool unlimited = false;
    int booksRead = 0;
    float noBookSeconds = 0.0f;
    bool contentValid = true;
    LogOnce tableLog;
    LogOnce exitLog;
};

}  // namespace tt
