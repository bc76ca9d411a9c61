// AdOutcome: how a rewarded advertisement ended (watched to the end, closed
// early, not shown), and AdTally, the run's advertisement counts by kind and
// outcome that the autoplay report prints. Plain data; main thread.
#pragma once
#include <optional>
#include <string_view>

namespace tt {

enum class AdOutcome { Finished, Skipped, Failed };

constexpr std::string_view AdOutcomeName(AdOutcome o) {
    switch (o) {
        case AdOutcome::Finished:
            return "finished";
        case AdOutcome::Skipped:
            return "skipped";
        case AdOutcome::Failed:
            return "failed";
    }
    return "failed";
}

inline std::optional<AdOutcome> ParseAdOutcome(std::string_view name) {
    for (AdOutcome o : {AdOutcome::Finished, AdOutcome::Skipped, AdOutcome::Failed})
        if (AdOutcomeName(o) == name) return o;
    return std::nullopt;
}

struct AdTally {
    int RewardedRequested = 0;
    int RewardedFinished = 0;
    int RewardedSkipped = 0;
    int RewardedFailed = 0;
    int InterstitialsShown = 0;
    int BannersShown = 0;
};

}  // namespace tt

namespace tt {

// What our own advertisements do with a rewarded request in runs nobody
// watches (--ad-outcome): Player leaves it to the person (the countdown ends
// it finished), the others end every ad so, Random draws one from the game's
// seeded random source so runs stay repeatable.
enum class AdScript { Player, Skipped, Failed, Random };

inline std::optional<AdScript> ParseAdScript(std::string_view name) {
    if (name == "finished") return AdScript::Player;
    if (name == "skipped") return AdScript::Skipped;
    if (name == "failed") return AdScript::Failed;
    if (name == "random") return AdScript::Random;
    return std::nullopt;
}

}  // namespace tt
