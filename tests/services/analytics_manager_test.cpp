// The analytics front and the game's own journal: every report becomes one
// JSON line (time stamp, session id, kind, name, typed parameters, in order),
// the outside services join in their fixed order by their flags, a closed
// journal writes nothing, the file moves aside at its size limit, and a game
// killed mid-write leaves only lines that parse.
#include "services/analytics_manager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/configuration_service.h"
#include "core/core_fixture.h"
#include "engine/file_read.h"
#include "engine/json.h"
#include "services/analytics_journal.h"
#include "services/service_settings.h"

namespace tt::test {
namespace {

namespace fs = std::filesystem;

// Runs the analytics manager against a real journal in a temporary directory and judges it by
// reading the file back from disk. The fixture pins the time stamp and prepares a directory of its
// own, but each test opens the journal itself, so a test that skips this step exercises the closed
// state. Reports go in through A(), and Lines() parses what reached the file, while SentEvents()
// is checked as a separate history in memory. The journal is static and outlives the fixture, so
// the destructor closes it before the directory goes.
class AnalyticsTest : public CoreTest {
protected:
    AnalyticsTest() {
        // The process id and the test name together keep test runs that go on side by side out of
        // each other's journal.
        dir = fs::temp_directory_path() / ("tt-analytics-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Opening a journal appends to a file already there, so a leftover from an earlier run
        // would upset the line counts.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Timestamp::SetOverride(1'800'000'000);
    }
    ~AnalyticsTest() override {
        AnalyticsJournal::Close();
        fs::remove_all(dir);
    }
    AnalyticsManager& A() { return *AnalyticsManager::Instance(); }
    std::string Path(const char* name = AnalyticsJournal::FILE_NAME) const { return (dir / name).string(); }
    // Every complete line, parsed; an incomplete tail is counted apart.
    std::vector<Json> Lines(const char* name = AnalyticsJournal::FILE_NAME, int* torn = nullptr) const {
        std::string text;
        std::vector<Json> out;
        // A missing file gives an empty list, the same as an empty file, so a test that cares
        // about the difference checks fs::exists itself.
        if (!ReadFile(Path(name), text)) return out;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            // Text after the last newline is an unfinished line. It is never parsed, and it is
            // only counted when the caller passes torn, which is incremented and so has to start
            // at zero.
            if (end == std::string::npos) {
                if (torn) ++*torn;
                break;
            }
            Json doc;
            std::string error;
            // A line that does not parse fails the test but is still added, so the line counts
            // stay true.
            EXPECT_TRUE(ParseJson(text.substr(start, end - start), doc, error)) << error;
            out.push_back(doc);
            start = end + 1;
        }
        return out;
    }
    fs::path dir;
};

TEST_F(AnalyticsTest, EachReportIsOneJsonLineWithItsParametersInOrder) {
    ASSERT_TRUE(AnalyticsJournal::OpenFile(dir.string()));
    A().CustomEvent("TileUnlock", "TileId", 4.0f);
    AnalyticsParameters parameters;
    parameters.Set("Staff Speed", 3.0f);
    parameters.Set("12", 12.0f);
    parameters.Set("A \"quoted\" name", 0.5f);
    A().CustomEvent("UpgradeStaff", parameters);
    A().RewardedAdEvent("rw_Tile Ad Unlock");

    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // The session id is not fixed like the time, so the expected text is built from the journal's
    // own value.
    const std::string session = AnalyticsJournal::SessionId();
    EXPECT_FALSE(session.empty());
    for (const Json& line : lines) {
        EXPECT_EQ(line["time"], 1'800'000'000);
        EXPECT_EQ(line["session"], session);
    }
    // Comparing the whole text pins the order of the keys and the float form: 4.0f must be written
    // as 4.0, not 4.
    EXPECT_EQ(lines[0].dump(), R"({"time":1800000000,"session":")" + session +
                                   R"(","kind":"custom","event":"TileUnlock","parameters":{"TileId":4.0}})");
    // The parameters keep the order of the Set calls; sorting would put "12" before "Staff Speed".
    // The quotes inside a name must come out escaped.
    EXPECT_EQ(lines[1]["parameters"].dump(), R"({"Staff Speed":3.0,"12":12.0,"A \"quoted\" name":0.5})");
    EXPECT_EQ(lines[2]["kind"], "rewarded");
    EXPECT_EQ(lines[2]["event"], "rewarded_ad");
    EXPECT_EQ(lines[2]["ad_name"], "rw_Tile Ad Unlock");
    EXPECT_EQ(lines[2]["ad_status"], "Clicked");
    // Three reports were written but only two are kept here: the rewarded report goes to the
    // journal and not into this history.
    ASSERT_EQ(A().SentEvents().size(), 2u);
    EXPECT_EQ(A().SentEvents()[0].Name, "TileUnlock");
    EXPECT_EQ(A().SentEvents()[1].Parameters, parameters);
}

TEST_F(AnalyticsTest, AnEventWithoutANameIsDroppedWithAnError) {
    ASSERT_TRUE(AnalyticsJournal::OpenFile(dir.string()));
    A().CustomEvent("", "x", 1.0f);
    EXPECT_TRUE(A().SentEvents().empty());
    // The journal is open, so an empty file means the event was dropped before it was written.
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "without a name"));
}

TEST_F(AnalyticsTest, OnlyTheLatestEventsAreKept) {
    ASSERT_TRUE(AnalyticsJournal::OpenFile(dir.string()));
    // The values sent run from 0 to KEPT_EVENTS + 4, so the five oldest, 0 to 4, must fall out and
    // the first one kept is 5.
    const int sent = static_cast<int>(AnalyticsManager::KEPT_EVENTS) + 5;
    for (int i = 0; i < sent; ++i) A().CustomEvent("Step", "n", static_cast<float>(i));
    EXPECT_EQ(static_cast<int>(Lines().size()), sent) << "every event is still written";
    const auto& kept = A().SentEvents();
    ASSERT_EQ(kept.size(), AnalyticsManager::KEPT_EVENTS);
    EXPECT_EQ(*kept.front().Parameters.Find("n"), 5.0f);
    EXPECT_EQ(*kept.back().Parameters.Find("n"), static_cast<float>(sent - 1));
}

TEST_F(AnalyticsTest, TheOutsideServicesJoinByTheirFlags) {
    struct Case {
        bool gameAnalytics, vostrane, facebook, firebase;
        // One handler is there without any flag, and each flag adds one more: 1 + 0, 1 + 2 and 1 +
        // 4.
        std::size_t handlers;
    } cases[] = {{false, false, false, false, 1}, {true, false, true, false, 3}, {true, true, true, true, 5}};
    for (const Case& c : cases) {
        World fresh;
        Log::Clear();
        // Keys set for the last case only: they are said to exist, never shown.
        ServiceSettings::Reset();
        // The firebase flag is set in the last case only, so it also serves as the mark for "keys
        // are set" here and in the log check below.
        if (c.firebase) {
            ServiceSettings& keys = ServiceSettings::Current();
            keys.GameAnalyticsGameKey = keys.GameAnalyticsSecretKey = keys.VostraneAppKey =
                keys.FacebookAppId = keys.FirebaseAppId = "SECRET-0123456789";
        }
        // The service hands its configuration out as const, so the cast is what lets the test
        // switch flags. All four are assigned in every case, before the manager is asked for in
        // the new world.
        GameConfigurations& config = const_cast<GameConfigurations&>(ConfigurationService::Configurations());
        config.GameAnalytics = c.gameAnalytics;
        config.Vostrane = c.vostrane;
        config.Facebook = c.facebook;
        config.FirebaseAnalytics = c.firebase;
        AnalyticsManager* a = AnalyticsManager::Instance();
        EXPECT_EQ(a->HandlerCount(), c.handlers);
        a->CustomEvent("TileUnlock", "TileId", 1.0f);  // reaches every one without error
        EXPECT_EQ(Log::Count(LogLevel::Error), 0);
        EXPECT_EQ(Log::Contains("a key is set"), c.firebase);
        EXPECT_FALSE(Log::Contains("SECRET-0123456789"));
    }
    // The settings are static, so the made-up keys would otherwise reach later tests.
    ServiceSettings::Reset();
}

TEST_F(AnalyticsTest, AClosedJournalWritesNothing) {
    A().CustomEvent("TileUnlock", "TileId", 4.0f);
    A().RewardAdSuccessEvent("rw_ATMAdWatch");
    EXPECT_FALSE(fs::exists(Path()));
    // Two reports were made but the count is one, because the rewarded one is not part of this
    // history.
    EXPECT_EQ(A().SentEvents().size(), 1u) << "the game's own history still holds it";
}

TEST_F(AnalyticsTest, AFullFileMovesAsideAndWritingGoesOn) {
    // Each line is over 80 bytes, so 60 events come to more than 4800 bytes. Two files of at most
    // 2000 cannot hold that, so the file must move aside at least twice, the second time with a
    // moved file already in place.
    constexpr std::size_t LIMIT = 2000;
    ASSERT_TRUE(AnalyticsJournal::OpenFile(dir.string(), LIMIT));
    for (int i = 0; i < 60; ++i) A().CustomEvent("Step", "n", static_cast<float>(i));
    ASSERT_TRUE(fs::exists(Path(AnalyticsJournal::ROTATED_FILE_NAME)));
    EXPECT_LE(fs::file_size(Path()), LIMIT);
    EXPECT_LE(fs::file_size(Path(AnalyticsJournal::ROTATED_FILE_NAME)), LIMIT);
    const std::vector<Json> now = Lines();
    ASSERT_FALSE(now.empty());
    // The newest event has to be in the current file, not lost or left behind by a move.
    EXPECT_EQ(now.back()["parameters"]["n"], 59.0f);
    // Reopened (the next run), the file keeps growing from where it was.
    const auto size = fs::file_size(Path());
    AnalyticsJournal::Close();
    ASSERT_TRUE(AnalyticsJournal::OpenFile(dir.string(), LIMIT));
    A().CustomEvent("Again", "n", 1.0f);
    EXPECT_GT(fs::file_size(Path()), size);
}

TEST_F(AnalyticsTest, AGameKilledMidWriteLeavesOnlyLinesThatParse) {
    // The directory was made before the fork, so parent and child agree on the path.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child writes as fast as it can until it is killed.
        AnalyticsJournal::OpenFile(dir.string());
        AnalyticsParameters p;
        p.Set("a long parameter name to make the lines longer", 1.0f);
        p.Set("another", 2.0f);
        // The loop has no exit on purpose: the child must never return into the test runner, and
        // only the signal ends it.
        for (int i = 0;; ++i) AnalyticsManager::Instance()->CustomEvent("UpgradeStaff", p);
    }
    while (!fs::exists(Path()) || fs::file_size(Path()) < 200000) ::usleep(1000);
    ::kill(child, SIGKILL);
    // Waiting for the child makes sure it is gone before the file is read, so nothing is appended
    // while Lines() runs.
    int status = 0;
    ::waitpid(child, &status, 0);
    int torn = 0;
    const std::vector<Json> lines = Lines(AnalyticsJournal::FILE_NAME, &torn);
    EXPECT_GT(lines.size(), 100u);
    // The kill may land in the middle of a write, so one unfinished tail is allowed. A broken line
    // further up would fail to parse inside Lines().
    EXPECT_LE(torn, 1);
    for (const Json& line : lines) EXPECT_EQ(line["event"], "UpgradeStaff");
}

}  // namespace
}  // namespace tt::test
