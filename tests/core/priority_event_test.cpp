/*
 * Checks that an event with priority levels calls its listeners from the highest level down, and
 * in order of adding within one level. Each test registers object methods or free functions,
 * invokes the event and compares the lines they wrote with the expected list. The lines go through
 * one file-wide pointer that the fixture aims at its own log. Listener counts then show which
 * level a removal touched.
 */
#include "core/priority_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/priority_event_tools.h"

namespace tt::test {
namespace {

using Ostravine::PriorityEvent;
using Ostravine::PriorityEventTools;
using Ostravine::PriorityLevel;

// A file-wide pointer is needed because the free functions below have no object through which to
// reach the fixture's log. It is null outside a PriorityEventTest, and the listeners dereference
// it without a check.
std::vector<std::string>* heard = nullptr;

struct Listener {
    std::string label;
    void OnEvent() { heard->push_back(label); }
    void OnHit(int damage, const std::string& by) {
        heard->push_back(label + ":" + std::to_string(damage) + by);
    }
    void OnMiss(int, const std::string&) { heard->push_back(label + ":miss"); }
};

void Plain() {
    heard->push_back("plain");
}
void Scored(int points) {
    heard->push_back("scored" + std::to_string(points));
}

class PriorityEventTest : public ::testing::Test {
protected:
    PriorityEventTest() { heard = &log; }
    ~PriorityEventTest() override { heard = nullptr; }
    std::vector<std::string> log;
};

TEST_F(PriorityEventTest, HigherLevelsRunFirstWhateverTheOrderOfAdding) {
    Listener d{"default"}, h{"high"}, xl{"extremelyLow"}, xh{"extremelyHigh"}, d2{"default2"};
    PriorityEvent<> e;
    // No level is given here, yet this call must run after high and before default2, so an omitted
    // level counts as Default.
    e.AddListener({&d, &Listener::OnEvent});
    e.AddListener({&xl, &Listener::OnEvent}, PriorityLevel::ExtremelyLow);
    e.AddListener({&h, &Listener::OnEvent}, PriorityLevel::High);
    e.AddListener({&d2, &Listener::OnEvent}, PriorityLevel::Default);
    e.AddListener(&Plain, PriorityLevel::VeryLow);
    e.AddListener({&xh, &Listener::OnEvent}, PriorityLevel::ExtremelyHigh);
    e.AddListener({});  // an absent call adds nothing
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"extremelyHigh", "high", "default", "default2", "plain",
                                             "extremelyLow"}));
}

TEST_F(PriorityEventTest, RemoveListenerTakesTheCallFromTheLowestLevelOnly) {
    Listener a{"a"}, b{"b"}, c{"c"};
    PriorityEvent<int, const std::string&> e;
    e.AddListener({&a, &Listener::OnHit}, PriorityLevel::High);
    e.AddListener({&a, &Listener::OnHit}, PriorityLevel::Low);
    e.AddListener({&b, &Listener::OnHit}, PriorityLevel::Low);

    // Neither the same object with another method nor another object with the same method matches.
    e.RemoveListener({&a, &Listener::OnMiss});
    e.RemoveListener({&c, &Listener::OnHit});
    EXPECT_EQ(PriorityEventTools::ListenerCount(e, PriorityLevel::Low), 2u);
    EXPECT_EQ(PriorityEventTools::ListenerCount(e, PriorityLevel::High), 1u);

    // Low holds a and b, High holds a. The search starts at the lowest level, so Low drops to one
    // listener and High keeps its one, which is why a is still heard, now ahead of b.
    e.RemoveListener({&a, &Listener::OnHit});
    EXPECT_EQ(PriorityEventTools::ListenerCount(e.LevelEvent(PriorityLevel::Low)), 1u);
    EXPECT_EQ(PriorityEventTools::ListenerCount(e, PriorityLevel::High), 1u)
        << "only the lowest level loses it";
    e.Invoke(3, "x");
    EXPECT_EQ(log, (std::vector<std::string>{"a:3x", "b:3x"}));

    log.clear();
    // Low no longer holds this call, so the second removal goes up to High and takes the last copy
    // of a.
    e.RemoveListener({&a, &Listener::OnHit});
    e.Invoke(1, "y");
    EXPECT_EQ(log, (std::vector<std::string>{"b:1y"}));
}

TEST_F(PriorityEventTest, OneArgumentVariantPassesItsArgumentAndClearEmptiesEveryLevel) {
    PriorityEvent<int> e;
    e.AddListener(&Scored, PriorityLevel::VeryHigh);
    e.AddListener(&Scored, PriorityLevel::ExtremelyLow);
    e.Invoke(7);
    EXPECT_EQ(log, (std::vector<std::string>{"scored7", "scored7"}));
    e.RemoveListener(&Scored);
    EXPECT_EQ(PriorityEventTools::ListenerCount(e, PriorityLevel::ExtremelyLow), 0u);
    EXPECT_EQ(PriorityEventTools::ListenerCount(e, PriorityLevel::VeryHigh), 1u);

    e.Clear();
    // The log still holds the two scored7 lines, so it must be emptied too before it can show that
    // Invoke(8) reached nobody.
    log.clear();
    e.Invoke(8);
    EXPECT_TRUE(log.empty());
    e.AddListener(&Scored);
    e.Invoke(9);
    EXPECT_EQ(log, (std::vector<std::string>{"scored9"})) << "a cleared event takes new listeners";
}

}  // namespace
}  // namespace tt::test
