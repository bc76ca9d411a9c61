#include "app/headless_app.h"

#include <chrono>
#include <cstdio>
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

int RunHeadless(const Options& o) {
    Random::Seed(o.seed);
    if (!o.assetDir.empty()) Resources::SetAssetRoot(o.assetDir);
    const std::string saveDir = FileKeyValueStore::ResolveSaveDir(o.saveDir);
    FileKeyValueStore store(saveDir);
    if (store.LockedByAnother()) {
        Log::Error("threadtill: {}", SAVE_DIR_IN_USE);
        return 2;
    }
    KeyValueStore::SetCurrent(&store);
    int status = 0;
    // A report that cannot be written is found before the run, not after it.
    if (!o.reportPath.empty()) {
        std::string reportError;
        if (!WriteAutoplayReport(o.reportPath, AutoplayReport{}, reportError)) {
            Log::Error("threadtill: {}", reportError);
            CloseServices();
            KeyValueStore::SetCurrent(nullptr);
            return 2;
        }
    }
    {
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
        long frames = o.frames >= 0 ? o.frames : 600;
        if (o.minutes >= 0) frames = static_cast<long>(o.minutes * 60.0 * 60.0);
        std::unique_ptr<AutoplaySession> autoplay;
        if (o.autoplay) autoplay = std::make_unique<AutoplaySession>();
        BenchCrowd crowd(o.crowd);
        AutoplayReport report;
        report.seed = o.seed;
        report.minutes.reserve(static_cast<std::size_t>(frames / (60 * 60) + 1));
        const auto wallStart = std::chrono::steady_clock::now();
        constexpr long FRAMES_PER_MINUTE = 60 * 60;
        long f = 0;
        if (autoplay) {
            // What each write kept, on the progress stream: how old a save is after a crash.
            DataService::Written().Subscribe([&f] {
                const auto& tiles = DataService::GetData().Unlock;
                const std::vector<int>* bought = tiles ? tiles->Find(InventoryType::ExpendTile) : nullptr;
                std::printf("saved at %.2f s: coins %d, tiles %zu\n", static_cast<double>(f) / 60.0,
                            ExchangeService::GetValue(CurrencyType::Coin, 0), bought ? bought->size() : 0);
                std::fflush(stdout);
            });
        }
        // Cool-downs and stamps run on the simulated day, so a run repeats exactly.
        SimulatedClock clock(OfflineIncome::LatestTimestamp().value_or(0));
        for (f = 1; f <= frames; ++f) {
            clock.Advance(1.0 / 60.0);
            Loop::Frame(world, 1.0f / 60.0f);
            if (autoplay) autoplay->AfterFrame();
            crowd.Update();
            if (o.trace) TracePlayer(world, 60);
            if (f % FRAMES_PER_MINUTE != 0) continue;
            std::printf("minute %ld: coins %d, floor %d", f / FRAMES_PER_MINUTE,
                        ExchangeService::GetValue(CurrencyType::Coin, 0),
                        LevelManager::Instance()->ActiveLevelId);
            if (autoplay) {
                const AutoplayStats s = autoplay->Stats();
                std::printf(", earned %ld, served %d, stocked %d, sewn %d", s.coinsEarned, s.customersServed,
                            s.itemsStocked, s.productsSewn);
                report.minutes.push_back({static_cast<int>(f / FRAMES_PER_MINUTE),
                                          ExchangeService::GetValue(CurrencyType::Coin, 0),
                                          LevelManager::Instance()->ActiveLevelId, s,
                                          static_cast<long>(world.LiveObjectCount()),
                                          AutoplaySession::CoinsWaitingAtTills()});
            }
            std::printf("\n");
            std::fflush(stdout);
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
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
                status = 1;
            }
        }
        // Reaching the end is a quit, exactly like closing the window.
        world.App().DeliverNow(AppEventKind::Quit);
        autoplay.reset();
    }
    // Whatever the game left unsaved goes to disk before the store goes away.
    if (!store.Flush()) status = 1;
    CloseServices();
    KeyValueStore::SetCurrent(nullptr);
    return status;
}

}  // namespace tt::app
