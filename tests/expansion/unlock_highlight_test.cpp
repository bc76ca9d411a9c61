// Buying tile 2 on the real first floor: the stations it unlocks glow for a
// few seconds after the unlock step and then look as authored again; the
// stations that were there before never glow.
#include "expansion/unlock_highlight.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/floor_fixture.h"
#include "engine/game_object.h"
#include "engine/mesh_renderer.h"
#include "expansion/expendable.h"

namespace tt::test {
namespace {

class UnlockHighlightTest : public FloorTest {
protected:
    static float Brightest(Interactable* station) {
        float most = 0.0f;
        for (MeshRenderer* r : station->gameObject()->GetComponentsInChildren<MeshRenderer>(true))
            most = std::max(most, r->Highlight);
        return most;
    }
};

TEST_F(UnlockHighlightTest, TheStationsATileUnlocksGlowForAMomentAndOthersNever) {
    StoreSave(R"({"Unlock":{"TutorialStep":[0,1,2,3,4]}})");
    ASSERT_NE(Boot(), nullptr);
    auto* tile = Station<Expendable>("1D_shop_tile2");
    Interactable* before = Station<Interactable>("1D_shop_shirtshelf1");
    ASSERT_TRUE(tile && before);
    tile->Buy();
    float peak = 0.0f, bystander = 0.0f;
    for (int i = 0; i < 120 && !tile->UnlockStepDone(); ++i) Frames(1);
    ASSERT_TRUE(tile->UnlockStepDone());
    Interactable* unlocked = Station<Interactable>("TicketMachine1");
    ASSERT_NE(unlocked, nullptr);
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        peak = std::max(peak, Brightest(unlocked));
        bystander = std::max(bystander, Brightest(before));
    }
    EXPECT_GT(peak, 0.8f) << "the unlocked station glows";
    EXPECT_EQ(bystander, 0.0f);
    Seconds(UnlockHighlight::DURATION_SECONDS);
    EXPECT_EQ(Brightest(unlocked), 0.0f) << "and then looks as authored";
}

}  // namespace
}  // namespace tt::test
