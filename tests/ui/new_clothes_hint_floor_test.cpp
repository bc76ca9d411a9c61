// The new-clothes hint on the real floors: it stands in the atelier, where
// the third sewing machine is, shows while that machine's tile is unbought
// and goes once the machine opens; the shop floor has none.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/floor_fixture.h"
#include "core/level_manager.h"
#include "engine/game_object.h"
#include "expansion/expendable.h"
#include "ui/new_clothes_indicator_object.h"

namespace tt::test {
namespace {

class NewClothesHintFloorTest : public FloorTest {
protected:
    void Play(int level, const char* tiles) {
        StoreSave(fmt::format(R"({{"Unlock":{{"TutorialStep":[0,1,2,3,4],"ExpendTile":[{}]}},)"
                              R"("State":{{"ActiveLevel":{},"Level":{}}},"Currency":{{"Coin":10000}}}})",
                              tiles, level, level)
                      .c_str());
    }
    static bool HintShown() {
        NewClothesIndicatorObject* hint = NewClothesIndicatorObject::IndicatorObject();
        return hint && hint->IsShown() && hint->gameObject()->activeInHierarchy();
    }
};

constexpr const char* UP_TO_THE_ATELIER = "2,3,4,5,6,7,8,9,10,21,22";

TEST_F(NewClothesHintFloorTest, TheShopFloorHasNoHint) {
    Play(1, "2,3,4,5,6,7,8,9,10");
    ASSERT_NE(Boot(), nullptr);
    Seconds(1.0f);
    EXPECT_EQ(NewClothesIndicatorObject::IndicatorObject(), nullptr);
}

TEST_F(NewClothesHintFloorTest, InTheAtelierItShowsUntilTheThirdSewingLineIsBought) {
    Play(2, UP_TO_THE_ATELIER);
    ASSERT_NE(Boot(), nullptr);
    Seconds(1.0f);
    ASSERT_NE(NewClothesIndicatorObject::IndicatorObject(), nullptr);
    EXPECT_TRUE(HintShown()) << "8D_atelier_sewing is still behind its tile";
    auto* tile = Station<Expendable>("2D_atelier_tile5");
    ASSERT_NE(tile, nullptr);
    tile->Buy();
    Seconds(2.0f);
    EXPECT_FALSE(HintShown()) << "the machine is open";
    EXPECT_FALSE(NewClothesIndicatorObject::IndicatorObject()->gameObject()->activeSelf());
}

TEST_F(NewClothesHintFloorTest, WithTheMachineBoughtTheHintStaysAwayInTheAtelier) {
    Play(2, "2,3,4,5,6,7,8,9,10,21,22,25");
    ASSERT_NE(Boot(), nullptr);
    Seconds(2.0f);
    EXPECT_FALSE(HintShown());
}

}  // namespace
}  // namespace tt::test
