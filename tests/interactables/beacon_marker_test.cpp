// The floor marker of a beacon station on the real first floor (the ticket
// bin): a ring with the station's own icon, lying flat, whose fill follows
// the saleswoman's fill bar while it runs for the station and empties when
// the bar goes.
#include "interactables/beacon_marker.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/floor_fixture.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "interactables/fill_bar_controller.h"
#include "interactables/fillbar_object.h"

namespace tt::test {
namespace {

class BeaconMarkerTest : public FloorTest {};

TEST_F(BeaconMarkerTest, TheRingCarriesTheIconAndFillsWithHerBar) {
    StoreSave(R"({"Unlock":{"TutorialStep":[0,1,2,3,4]}})");
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    Interactable* bin = Station<Interactable>("1D_shop_ticketbin1");
    ASSERT_NE(bin, nullptr);
    Frames(2);
    BeaconMarker* marker = bin->gameObject()->GetComponentInChildren<BeaconMarker>(true);
    ASSERT_NE(marker, nullptr) << "a beacon station shows its marker";
    ASSERT_TRUE(marker->IconImage() && marker->FillImage());
    EXPECT_EQ(marker->IconImage()->sprite(), bin->GetIcon()) << "the station's icon, not the ring's sprite";
    EXPECT_NE(marker->IconImage(), marker->FillImage());
    // Flat on the floor: the canvas (the renderer draws a canvas in its own plane) faces straight up.
    Canvas* canvas = marker->gameObject()->GetComponentInChildren<Canvas>(true);
    ASSERT_NE(canvas, nullptr);
    const Vec3 normal = canvas->transform()->Forward();
    EXPECT_GT(std::fabs(normal.y), 0.99f);

    auto* bar = player->GetComponent<FillBarController>();
    ASSERT_NE(bar, nullptr);
    // Her bar runs for the bin as it does when she stands in its area.
    bar->Show(1.0f, bin->GetIcon(), bin, [] {});
    float most = 0.0f;
    bool matched = true;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        const float ring = marker->FillImage()->fillAmount();
        most = std::max(most, ring);
        if (bar->IsFilling() && bar->fillBar() && bar->fillBar()->Fillbar)
            matched = matched && std::fabs(ring - bar->fillBar()->Fillbar->fillAmount()) < 1e-4f;
    }
    EXPECT_GT(most, 0.3f) << "the ring filled while she worked the bin";
    EXPECT_TRUE(matched) << "in step with the bar over her head";
    bar->Hide(bin);
    Frames(2);
    EXPECT_EQ(marker->FillImage()->fillAmount(), 0.0f) << "empty once her bar is gone";
}

}  // namespace
}  // namespace tt::test
