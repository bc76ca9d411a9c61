// Log lines as printed: outside text inside a line cannot fake another line
// or drive the terminal, while the kept line stays as written.
#include "engine/log.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_data.h"
#include "heap_counter.h"

namespace tt::test {
namespace {

class LogPrintTest : public ::testing::Test {
protected:
    LogPrintTest() {
        Log::Clear();
        Log::SetMuted(false);
    }
    ~LogPrintTest() override { Log::Clear(); }
};

TEST_F(LogPrintTest, ControlCharactersPrintEscapedAndAreKeptAsWritten) {
    struct Case {
        std::string text;
        std::string printed;
    };
    const Case cases[] = {
        {"key 'a\nerror: the save is gone'", "key 'a\\nerror: the save is gone'"},
        {"cr\rtab\tbell\x07", "cr\\rtab\\tbell\\x07"},
        {"\x1b[2Jcleared", "\\x1b[2Jcleared"},
        {"csi \xc2\x9b"
         "31m red",
         "csi \\u009b31m red"},
        {"del\x7f", "del\\x7f"},
        {"plain \xc3\xa9t\xc3\xa9 stays", "plain \xc3\xa9t\xc3\xa9 stays"},
    };
    for (const Case& c : cases) {
        Log::Clear();
        ::testing::internal::CaptureStderr();
        Log::Error("{}", c.text);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "error: " + c.printed + "\n");
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_EQ(Log::Lines().back().text, c.text) << "kept as said, for tests";
    }
}

// A saved game is outside text: a key in it with a line break prints as one line.
TEST_F(LogPrintTest, ASaveKeyWithALineBreakPrintsAsOneLine) {
    GameData d;
    std::string error;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(
        GameDataSerializer::Read(R"({"Currency":{"Coin\nerror: your save was deleted":5}})", d, error));
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("Coin\\nerror: your save was deleted"), std::string::npos) << printed;
}

// The kept lines live in one buffer: past either cap the older half goes,
// the newest lines stay exactly as written, and once the buffer is made a
// line costs no allocation.
TEST_F(LogPrintTest, KeptLinesStayWholeAcrossDroppingAndAllocateNothing) {
    Log::SetMuted(true);
    const std::string fillerText(200, 'x');
    const std::string_view filler = fillerText;
    struct Case {
        const char* name;
        std::size_t lineBytes;
        std::size_t lines;
    };
    // Many short lines hit the line cap; fewer long ones the text cap.
    const Case cases[] = {{"line cap", 8, Log::MAX_KEPT_LINES + 123},
                          {"text cap", 200, Log::KEPT_TEXT_BYTES / 200 + 77}};
    for (const Case& c : cases) {
        Log::Clear();
        Log::Info("first");
        const std::uint64_t before = HeapCounter::Count();
        for (std::size_t i = 0; i < c.lines; ++i) Log::Info("{:06} {}", i, filler.substr(0, c.lineBytes));
        if (HeapCounter::Available()) {
            EXPECT_EQ(HeapCounter::Count() - before, 0u) << c.name;
        }
        const auto lines = Log::Lines();
        ASSERT_FALSE(lines.empty()) << c.name;
        EXPECT_LE(lines.size(), Log::MAX_KEPT_LINES) << c.name;
        EXPECT_GE(lines.size(), std::min(Log::MAX_KEPT_LINES, Log::KEPT_TEXT_BYTES / (c.lineBytes + 7)) / 2)
            << c.name;
        // Oldest first and consecutive up to the last one written.
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const std::size_t i = c.lines - lines.size() + k;
            ASSERT_EQ(lines[k].text, fmt::format("{:06} {}", i, filler.substr(0, c.lineBytes))) << c.name;
        }
    }
    // A line longer than a quarter of the buffer is kept cut, and printed whole.
    Log::Clear();
    Log::SetMuted(false);
    const std::string huge(Log::KEPT_TEXT_BYTES, 'h');
    ::testing::internal::CaptureStderr();
    Log::Warning("{}", huge);
    EXPECT_EQ(::testing::internal::GetCapturedStderr().size(), huge.size() + 10);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines().back().text.size(), Log::KEPT_TEXT_BYTES / 4);
}

}  // namespace
}  // namespace tt::test
