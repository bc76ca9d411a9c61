// The content checker's stairs rule: stairs lead to a level that exists, can
// be seen, and no arrival point of the floor would send her straight back.
#include "interactables/stairs_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/spawn_manager.h"
#include "core/core_fixture.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "interactables/stairs_interactable.h"

namespace tt::test {
namespace {

class StairsRuleTest : public CoreTest {};

// Each case builds one stairs object and one arrival point, runs the rule on just that pair and
// compares the full list of reported lines. An unexpected extra line therefore fails a case just
// as a missing one does.
TEST_F(StairsRuleTest, StairsLeadSomewhereCanBeSeenAndNeverMeetHerOnArrival) {
    InteractionData data;
    data.InteractionRange = 0.9f;
    struct Case {
        const char* name;
        int goingLevel;
        bool seeArea;
        Vec3 arrivalAt;  // the stairs stand at the origin, SeeArea 0.5 m ahead along +z
        float arrivalYawDegrees;
        // The exact lines expected from the report, in order; empty means the rule accepts the
        // layout.
        std::vector<std::string> problems;
    };
    // With a range of 0.9, an arrival at z = -0.3 is inside it and one at z = -2 is outside. Only
    // the third case combines being in range with facing SeeArea while there is a SeeArea to face.
    // The last case also stands in range at yaw 0, but without a SeeArea only the missing collider
    // is reported.
    const Case cases[] = {
        {"beside them facing away", 2, true, {0, 0, -0.3f}, 180, {}},
        {"facing them from out of range", 2, true, {0, 0, -2}, 0, {}},
        {"in range facing them",
         2,
         true,
         {0, 0, -0.3f},
         0,
         {"Scenes/Test.json: $: stairs s1: arriving at 'Arrival' she stands in their range facing SeeArea "
          "and "
          "would go straight back"}},
        {"a level that does not exist",
         99,
         true,
         {0, 0, -2},
         0,
         {"Scenes/Test.json: $: stairs s1: GoingLevel 99 is no level of Configurations/LevelCollection"}},
        {"nothing to see",
         1,
         false,
         {0, 0, -0.3f},
         0,
         {"Scenes/Test.json: $: stairs s1: SeeArea names no object with a collider"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("s1");
        // Neither the stairs nor the arrival is activated in this test, so the rule has to work
        // from authored fields and transforms alone.
        go->SetActive(false);
        auto* stairs = go->AddComponent<StairsInteractable>();
        stairs->InteractionId = "s1";
        stairs->GoingLevel = c.goingLevel;
        // The data is passed by address and declared outside the loop, so it outlives the stairs
        // of each case.
        stairs->SetInteractionData(&data);
        if (c.seeArea) {
            GameObject* area = GameObject::Create("SeeArea", go->transform());
            area->transform()->SetLocalPosition(Vec3(0.0f, 1.0f, 0.5f));
            auto* box = area->AddComponent<BoxCollider>();
            box->Size = Vec3(1.2f, 2.0f, 0.1f);
            box->IsTrigger = true;
            stairs->SeeArea = area;
        }
        GameObject* arrival = GameObject::Create("Arrival");
        arrival->SetActive(false);
        arrival->transform()->SetPosition(c.arrivalAt);
        // Yaw 0 looks along +z, toward SeeArea, and yaw 180 looks away from it.
        arrival->transform()->SetRotation(math::Euler(0.0f, c.arrivalYawDegrees, 0.0f));
        auto* point = arrival->AddComponent<SaleswomanSpawnPoint>();

        ContentReport report;
        StairsInteractable* all[] = {stairs};
        SaleswomanSpawnPoint* points[] = {point};
        StairsRule::Check("Scenes/Test.json", all, points, report);
        std::vector<std::string> lines;
        for (const ContentProblem& p : report.problems) lines.push_back(p.Line());
        EXPECT_EQ(lines, c.problems);
        GameObject::Destroy(go);
        GameObject::Destroy(arrival);
        Frames(1);
    }
}

}  // namespace
}  // namespace tt::test
