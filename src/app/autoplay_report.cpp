/*
 * Turns a finished run's figures into one JSON document and puts it in place through a temporary
 * file. WriteAutoplayReport builds the tree in the order the keys should appear, using PutStats
 * for the totals as well as for each minute's row, so both carry the same statistic names. Nothing
 * touches the disk until the whole text is ready. PeakRssKb stands apart and supplies a figure for
 * the caller to store in the report.
 */
#include "app/autoplay_report.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "core/progress_types.h"
#if !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#endif

namespace tt::app {

namespace {

// Adds its keys straight into j rather than into a nested object, so a key here must not match one
// the caller writes: a later assignment would replace the earlier value.
void PutStats(nlohmann::ordered_json& j, const AutoplayStats& s) {
    j["coins_earned"] = s.coinsEarned;
    j["customers_served"] = s.customersServed;
    j["tiles_bought"] = s.tilesBought;
    j["tutorial_steps_completed"] = s.tutorialSteps;
    j["items_stocked"] = s.itemsStocked;
    j["items_picked_up"] = s.itemsPickedUp;
    j["products_sewn"] = s.productsSewn;
    j["products_stocked"] = s.productsStocked;
    j["customers_spawned"] = s.customersSpawned;
    j["items_sold"] = s.itemsSold;
    j["staff_hired"] = s.staffHired;
    j["readers_served"] = s.readersServed;
    j["arcade_coins_paid"] = s.arcadeCoinsPaid;
    // Applied frenzies by kind; frenzies_offered counts the balloons shown.
    nlohmann::ordered_json frenzies = nlohmann::ordered_json::object(),
                           offered = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < s.frenziesApplied.size(); ++i) {
        // The array index is the enum's value, and the enum's name becomes the key. Both arrays
        // are read with the same index, so they must have the same length.
        const char* kind = EnumName(static_cast<FrenzyType>(i));
        frenzies[kind] = s.frenziesApplied[i];
        offered[kind] = s.frenziesOffered[i];
    }
    j["frenzies"] = std::move(frenzies);
    j["frenzies_offered"] = std::move(offered);
    nlohmann::ordered_json income = nlohmann::ordered_json::object();
    // Sources that earned nothing are written too, as 0, so a reader finds the same keys in every
    // report.
    for (int i = 0; i < MoneyLedger::SOURCE_COUNT; ++i)
        income[MoneyLedger::Name(static_cast<EarnSource>(i))] = s.incomeBySource[static_cast<std::size_t>(i)];
    j["income_by_source"] = std::move(income);
    nlohmann::ordered_json spending = nlohmann::ordered_json::object();
    for (int i = 0; i < MoneyLedger::KIND_COUNT; ++i)
        spending[MoneyLedger::Name(static_cast<SpendKind>(i))] =
            s.spendingByKind[static_cast<std::size_t>(i)];
    j["spending_by_kind"] = std::move(spending);
}

}  // namespace

long PeakRssKb() {
#if defined(__EMSCRIPTEN__)
    return 0;
#else
    rusage usage{};
    // getrusage returns 0 on success; any other result is reported as 0 KiB, the value for
    // unknown.
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss;  // KiB on Linux
#endif
}

bool WriteAutoplayReport(const std::string& path, const AutoplayReport& r, std::string& error) {
    // ordered_json keeps the order of insertion, so moving an assignment below moves its key in
    // the file.
    nlohmann::ordered_json j;
    j["seed"] = r.seed;
    j["frames"] = r.frames;
    j["simulated_seconds"] = r.simulatedSeconds;
    j["wall_seconds"] = r.wallSeconds;
    j["frames_per_wall_second"] = r.framesPerWallSecond;
    j["coins"] = r.coins;
    j["level_id"] = r.levelId;
    j["peak_rss_kb"] = r.peakRssKb;
    j["first_tile_seconds"] = r.firstTileSeconds;
    j["tutorial_done_seconds"] = r.tutorialDoneSeconds;
    PutStats(j, r.totals);
    j["real_time_multiple"] = r.realTimeMultiple;
    j["crowd"] = r.crowd;
    j["live_objects"] = r.liveObjects;
    j["hires"] = r.hires;
    nlohmann::ordered_json levels = nlohmann::ordered_json::object();
    // JSON object keys are strings, so the id is converted. The map is walked by number, which
    // puts 2 before 10 where sorting by text would not.
    for (const auto& [id, bought] : r.upgradeLevelsBought) levels[std::to_string(id)] = bought;
    j["upgrade_levels_bought"] = levels;
    nlohmann::ordered_json reached = nlohmann::ordered_json::object();
    // Sampled once a simulated second: hundredths are all the precision there is.
    auto seconds = [](double s) { return s < 0.0 ? -1.0 : std::round(s * 100.0) / 100.0; };
    // Names become object keys, so two milestones of one name would leave only the later entry;
    // the session's Reach keeps names unique.
    for (const AutoplayMilestone& m : r.firstReached) reached[m.name] = seconds(m.seconds);
    j["first_reached"] = std::move(reached);
    nlohmann::ordered_json complete = nlohmann::ordered_json::object();
    for (const auto& [level, at] : r.levelCompleteSeconds) complete[std::to_string(level)] = seconds(at);
    j["level_complete_seconds"] = std::move(complete);
    j["longest_no_sale_seconds"] = r.longestNoSaleSeconds;
    // Nested braces matter to the JSON library: a list of pairs that each start with a string
    // becomes an object. {{"shown", n}} is an object with one key, while {"shown", n} alone would
    // be an array of two values.
    j["ads"] = {{"rewarded",
                 {{"requested", r.ads.RewardedRequested},
                  {"finished", r.ads.RewardedFinished},
                  {"skipped", r.ads.RewardedSkipped},
                  {"failed", r.ads.RewardedFailed}}},
                {"interstitial", {{"shown", r.ads.InterstitialsShown}}},
                {"banner", {{"shown", r.ads.BannersShown}}}};
    nlohmann::ordered_json series = nlohmann::ordered_json::array();
    // Minutes form an array in sampling order, unlike the floors below, which are keyed by level
    // id.
    for (const AutoplayMinute& m : r.minutes) {
        nlohmann::ordered_json row;
        row["minute"] = m.minute;
        row["coins"] = m.coins;
        row["level_id"] = m.levelId;
        PutStats(row, m.stats);
        row["live_objects"] = m.liveObjects;
        row["coins_waiting"] = m.coinsWaiting;
        row["wall_seconds"] = m.wallSeconds;
        row["worst_frame_ms"] = m.worstFrameMs;
        row["cpu_seconds"] = m.cpuSeconds;
        row["worst_frame_cpu_ms"] = m.worstFrameCpuMs;
        series.push_back(std::move(row));
    }
    j["minutes"] = std::move(series);
    j["max_level"] = r.maxLevel;
    nlohmann::ordered_json floors = nlohmann::ordered_json::object();
    for (const auto& [id, t] : r.levels) {
        nlohmann::ordered_json row;
        row["seconds"] = t.seconds;
        row["coins_earned"] = t.coinsEarned;
        row["customers_served"] = t.customersServed;
        row["tiles_bought"] = t.tilesBought;
        floors[std::to_string(id)] = std::move(row);
    }
    j["levels"] = std::move(floors);
    j["worst_frame_ms"] = r.worstFrameMs;
    j["worst_frame_cpu_ms"] = r.worstFrameCpuMs;

    const std::string text = j.dump(2) + "\n";
    // The temporary file sits beside the target because a rename cannot move a file across file
    // systems.
    const std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    // The comma operator stores the message, then yields false as the return value.
    if (!f) return error = "cannot write " + temp + ": " + std::strerror(errno), false;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Closed even after a short write, so the handle is not leaked. fclose also flushes buffered
    // data, so a full disk may show up only here; both results have to be good before the rename.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        std::remove(temp.c_str());
        return error = "cannot write " + temp, false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        // The message is built before the remove below, which could overwrite errno.
        error = "cannot replace " + path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace tt::app
