/*
 * Follows a station's text from the station through InteractableSaveService into the Interactions
 * map held by DataService, and in one test on into the stored save string. Make registers a
 * station, and Record looks up what the service has put in the map for it. Timing matters
 * throughout: UpdateAndSave stores at the end of the frame, so those tests run a frame before they
 * look, while the result of RefreshAll is read straight after the call. A text changed without
 * being reported stays out of the map until the next refresh.
 */
#include "core/interactable_save_service.h"

#include "core/core_fixture.h"
#include "engine/function.h"

namespace tt::test {
namespace {

// Its record is simply the text member, so a test decides exactly what is stored and can change it
// after registering.
struct Station : ISaveableInteractable {
    explicit Station(std::string i) : id(std::move(i)) {}
    std::string ID() const override { return id; }
    std::string GetSerializedData() const override { return text; }
    std::string id, text = "{}";
};

// Plain stations need an Object for their weak handles: a component wraps them.
class StationComponent : public Component, public Station {
public:
    // AddComponent creates it without arguments, so the id starts empty and has to be set before
    // the station is registered.
    StationComponent() : Station("") {}
};

class SaveServiceTest : public CoreTest {
protected:
    // Sets id and text before AddSaveable, so the service is never handed a station without its
    // id. The game object owns the component; callers only borrow the pointer.
    StationComponent* Make(const char* id, const char* text) {
        auto* s = GameObject::Create(id)->AddComponent<StationComponent>();
        s->id = id;
        s->text = text;
        Service()->AddSaveable(s);
        return s;
    }
    InteractableSaveService* Service() { return InteractableSaveService::Instance(); }
    // Null if nothing is stored under the id. The Interactions map itself must exist, which is why
    // the test that starts from a null map checks that first.
    const std::string* Record(const char* id) { return DataService::GetData().Interactions->Find(id); }
};

TEST_F(SaveServiceTest, PauseRefreshesEveryStationButResumeDoesNot) {
    auto* a = Make("a", R"({"Cost":5})");
    auto* b = Make("b", "[]");
    world.App().Raise(AppEventKind::Paused);
    Frames(1);
    EXPECT_EQ(*Record("a"), R"({"Cost":5})");
    EXPECT_EQ(*Record("b"), "[]");
    // Neither change is reported to the service, so the resume must leave the old records alone.
    // Only b is reported afterwards, and only b is looked up again.
    a->text = "changed";
    b->text = "changed";
    world.App().Raise(AppEventKind::Resumed);
    Frames(1);
    EXPECT_EQ(*Record("a"), R"({"Cost":5})");
    Service()->UpdateAndSave(b);
    Frames(1);  // a reported change is stored at the end of its frame
    EXPECT_EQ(*Record("b"), "changed");
}

TEST_F(SaveServiceTest, StationsGetTheirRecordBackAndStrangersGetNothing) {
    StoreSave(R"({"Interactions":{"tile_2":"{\"Cost\":40,\"BaseCost\":100}"}})");
    // Neither station is registered: the lookup goes by ID() alone, so plain objects without a
    // component are enough.
    Station tile("tile_2"), fresh("tile_9");
    EXPECT_EQ(Service()->GetSerializedData(&tile).value_or(""), R"({"Cost":40,"BaseCost":100})");
    EXPECT_FALSE(Service()->GetSerializedData(&fresh).has_value());
}

TEST_F(SaveServiceTest, NullInteractionsMapIsReplacedAndRecordsOfOtherLevelsStay) {
    StoreSave(R"({"Interactions":null})");
    auto* s = Make("shelf", "[1]");
    Service()->RefreshAll();
    ASSERT_TRUE(DataService::GetData().Interactions.has_value());
    EXPECT_EQ(*Record("shelf"), "[1]");
    // Put into the map by hand with no station behind it, as a record from another floor would be.
    // The second RefreshAll must not treat it as stale.
    DataService::GetData().Interactions->Set("other_level_tile", "{}");
    Service()->RemoveSaveable(s);
    Service()->RefreshAll();
    EXPECT_EQ(*Record("other_level_tile"), "{}") << "records of stations not registered are never removed";
}

TEST_F(SaveServiceTest, FocusLossRefreshesBeforeTheWrite) {
    GameObject* gate = GameObject::Create("gate");
    DataService::SetWriteGate(gate, [] { return true; });
    auto* s = Make("register", "[]");
    // Changed after registering and not reported, so "[2]" can reach the stored string only if
    // losing focus refreshes the stations before writing.
    s->text = "[2]";
    LoseFocus();
    EXPECT_NE(store.GetString("DataSave").find(R"("register":"[2]")"), std::string::npos);
}

TEST_F(SaveServiceTest, AStationIsRegisteredOnce) {
    auto* s = Make("x", "{}");
    Service()->AddSaveable(s);
    EXPECT_EQ(Service()->RegisteredCount(), 1u);
    // Destruction takes effect with the frame, hence the Frames(1). StationComponent does not
    // unregister itself, so the service has to notice the loss on its own during the refresh.
    Object::Destroy(s->gameObject());
    Frames(1);
    Service()->RefreshAll();
    EXPECT_EQ(Service()->RegisteredCount(), 0u) << "a destroyed station is dropped";
}

// Whatever is stamped with the time of storing (the main till's offline
// clock) hears every store: the periodic push, a pause, the refresh before a
// write, one station's store and a station leaving.
TEST_F(SaveServiceTest, EveryStoreIsAnnounced) {
    GameObject* gate = GameObject::Create("gate");
    DataService::SetWriteGate(gate, [] { return true; });
    auto* s = Make("till", "[]");
    int announced = 0;
    Service()->OnRecordsSaved.Subscribe(gate, [&announced] { ++announced; });
    struct Step {
        const char* name;
        Func<void()> act;
        int announcements;
    };
    // Order matters: the station has to stay registered until the last step removes it. Half a
    // second on top of two save intervals gets past the second push without reaching a third.
    // Three UpdateAndSave calls in one frame are gathered into a single store, so they announce
    // once, while RemoveSaveable announces at once, with no frame needed.
    const Step steps[] = {
        {"a frame", [this] { Frames(1); }, 0},
        {"the periodic push, twice", [this] { Seconds(InteractableSaveService::SAVE_INTERVAL * 2 + 0.5f); },
         2},
        {"pause", [this] { world.App().Raise(AppEventKind::Paused), Frames(1); }, 1},
        {"focus loss", [this] { LoseFocus(); }, 1},
        {"one station, changed three times in a frame",
         [this, s] {
             for (int i = 0; i < 3; ++i) Service()->UpdateAndSave(s);
             Frames(1);
         },
         1},
        {"a station leaving", [this, s] { Service()->RemoveSaveable(s); }, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The counter runs on through all steps, so each step is judged by the difference it
        // makes.
        const int before = announced;
        step.act();
        EXPECT_EQ(announced - before, step.announcements);
    }
}

// A station that changes item by item is written once at the end of the
// frame, with what it holds then; a frame with no change writes nothing.
TEST_F(SaveServiceTest, AChangedStationIsStoredOnceAtTheEndOfItsFrame) {
    // Counts how often the service asks for the text. The method is const, so the counter has to
    // be mutable.
    struct Counting : StationComponent {
        void WriteSerializedData(std::string& out) const override {
            ++writes;
            out = text;
        }
        mutable int writes = 0;
    };
    auto* s = GameObject::Create("shelf")->AddComponent<Counting>();
    s->id = "shelf";
    Service()->AddSaveable(s);
    for (int item = 1; item <= 5; ++item) {
        s->text = "[" + std::to_string(item) + "]";
        Service()->UpdateAndSave(s);
    }
    EXPECT_EQ(s->writes, 0) << "stored per item";
    Frames(1);
    EXPECT_EQ(s->writes, 1);
    ASSERT_NE(Record("shelf"), nullptr);
    // Five changes were reported, "[1]" to "[5]", and the one write picks up the text as it stands
    // at the end of the frame.
    EXPECT_EQ(*Record("shelf"), "[5]");
    Frames(3);
    EXPECT_EQ(s->writes, 1) << "stored again with nothing changed";
}

}  // namespace
}  // namespace tt::test
