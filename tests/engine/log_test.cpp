// Log lines as printed: outside text inside a line cannot fake another line
// or drive the terminal, while the kept line stays as written.
#include "engine/log.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_data.h"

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

}  // namespace
}  // namespace tt::test
