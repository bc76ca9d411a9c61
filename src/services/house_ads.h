// HouseAds: the authored content of our own advertisements
// ("Configurations/HouseAds"): how long a rewarded ad and an interstitial
// run, and the promotions they show - the store's floors and products, each
// with a title, a line, an icon sprite and a card colour. Plain data, loaded
// once through Resources; read on the main thread.
#pragma once
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/reflector.h"

namespace tt {

struct HousePromotion {
    std::string Title;
    std::string Line;
    std::string Sprite;
    Color CardColor = Color::White();
    void Reflect(Reflector& r) {
        r.Field("Title", Title);
        r.Field("Line", Line);
        r.Field("Sprite", Sprite);
        r.Field("CardColor", CardColor);
    }
};

struct HouseAds {
    static constexpr const char* PATH = "Configurations/HouseAds";
    float RewardedSeconds = 5.0f;
    float InterstitialSeconds = 4.0f;
    // How long a scripted skip (--ad-outcome skipped) watches before it closes.
    float ScriptedSkipSeconds = 1.5f;
    std::vector<HousePromotion> Promotions;
    void Reflect(Reflector& r) {
        r.Field("RewardedSeconds", RewardedSeconds);
        r.Field("InterstitialSeconds", InterstitialSeconds);
        r.Field("ScriptedSkipSeconds", ScriptedSkipSeconds);
        r.Field("Promotions", Promotions);
    }
};

}  // namespace tt
