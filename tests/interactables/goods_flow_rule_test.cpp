// The content checker's goods-flow rule over two small floors: one where
// every good a station hands out has a taker (a shelf turning tickets into
// its product, a shelf taking finished goods as they are even while locked,
// the till for customers, money exempt), and one that strands the sewing
// tray's trousers in the player's and the customers' hands.
#include "interactables/goods_flow_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carry/collectable_object_service.h"
#include "core/core_fixture.h"
#include "engine/resources.h"

namespace tt::test {
namespace {

class GoodsFlowRuleTest : public CoreTest {
protected:
    GoodsFlowRuleTest() { CollectableObjectService::ResetForTests(); }
    ~GoodsFlowRuleTest() override {
        CollectableObjectService::ResetForTests();
        Resources::ClearCache();
    }

    static std::vector<std::string> ProblemsOf(const ContentReport& report, const std::string& file) {
        std::vector<std::string> out;
        for (const ContentProblem& p : report.problems)
            if (p.file == file) out.push_back(p.Line());
        return out;
    }
};

TEST_F(GoodsFlowRuleTest, EveryGoodHandedOutNeedsATakerOnTheSameFloor) {
    ContentReport report = ContentChecker::CheckAll(std::string(TT_TEST_FIXTURES) + "/goods_flow/Resources");
    EXPECT_TRUE(ProblemsOf(report, "Scenes/Kept.json").empty())
        << "first problem: " << (report.problems.empty() ? "" : report.problems.front().Line());
    const std::vector<std::string> expected = {
        "Scenes/Stranded.json: $: station tray gives product 4 (trousers) to Saler, but no station on this "
        "floor takes it from Saler",
        "Scenes/Stranded.json: $: station tray gives product 4 (trousers) to Customer, but no station on "
        "this "
        "floor takes it from Customer",
    };
    EXPECT_EQ(ProblemsOf(report, "Scenes/Stranded.json"), expected);
}

TEST_F(GoodsFlowRuleTest, TheRealFloorsKeepTheRule) {
    ContentReport report = ContentChecker::CheckAll(std::string(TT_ASSET_DIR) + "/Resources");
    for (const char* floor :
         {"Scenes/ShopFloor.json", "Scenes/AtelierFloor.json", "Scenes/RooftopFloor.json"})
        EXPECT_TRUE(ProblemsOf(report, floor).empty()) << ProblemsOf(report, floor).front();
}

}  // namespace
}  // namespace tt::test
