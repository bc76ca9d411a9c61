// FrenzyManager: watches the customer shelves and offers a frenzy when the
// store needs one - a tailor frenzy (faster staff) when few shelves are
// stocked, a customer frenzy (more customers) when most are full - shows it
// on the gameplay panel's balloon, plays the rewarded ad it asks for and
// applies its boosts for the element's duration. Persistent manager made in
// the start-up scene; checks in Update; nothing of it is saved.
#pragma once
#include <array>
#include <map>
#include <string>

#include "core/singleton.h"
#include "engine/routine.h"
#include "frenzy/frenzy_collection.h"

namespace tt {

class FrenzyBalloon;

class FrenzyManager : public Singleton<FrenzyManager> {
public:
    TT_SINGLETON(FrenzyManager)
    static constexpr const char* PLACEMENT_FORMAT = "{0}_Frenzy_Rewarded";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Grants the element's boosts now; the ad's success action.
    void ApplyFrenzy(const FrenzyElement& frenzyElement);
    // The balloon's tap: plays the rewarded ad and applies the frenzy once it was watched.
    void WatchAdForFrenzy(FrenzyType type);

    // Plays by this collection instead of the loaded one (tests; it must outlive its use).
    void UseCollection(const FrenzyCollection& collection);
    // The active floor's element of that kind (its own, else the one for
    // every floor); null for a kind the collection lacks.
    const FrenzyElement* ElementOf(FrenzyType type);
    const FrenzyTimes& TimesOf(FrenzyType type) { return frenzyTimesDictionary[type]; }
    int OfferCount(FrenzyType type) const { return offers[Slot(type)]; }
    int AppliedCount(FrenzyType type) const { return applied[Slot(type)]; }
    // The kind shown on the balloon now, if any.
    bool OfferShowing(FrenzyType& type) const;
    // The balloon while it shows an offer, else null.
    FrenzyBalloon* ShownBalloon();

    // Both checks of one frame; answers whether the tailor check offered.
    bool CheckFrenzyState();
    // Whether the element's condition is not looked at now.
    bool CheckCannotFrenzyCheck(const FrenzyElement& element, const FrenzyTimes& times,
                                bool checkLevel) const;
    bool CheckTailorFrenzy();
    bool CheckCustomerFrenzy();
    // Someone the staff rush would boost works on this floor (always, for a kind that is no worker).
    static bool AnyoneToRush(CharacterType who);

private:
    static std::size_t Slot(FrenzyType type) { return type == FrenzyType::Tailor ? 0 : 1; }
    void LoadCollection();
    void IndexCollection();
    void ShowFrenzyOffer(FrenzyType type);
    void ApplyExtraBoosts(const FrenzyElement& element);
    FrenzyBalloon* Balloon();
    static Routine ResetMultiplierLater(Ref<FrenzyManager> self, float seconds);

    const FrenzyCollection* frenzyCollection = nullptr;
    int collectionGeneration = -1;
    bool ownCollection = false;
    std::map<FrenzyType, const FrenzyElement*> frenzyElementsDictionary;
    std::map<FrenzyType, FrenzyTimes> frenzyTimesDictionary;
    Ref<FrenzyBalloon> balloon;
    // One reset for the customer multiplier: each boost restarts it.
    Coroutine multiplierReset;
    bool multiplierRaised = false;
    // The ad asked for per kind; an answer for an older or finished ask is ignored.
    std::array<int, 2> adRequest{};
    int nextAdRequest = 0;
    std::array<int, 2> offers{};
    std::array<int, 2> applied{};
};

}  // namespace tt
