// Expendable: an expansion spot of the store - a locked part (the price sign
// on the floor) and an unlocked part (new floor, shelves, machines). It shows
// its sign once the tiles it requires are bought (during the tutorial only
// the first tile shows), takes the price bale by bale or through a rewarded
// advertisement, then opens with an animation and unlocks every station of
// its unlocked part once. Tiles with Id -1 are always open. Lives on a level
// object; registered with ExpendManager while it exists; main thread.
#pragma once
#include <vector>

#include "core/progress_types.h"
#include "expansion/base_expend.h"

namespace tt {

class NavCutter;

class Expendable : public BaseExpend {
public:
    static constexpr int ALWAYS_OPEN_ID = -1;
    // The only tile offered while the tutorial runs.
    static constexpr int TUTORIAL_TILE_ID = 2;
    // The tile whose opening reveals the hire and upgrade desks.
    static constexpr int ShowWithCamExpendableId = 4;
    static constexpr const char* HIRE_DESK_ID = "HireManager";
    static constexpr const char* UPGRADE_DESK_ID = "UpgradeManager";
    static constexpr float UPGRADE_DESK_DELAY_SECONDS = 2.0f;
    static constexpr const char* AD_PLACEMENT = "Tile Ad Unlock";
    static constexpr float LOCKED_HIDE_SECONDS = 0.25f;
    static constexpr float LOCKED_HIDE_DELAY_SECONDS = 0.2f;
    static constexpr float OPEN_SECONDS = 1.0f;
    static constexpr float PARTICLE_SECONDS = 1.25f;
    static constexpr float LABEL_HEIGHT = 0.75f;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDestroy() override;

    InteractableType interactableType() const override { return InteractableType::Expendable; }
    void Initialize() override;
    bool IsAvailable() const override;
    bool LoadInteraction(IInteractor* interactor) override;
    void StartInteraction(IInteractor* interactor, Action callback) override;
    void EndInteraction(IInteractor* interactor, bool isCompleted, InteractionEndCheck checkOnEnd) override;

    // ---- authored ----
    int Id = ALWAYS_OPEN_ID;
    std::vector<Ref<Expendable>> RequiredObjects;
    Ref<GameObject> lockedPart;
    Ref<GameObject> unlockedPart;
    // Offered during the tutorial too.
    bool AlwaysShow = false;

    // ---- runtime ----
    float coinDecreaseTime = 0.5f;
    bool isExpended = false;
    bool isCharacterWaiting = false;
    float characterWaitStartTime = 0.0f;
    float requiredCharacterWaitTime = 1.0f;
    float hideWarningTimeDelay = 5.0f;
    float requiredTimeToWaitBeforeShowingAgain = 5.0f;

    bool RequirementsMet() const;
    // Re-decides whether the price sign shows (any tile bought, tutorial progress).
    void SetExpendState(int expendedId);
    virtual void SetState(bool expended, bool animated);
    // The unlock step: every station of the unlocked part is unlocked, new
    // products are pointed out. Runs once per tile.
    void Expend();
    // Records and opens the tile; a tile already bought is left alone.
    void Buy();
    bool UnlockStepDone() const { return unlockStepDone; }
    bool IsAdPending() const { return adPending; }

protected:
    // Kind-specific acceptance beyond player, requirements and not bought.
    virtual bool AcceptsNow(IInteractor* interactor);
    void OnPaidInFull() override { Buy(); }
    bool CanPay() const;
    void RefreshCutters();
    void PlayOpenParticle();

    std::vector<Ref<NavCutter>> cutters;

private:
    void OnTutorialProgress(TutorialType type);
    void RevealDesks();
    void TutorialCheck();
    void ShowNewItem(Interactable* station, bool pointAt);

    bool unlockStepDone = false;
    bool adPending = false;
};

}  // namespace tt
