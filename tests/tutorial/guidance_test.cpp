// Guidance after the tutorial on the real first floor: standing idle, the
// pointer arrow goes over the cheapest sign she can pay, else over an empty
// customer shelf she can refill; nothing while the tutorial runs or a station
// panel is open; a side station's floor text shows the first time it opens,
// and only that once.
#include "tutorial/guidance.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "expansion/base_expend.h"
#include "interactables/container_interactable.h"
#include "interactables/money_corner_fixture.h"
#include "interactables/station_panels.h"
#include "support/shipped_prices.h"
#include "tutorial/point_to_object_arrow.h"
#include "tutorial/spawn_text.h"
#include "ui/panel_manager.h"

namespace tt::test {
namespace {

class GuidanceTest : public MoneyCornerTest {
protected:
    // The arrow's game object, when it is shown.
    static GameObject* ShownArrow() {
        for (PointToObjectArrow* a : FindObjectsOfType<PointToObjectArrow>(false)) return a->gameObject();
        return nullptr;
    }
    static float FlatDistance(const Vec3& a, const Vec3& b) {
        return glm::length(Vec2(a.x - b.x, a.z - b.z));
    }
    void Idle(float seconds) {
        StandAway();
        Seconds(seconds);
    }
};

TEST_F(GuidanceTest, IdleSheIsShownTheCheapestSignSheCanPay) {
    // Past the tutorial with tiles 2 and 3 bought, and coins for the cheapest sign it opened (not the
    // dearest).
    const int coins = std::min({TilePrice(4), TilePrice(5), TilePrice(10)}) + 10;
    ASSERT_LT(coins, std::max({TilePrice(4), TilePrice(5), TilePrice(10)}));
    StoreSave(
        fmt::format(
            R"({{"Currency":{{"Coin":{}}},"Unlock":{{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3]}}}})",
            coins)
            .c_str());
    ASSERT_NE(Boot(), nullptr);
    Idle(1.0f);
    EXPECT_EQ(Guidance::Instance()->PointedAt(), nullptr) << "not before she has stood idle a while";
    Idle(Guidance::IDLE_SECONDS + 0.5f);
    Interactable* pointed = Guidance::Instance()->PointedAt();
    ASSERT_NE(pointed, nullptr);
    // The cheapest sign on offer she can pay, worked out from the stations themselves.
    int cheapest = INT_MAX;
    for (Interactable* s : InteractionManager::Instance()->GetAllInteractables()) {
        auto* sign = dynamic_cast<BaseExpend*>(s);
        if (!sign || !s->gameObject()->activeInHierarchy() || !s->IsAvailable()) continue;
        if (sign->cost <= Coins() && sign->cost < cheapest && sign->cost > 0) cheapest = sign->cost;
    }
    auto* sign = dynamic_cast<BaseExpend*>(pointed);
    ASSERT_NE(sign, nullptr) << pointed->InteractionId << " is a price sign";
    EXPECT_EQ(sign->cost, cheapest);
    EXPECT_LE(sign->cost, Coins());
    GameObject* arrow = ShownArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_LT(FlatDistance(arrow->transform()->Position(), pointed->ReferenceTransform()->Position()), 0.01f)
        << "the arrow stands over it";

    // She walks onto it: the arrow goes.
    StandAt(pointed);
    Seconds(0.6f);
    EXPECT_EQ(Guidance::Instance()->PointedAt(), nullptr);
}

TEST_F(GuidanceTest, WithNoSignSheCanPayTheArrowShowsAnEmptyShelfSheCanRefill) {
    StoreSave(R"({"Currency":{"Coin":0},"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3]}})");
    ASSERT_NE(Boot(), nullptr);
    auto* shelf = Station<ContainerInteractable>("1D_shop_shirtshelf1");
    ASSERT_NE(shelf, nullptr);
    shelf->ownedItemAmount = 0;
    Idle(Guidance::IDLE_SECONDS + 0.5f);
    Interactable* pointed = Guidance::Instance()->PointedAt();
    ASSERT_NE(pointed, nullptr);
    auto* empty = dynamic_cast<ContainerInteractable*>(pointed);
    ASSERT_NE(empty, nullptr) << pointed->InteractionId;
    EXPECT_EQ(empty->ownedItemAmount, 0);
    EXPECT_TRUE(empty->CanCharacterInteract(CharacterType::Customer)) << "a shelf customers take from";
    EXPECT_TRUE(empty->IsFiller(CharacterType::Saler));
}

TEST_F(GuidanceTest, NothingWhileTheTutorialRuns) {
    StoreSave(R"({"Currency":{"Coin":500},"Unlock":{"TutorialStep":[0,1]}})");
    ASSERT_NE(Boot(), nullptr);
    Idle(Guidance::IDLE_SECONDS + 1.0f);
    EXPECT_EQ(Guidance::Instance()->PointedAt(), nullptr) << "the tutorial leads, not the guidance";
    EXPECT_EQ(Guidance::Instance()->Introducing(), nullptr);
}

TEST_F(GuidanceTest, APanelHidesTheArrow) {
    StoreSave(
        R"({"Currency":{"Coin":1200},"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,4,5,6,7]}})");
    ASSERT_NE(Boot(), nullptr);
    Idle(Guidance::IDLE_SECONDS + 0.5f);
    ASSERT_NE(Guidance::Instance()->PointedAt(), nullptr);
    StandAt(TipBox());
    Seconds(3.0f);
    ASSERT_TRUE(StationPanels::Instance()->AnyOpen());
    EXPECT_EQ(Guidance::Instance()->PointedAt(), nullptr);
    EXPECT_EQ(ShownArrow(), nullptr) << "never over a panel";
    EXPECT_EQ(Guidance::Instance()->Introducing(), nullptr);
}

TEST_F(GuidanceTest, ASideStationIsIntroducedOnceTheFirstTimeItOpens) {
    StoreSave(PAST_TUTORIAL_257);
    ASSERT_NE(Boot(), nullptr);
    StandAway();
    Seconds(Guidance::CALM_BEFORE_INTRO_SECONDS + 0.5f);
    Interactable* first = Guidance::Instance()->Introducing();
    ASSERT_NE(first, nullptr) << "an open side station is introduced";
    ASSERT_FALSE(first->interactionData()->IntroText.empty());
    SpawnText* text = SpawnText::Active();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->gameObject()->activeInHierarchy());
    EXPECT_LT(FlatDistance(text->transform()->Position(), first->ReferenceTransform()->Position()), 2.5f)
        << "it lies beside the station";
    // Every open side station takes its turn, each once.
    std::vector<std::string> introduced;
    for (int i = 0; i < 12 && Guidance::Instance()->Introducing(); ++i) {
        introduced.push_back(Guidance::Instance()->Introducing()->InteractionId);
        Seconds(Guidance::INTRO_SECONDS + 0.5f);
    }
    std::vector<std::string> sorted = introduced;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "none twice";
    EXPECT_GE(introduced.size(), 3u) << "the ATM, the tip box and the supply desk at least";
    EXPECT_EQ(Guidance::Instance()->Introducing(), nullptr);
    EXPECT_FALSE(text->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace tt::test
