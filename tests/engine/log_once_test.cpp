/*
 * Checks that a LogOnce logs a repeated message once until its own Clear is called, by counting
 * exact matches among the kept lines.
 */
#include "engine/log_once.h"

#include <gtest/gtest.h>

namespace tt {
namespace {

int Lines(std::string_view text) {
    int n = 0;
    for (const LogLine& l : Log::Lines())
        if (l.text == text) ++n;
    return n;
}

TEST(LogOnce, OneLinePerCauseUntilCleared) {
    Log::Clear();
    // Muted lines are still kept, and the counts below rely on that.
    Log::SetMuted(true);
    LogOnce empty;
    LogOnce missing;
    for (int frame = 0; frame < 100; ++frame) {
        empty.Info("stack {} is empty", 3);
        missing.Error("no panel");
    }
    EXPECT_EQ(Lines("stack 3 is empty"), 1);
    EXPECT_EQ(Lines("no panel"), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no panel"));

    empty.Clear();  // the stack filled up and ran empty again: a new cause
    for (int frame = 0; frame < 10; ++frame) empty.Info("stack {} is empty", 3);
    // missing was not cleared, so its count stays at 1.
    missing.Error("no panel");
    EXPECT_EQ(Lines("stack 3 is empty"), 2);
    EXPECT_EQ(Lines("no panel"), 1);
    Log::Clear();
}

}  // namespace
}  // namespace tt
