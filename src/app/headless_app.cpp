/*
 * Plays the game as a plain loop of 1/60 s steps and prints what happened. The save store is made
 * current first, then the services and the game start on top of it. Each step moves the simulated
 * clock, the world, the optional autopilot and the crowd, in that order, while wall and processor
 * time are measured around them. A full simulated minute prints a line and, with the autopilot,
 * adds a row to the report, whose totals are filled in after the loop. Shutdown runs the other
 * way: quit event, autopilot, world, flush, services, current store.
 */
#include "app/headless_app.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include "app/autoplay_report.h"
#include "app/autoplay_session.h"
#include "app/game_boot.h"
#include "app/service_boot.h"
#include "app/tools/bench_crowd.h"
#include "app/tools/trace.h"
#include "core/data_service.h"
#include "core/level_manager.h"
#include "core/simulated_clock.h"
#include "debug/debug_panel.h"
#include "economy/exchange_service.h"
#include "engine/app_events.h"
#include "engine/file_key_value_store.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "interactables/offline_income.h"
#include "services/mediation_manager.h"

namespace tt::app {

namespace {
// Processor seconds the calling thread has used.
double ThreadCpuSeconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0)
        return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
#endif
    // The fallback counts the processor time of the whole process, so work on other threads is
    // included here.
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}
}  // namespace

// Returns 0 after a full run, 2 when the save folder is in use or the report path cannot be
// written, and 1 when the game cannot start or when the final report or save fails to be written.
int RunHeadless(const Options& o) {
    // Seeded before the world and the services exist, so random draws made while they start repeat
    // as well.
    Random::Seed(o.seed);
    if (!o.assetDir.empty()) Resources::SetAssetRoot(o.assetDir);
    const std::string saveDir = FileKeyValueStore::ResolveSaveDir(o.saveDir);
    FileKeyValueStore store(saveDir);
    if (store.LockedByAnother()) {
        Log::Error("threadtill: {}", SAVE_DIR_IN_USE);
        // Nothing has been made current or started yet, so this return has nothing to undo.
        return 2;
    }
    // The current store is a pointer to a local, so each return below this line must clear it
    // first.
    KeyValueStore::SetCurrent(&store);
    int status = 0;
    // A report that cannot be written is found before the run, not after it.
    if (!o.reportPath.empty()) {
        std::string reportError;
        // A run that ends early leaves this default report at the path, because the real one is
        // written only after the loop.
        if (!WriteAutoplayReport(o.reportPath, AutoplayReport{}, reportError)) {
            Log::Error("threadtill: {}", reportError);
            CloseServices();
            KeyValueStore::SetCurrent(nullptr);
            return 2;
        }
    }
    {
        // The world lives in its own block so that it is gone before the store is flushed; what it
        // saves on the way out still reaches the disk.
        World world;
        std::string error;
        StartServices(saveDir, o);
        if (!BootGame(saveDir, error)) {
            Log::Error("threadtill: cannot start: {}", error);
            CloseServices();
            KeyValueStore::SetCurrent(nullptr);
            return 1;
        }
        // Headless runs measure the game: cheats only when asked for.
        if (o.cheats) InstallCheats();
        // A negative count means the option was not given; the default of 600 frames is 10 s of
        // play.
        long frames = o.frames >= 0 ? o.frames : 600;
        // Minutes win over frames when both are given. 2.5 minutes become 2.5 * 60 * 60 = 9000
        // frames, and a part of a frame is cut off.
        if (o.minutes >= 0) frames = static_cast<long>(o.minutes * 60.0 * 60.0);
        std::unique_ptr<AutoplaySession> autoplay;
        if (o.autoplay) autoplay = std::make_unique<AutoplaySession>();
        BenchCrowd crowd(o.crowd);
        AutoplayReport report;
        report.seed = o.seed;
        report.minutes.reserve(static_cast<std::size_t>(frames / (60 * 60) + 1));
        const auto wallStart = std::chrono::steady_clock::now();
        constexpr long FRAMES_PER_MINUTE = 60 * 60;
        // Declared outside the loop because the progress lines below read it by reference to tell
        // the simulated time.
        long f = 0;
        if (autoplay) {
            // What each write kept, on the progress stream: how old a save is after a crash.
            // A kill between a write's "saving" and "saved" lines may leave either state.
            auto progress = [&f](const char* what) {
                const auto& tiles = DataService::GetData().Unlock;
                // A save without a tile table, or without this entry in it, counts as 0 tiles.
                const std::vector<int>* bought = tiles ? tiles->Find(InventoryType::ExpendTile) : nullptr;
                std::printf("%s at %.2f s: coins %d, tiles %zu\n", what, static_cast<double>(f) / 60.0,
                            ExchangeService::GetValue(CurrencyType::Coin, 0), bought ? bought->size() : 0);
                // Flushed at once, so the line is out even if the process is killed right after
                // it.
                std::fflush(stdout);
            };
            DataService::Writing().Subscribe([progress] { progress("saving"); });
            DataService::Written().Subscribe([progress] { progress("saved"); });
        }
        // Cool-downs and stamps run on the simulated day, so a run repeats exactly.
        SimulatedClock clock(OfflineIncome::LatestTimestamp().value_or(0));
        // Wall time of each simulated minute and its longest frame: what long play costs.
        // The same in processor time of the game's thread, which other work on
        // a busy machine does not stretch.
        auto minuteStart = wallStart;
        double minuteWorstMs = 0.0;
        double minuteCpuStart = ThreadCpuSeconds();
        double minuteWorstCpuMs = 0.0;
        // Counting from 1 makes frame 3600 the last of minute 1, so the remainder test below fires
        // at the end of a minute and not at its start. With 0 frames the loop is skipped and the
        // summary still prints.
        for (f = 1; f <= frames; ++f) {
            const auto frameStart = std::chrono::steady_clock::now();
            const double frameCpuStart = ThreadCpuSeconds();
            // The clock moves before the frame, so game code in this frame already reads the new
            // time.
            clock.Advance(1.0 / 60.0);
            Loop::Frame(world, 1.0f / 60.0f);
            // The autopilot acts on the state the frame has just produced, and its time and the
            // crowd's count in the frame figures.
            if (autoplay) autoplay->AfterFrame();
            crowd.Update();
            const auto frameEnd = std::chrono::steady_clock::now();
            const double frameCpuEnd = ThreadCpuSeconds();
            minuteWorstCpuMs = std::max(minuteWorstCpuMs, (frameCpuEnd - frameCpuStart) * 1000.0);
            report.worstFrameCpuMs = std::max(report.worstFrameCpuMs, (frameCpuEnd - frameCpuStart) * 1000.0);
            const double frameMs = std::chrono::duration<double, std::milli>(frameEnd - frameStart).count();
            minuteWorstMs = std::max(minuteWorstMs, frameMs);
            report.worstFrameMs = std::max(report.worstFrameMs, frameMs);
            // Tracing comes after the end stamps, so its printing does not lengthen the measured
            // frame.
            if (o.trace) TracePlayer(world, 60);
            // A last part of a minute gets no line or row: 9000 frames give minutes 1 and 2, and
            // the other 1800 frames show only in the totals.
            if (f % FRAMES_PER_MINUTE != 0) continue;
            const double minuteWall = std::chrono::duration<double>(frameEnd - minuteStart).count();
            // The next minute starts at this frame's end stamp, so no time falls between two
            // minutes; the printing below counts towards the next one.
            minuteStart = frameEnd;
            const double minuteCpu = frameCpuEnd - minuteCpuStart;
            minuteCpuStart = frameCpuEnd;
            std::printf("minute %ld: coins %d, floor %d", f / FRAMES_PER_MINUTE,
                        ExchangeService::GetValue(CurrencyType::Coin, 0),
                        LevelManager::Instance()->ActiveLevelId);
            if (autoplay) {
                const AutoplayStats s = autoplay->Stats();
                std::printf(", earned %ld, served %d, stocked %d, sewn %d", s.coinsEarned, s.customersServed,
                            s.itemsStocked, s.productsSewn);
                // The row must be stored before the two minute maxima are reset below.
                report.minutes.push_back({static_cast<int>(f / FRAMES_PER_MINUTE),
                                          ExchangeService::GetValue(CurrencyType::Coin, 0),
                                          LevelManager::Instance()->ActiveLevelId, s,
                                          static_cast<long>(world.LiveObjectCount()),
                                          AutoplaySession::CoinsWaitingAtTills(), minuteWall, minuteWorstMs,
                                          minuteCpu, minuteWorstCpuMs});
            }
            // Only the maxima of the minute start again; those in the report cover the whole run.
            minuteWorstMs = 0.0;
            minuteWorstCpuMs = 0.0;
            std::printf("\n");
            std::fflush(stdout);
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        // 3600 frames in 2 s give 1800 frames per second, which is 30 times real time. A wall time
        // of 0 gives 0 instead of a division by zero.
        const double framesPerWallSecond = wall > 0 ? frames / wall : 0.0;
        const double realTimeMultiple = framesPerWallSecond / 60.0;
        std::printf(
            "threadtill: %ld frames (%.1f s of play) in %.2f s, %.0f frames per wall second, %.0fx real time "
            "(crowd %d); coins %d, floor %d\n",
            frames, frames / 60.0, wall, framesPerWallSecond, realTimeMultiple, crowd.spawned(),
            ExchangeService::GetValue(CurrencyType::Coin, 0), LevelManager::Instance()->ActiveLevelId);
        if (autoplay) {
            const AutoplayStats s = autoplay->Stats();
            std::printf(
                "autoplay summary: coins earned %ld, customers served %d, tiles bought %d, tutorial steps "
                "%d, "
                "items stocked %d, items picked up %d, products sewn %d, products stocked %d, "
                "%.0f frames per wall second\n",
                s.coinsEarned, s.customersServed, s.tilesBought, s.tutorialSteps, s.itemsStocked,
                s.itemsPickedUp, s.productsSewn, s.productsStocked, framesPerWallSecond);
            std::printf(
                "autoplay first minute: first tile at %.1f s, tutorial done at %.1f s (-1: not in this "
                "run)\n",
                autoplay->FirstTileSeconds(), autoplay->TutorialDoneSeconds());
        }
        std::fflush(stdout);
        // The figures come from the autopilot session, so without one there is nothing to write.
        if (!o.reportPath.empty() && autoplay) {
            report.frames = frames;
            report.simulatedSeconds = frames / 60.0;
            report.wallSeconds = wall;
            report.framesPerWallSecond = framesPerWallSecond;
            report.coins = ExchangeService::GetValue(CurrencyType::Coin, 0);
            report.levelId = LevelManager::Instance()->ActiveLevelId;
            report.peakRssKb = PeakRssKb();
            report.realTimeMultiple = realTimeMultiple;
            report.crowd = crowd.spawned();
            report.liveObjects = static_cast<long>(world.LiveObjectCount());
            report.totals = autoplay->Stats();
            // Without a mediation manager the ad tally keeps its default value.
            if (MediationManager::IsAvailable()) report.ads = MediationManager::Instance()->Tally();
            report.hires = autoplay->Hires();
            report.upgradeLevelsBought = autoplay->UpgradeLevelsBought();
            report.firstTileSeconds = autoplay->FirstTileSeconds();
            report.tutorialDoneSeconds = autoplay->TutorialDoneSeconds();
            report.maxLevel = autoplay->MaxLevel();
            report.levels = autoplay->Levels();
            report.firstReached = autoplay->FirstReached();
            report.levelCompleteSeconds = autoplay->LevelCompleteSeconds();
            report.longestNoSaleSeconds = autoplay->LongestNoSaleSeconds();
            std::string reportError;
            if (!WriteAutoplayReport(o.reportPath, report, reportError)) {
                Log::Error("threadtill: {}", reportError);
                // A failed report does not stop the shutdown: the save is still flushed and the
                // status is returned at the end.
                status = 1;
            }
        }
        // Reaching the end is a quit, exactly like closing the window.
        world.App().DeliverNow(AppEventKind::Quit);
        // Ends the session while the crowd and the clock still exist; left to the closing brace,
        // it would outlive both.
        autoplay.reset();
    }
    // Whatever the game left unsaved goes to disk before the store goes away.
    if (!store.Flush()) status = 1;
    CloseServices();
    // Cleared while the store still exists, as the store is destroyed on return.
    KeyValueStore::SetCurrent(nullptr);
    return status;
}

}  // namespace tt::app
