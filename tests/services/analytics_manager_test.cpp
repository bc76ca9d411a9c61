// The analytics front: both event shapes reach the log as one JSON line each,
// parameters keep their order, and the kept history stays bounded.
#include "services/analytics_manager.h"

#include <string>

#include "harness.h"

namespace tt::test {
namespace {

// Sends events through the shared manager and checks them in two places: the log, which holds what
// was written, and SentEvents(), which holds what was kept. The helper picks analytics lines out
// of the log by their prefix, so other messages cannot disturb the counts.
class AnalyticsTest : public EngineTest {
protected:
    AnalyticsManager& A() { return *AnalyticsManager::Instance(); }
    static int AnalyticsLines() {
        int n = 0;
        for (const LogLine& line : Log::Lines())
            if (line.text.starts_with("analytics ")) ++n;
        return n;
    }
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineWithItsParametersInOrder) {
    A().CustomEvent("TileUnlock", "TileId", 4.0f);
    AnalyticsParameters parameters;
    parameters.Set("Staff Speed", 3.0f);
    parameters.Set("12", 12.0f);
    // The quotes inside this name have to reach the log escaped, or the line would no longer be
    // valid JSON.
    parameters.Set("A \"quoted\" name", 0.5f);
    A().CustomEvent("UpgradeStaff", parameters);

    EXPECT_EQ(AnalyticsLines(), 2);
    EXPECT_TRUE(
        Log::Contains(LogLevel::Info, R"(analytics {"event":"TileUnlock","parameters":{"TileId":4.0}})"));
    EXPECT_TRUE(Log::Contains(
        LogLevel::Info,
        R"(analytics {"event":"UpgradeStaff","parameters":{"Staff Speed":3.0,"12":12.0,"A \"quoted\" name":0.5}})"));
    ASSERT_EQ(A().SentEvents().size(), 2u);
    EXPECT_EQ(A().SentEvents()[0].Name, "TileUnlock");
    EXPECT_EQ(A().SentEvents()[1].Parameters, parameters);
}

TEST_F(AnalyticsTest, AnEventWithoutANameIsDroppedWithAnError) {
    A().CustomEvent("", "x", 1.0f);
    EXPECT_TRUE(A().SentEvents().empty());
    EXPECT_EQ(AnalyticsLines(), 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "without a name"));
}

TEST_F(AnalyticsTest, OnlyTheLatestEventsAreKept) {
    // Five events more than the history holds: those numbered 0 to 4 drop out, so the oldest kept
    // carries 5 and the newest sent - 1, while the log still has a line for each.
    const int sent = static_cast<int>(AnalyticsManager::KEPT_EVENTS) + 5;
    for (int i = 0; i < sent; ++i) A().CustomEvent("Step", "n", static_cast<float>(i));
    EXPECT_EQ(AnalyticsLines(), sent) << "every event is still written";
    const auto& kept = A().SentEvents();
    ASSERT_EQ(kept.size(), AnalyticsManager::KEPT_EVENTS);
    EXPECT_EQ(*kept.front().Parameters.Find("n"), 5.0f);
    EXPECT_EQ(*kept.back().Parameters.Find("n"), static_cast<float>(sent - 1));
}

}  // namespace
}  // namespace tt::test
