/*
 * Takes one expansion spot from closed to bought. Initialize reads the recorded state and files
 * the tile with ExpendManager as open or closed; afterwards purchase announcements and tutorial
 * events decide again whether its sign shows. A visit passes LoadInteraction, then
 * StartInteraction takes one of three routes: an advertisement, a plain interaction when nothing
 * is owed, or the bale payment run. All three end in Buy, which isExpended keeps to a single
 * purchase. Expend, the step that unlocks the stations, has its own guard, unlockStepDone, and Buy
 * does not call it directly.
 */
#include "expansion/expendable.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "carry/collectable_object_service.h"
#include "core/autosave.h"
#include "core/configuration_service.h"
#include "core/coroutine_dispatcher.h"
#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/nav_cutter.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "expansion/expend_manager.h"
#include "expansion/unlock_highlight.h"
#include "interactables/ik_interactable.h"
#include "interactables/interaction_manager.h"
#include "interactables/istock_holder.h"
#include "presentation/audio_service.h"
#include "presentation/particle_manager.h"
#include "services/ad_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/new_item_unlocked.h"

namespace tt {

namespace {
void SetVisible(GameObject* go, bool visible) {
    if (go) go->SetActive(visible);
}

// A station that hands a product to customers shows what it sells ("NEW SHIRT!").
std::string NewItemText(const Interactable& station) {
    const InteractionData* data = station.interactionData();
    const CollectableObjectData* item =
        data ? CollectableObjectService::GetCollectableObjectData(data->CollectableObjectId) : nullptr;
    // An Icon of "red_shirt" gives "NEW RED SHIRT!"; with no data, no item or an empty Icon the
    // label reads "NEW ITEM!".
    std::string name = item && !item->Icon.empty() ? item->Icon : std::string("item");
    // The cast to unsigned char matters: toupper is undefined for negative char values, which
    // bytes outside ASCII can have.
    for (char& c : name) c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "NEW " + name + "!";
}

// Both tests are needed: a container that only staff take from holds stock but has no customer
// getter, so it gets no label.
bool SellsToCustomers(Interactable& station) {
    auto* stock = dynamic_cast<IStockHolder*>(&station);
    return station.interactableType() == InteractableType::Container && stock &&
           stock->HasGetter(CharacterType::Customer);
}
}  // namespace

void Expendable::Reflect(Reflector& r) {
    BaseExpend::Reflect(r);
    r.Field("Id", Id);
    r.Field("RequiredObjects", RequiredObjects);
    r.Field("LockedPart", lockedPart);
    r.Field("UnlockedPart", unlockedPart);
    r.Field("AlwaysShow", AlwaysShow);
}

void Expendable::OnEnable() {
    // The id is passed on but not used, since the purchase of another tile may be the one that
    // completes this tile's requirements.
    Listen(ExpendManager::Instance()->OnNewTileExpend, [this](int id) { SetExpendState(id); });
    TutorialManager* tutorial = TutorialManager::Instance();
    Listen(tutorial->OnTutorialComplete, [this](TutorialType type) { OnTutorialProgress(type); });
    Listen(tutorial->OnTutorialRecorded, [this](TutorialType type) { OnTutorialProgress(type); });
    // Emptied first, so enabling the object again does not list the same cutters twice.
    cutters.clear();
    for (NavCutter* cutter : gameObject()->GetComponentsInChildren<NavCutter>(true))
        cutters.emplace_back(cutter);
    BaseExpend::OnEnable();
}

void Expendable::OnDestroy() {
    if (ExpendManager::IsAvailable()) ExpendManager::Instance()->RemoveFromAllExpensionLists(this);
    BaseExpend::OnDestroy();
}

void Expendable::Initialize() {
    if (isInitialize) return;
    BaseExpend::Initialize();
    // Set before SetState below, because SetExpendState returns early for a bought tile.
    isExpended = ExpendManager::IsExpended(this);
    ExpendManager* manager = ExpendManager::Instance();
    if (isExpended) {
        manager->AddToExpensions(this);
        // Its stations were unlocked in an earlier run: nothing is announced again.
        unlockStepDone = true;
    } else {
        manager->AddCloseExpension(this);
    }
    SetState(isExpended, false);
    RefreshPriceText();
}

bool Expendable::IsAvailable() const {
    return !isExpended && BaseExpend::IsAvailable();
}

bool Expendable::RequirementsMet() const {
    return ExpendManager::IsAllExpended(RequiredObjects);
}

bool Expendable::CanPay() const {
    // One coin is enough to begin, as a price can be paid in parts: 500 owed with 1 coin in hand
    // passes, with 0 coins it does not.
    return unlocksWithAd || cost <= 0 || ExchangeService::GetValue(CurrencyType::Coin, 0) > 0;
}

// ---- showing the sign ----

void Expendable::SetExpendState(int) {
    // A bought tile keeps the parts as SetState left them. For a closed one, unmet requirements
    // hide both parts; otherwise only the sign is decided. Before DropSourceTutorial is completed,
    // tile 2 shows its sign while tile 5 stays hidden unless AlwaysShow is set.
    if (isExpended) return;
    if (!RequirementsMet()) {
        SetVisible(lockedPart.Get(), false);
        SetVisible(unlockedPart.Get(), false);
        return;
    }
    TutorialManager* tutorial = TutorialManager::Instance();
    const bool tutorialDone = tutorial->IsTutorialCompleted(TutorialType::DropSourceTutorial);
    SetVisible(lockedPart.Get(), tutorialDone || AlwaysShow || Id == TUTORIAL_TILE_ID);
}

void Expendable::OnTutorialProgress(TutorialType type) {
    if (type != TutorialType::DropSourceTutorial || isExpended || !RequirementsMet()) return;
    // Shown without asking IsTutorialCompleted, so the result does not depend on whether the
    // completion is already recorded when the event arrives.
    SetVisible(lockedPart.Get(), true);
}

void Expendable::SetState(bool expended, bool animated) {
    if (GameObject* locked = lockedPart.Get()) {
        if (expended && animated) {
            // The tween finishes later, when the sign or the tile may be gone, so both are held as
            // Refs and looked up again.
            Ref<GameObject> lockedRef = locked;
            Ref<Expendable> self = this;
            Tween::Scale(locked->transform(), 0.0f, LOCKED_HIDE_SECONDS)
                .SetDelay(LOCKED_HIDE_DELAY_SECONDS)
                .SetEase(Ease::OutQuad)
                .OnComplete([lockedRef, self] {
                    if (GameObject* go = lockedRef.Get()) {
                        go->SetActive(false);
                        // Scale goes back to 1 only after the part is inactive: it does not flash
                        // at full size, and it is not stuck at zero if activated again.
                        go->transform()->SetLocalScale(Vec3(1.0f));
                    }
                    if (Expendable* s = self.Get(); s && s->Id == ShowWithCamExpendableId) s->RevealDesks();
                });
        } else {
            locked->SetActive(!expended);
        }
    }
    // An animated opening leaves the unlocked part untouched here; only the immediate form
    // switches it.
    if (!animated) SetVisible(unlockedPart.Get(), expended);
    // Runs last because the line above may just have activated the sign of a closed tile that must
    // stay hidden.
    SetExpendState(-1);
}

void Expendable::RevealDesks() {
    // The upgrade desk may stand on another floor (the atelier): missing here is no news.
    auto reveal = [](const char* id, bool logMissing) {
        // Only the first station with the id is revealed. An IKInteractable brings its own
        // animation; others are set to scale 0 and grown to 1.
        for (Interactable* station : InteractionManager::Instance()->GetAllInteractables()) {
            if (!station || station->InteractionId != id) continue;
            if (auto* desk = dynamic_cast<IKInteractable*>(station)) {
                desk->ShowInteractableObjectWithAnim();
                return;
            }
            Transform* t = station->transform();
            t->SetLocalScale(Vec3(0.0f));
            Tween::Scale(t, 1.0f, OPEN_SECONDS).SetEase(Ease::InOutElastic);
            return;
        }
        if (logMissing) Log::Info("tile {}: no station \"{}\" to reveal yet", ShowWithCamExpendableId, id);
    };
    reveal(HIRE_DESK_ID, true);
    // This starts once the sign has shrunk away, so the upgrade desk follows about 0.2 + 0.25 +
    // 2.0 = 2.45 seconds after the purchase.
    CoroutineDispatcher::ExecuteWithDelay(
        UPGRADE_DESK_DELAY_SECONDS, [reveal] { reveal(UPGRADE_DESK_ID, false); }, this);
}

void Expendable::RefreshCutters() {
    for (Ref<NavCutter>& cutter : cutters)
        if (NavCutter* c = cutter.Get(); c && c->isActiveAndEnabled()) c->Refresh();
}

void Expendable::PlayOpenParticle() {
    GameObject* part = unlockedPart.Get();
    if (!part || !ParticleManager::IsAvailable()) return;
    ParticleManager* particles = ParticleManager::Instance();
    Transform* t = part->transform();
    GameObject* effect =
        particles->PlayParticle(PoolType::NewTileParticle, t->TransformPoint(Vec3(0.0f, 0.5f, 0.0f)), t);
    if (!effect) return;
    Ref<GameObject> effectRef = effect;
    CoroutineDispatcher::ExecuteWithDelay(PARTICLE_SECONDS, [effectRef] {
        // The effect may have been destroyed or switched off during the wait; then there is
        // nothing left to stop.
        if (GameObject* e = effectRef.Get(); e && e->activeSelf() && ParticleManager::IsAvailable())
            ParticleManager::Instance()->StopParticle(PoolType::NewTileParticle, e);
    });
}

// ---- the unlock step ----

void Expendable::Expend() {
    if (unlockStepDone) return;
    // Set before the stations are called, so a call back into Expend from one of them returns at
    // once. It also stays set when the tile has no unlocked part.
    unlockStepDone = true;
    GameObject* part = unlockedPart.Get();
    if (!part) return;
    const std::vector<Interactable*> stations = part->GetComponentsInChildren<Interactable>(true);
    for (Interactable* station : stations) {
        station->OnExpend();
        UnlockHighlight::Play(station->gameObject());
    }
    bool pointed = false;
    // A second pass, so labels come after every station is unlocked. Each selling station gets a
    // label, but only the first is pointed at.
    for (Interactable* station : stations) {
        if (!SellsToCustomers(*station)) continue;
        ShowNewItem(station, !pointed);
        pointed = true;
    }
}

void Expendable::ShowNewItem(Interactable* station, bool pointAt) {
    const float hideDelay = ConfigurationService::Configurations().NewItemUnlockedTextHideDelay;
    NewItemUnlocked::ShowWarning(NewItemText(*station), station->transform()->Position(), LABEL_HEIGHT,
                                 hideDelay, pointAt ? station->gameObject() : nullptr);
}

// ---- buying ----

void Expendable::Buy() {
    if (isExpended) return;
    // Must precede the manager call: that announces the purchase to listeners including this tile,
    // and a repeated Buy has to stop at the check above.
    isExpended = true;
    cost = 0;
    ExpendManager::Instance()->Expend(this);
    AudioService::Play(AudioType::TileUnlockSound);
    SetState(true, true);
    TutorialCheck();
    // Saving comes last, once the purchase is recorded and the price left is 0.
    Autosave::PurchaseCompleted();
}

void Expendable::TutorialCheck() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial->IsTutorialCompleted(TutorialType::TileUnlockTutorial) &&
        tutorial->CheckTutorialPlaying(TutorialType::TileUnlockTutorial))
        tutorial->OnTutorialComplete.Invoke(TutorialType::TileUnlockTutorial);
}

// ---- the interaction ----

bool Expendable::AcceptsNow(IInteractor*) {
    return CanPay();
}

bool Expendable::LoadInteraction(IInteractor* interactor) {
    if (!isCharacterWaiting) {
        isCharacterWaiting = true;
        characterWaitStartTime = Time::TimeSinceStart();
    }
    if (!interactor || interactor->characterType() != CharacterType::Saler) return false;
    // A sign that is not shown (requirements, tutorial) cannot be paid.
    GameObject* sign = lockedPart.Get();
    // A tile without a locked part has no sign to be hidden, so that test does not refuse it.
    if (isExpended || (sign && !sign->activeInHierarchy()) || !RequirementsMet() || !AcceptsNow(interactor))
        return false;
    // Called only after all checks pass, so a refused visit does not interrupt a payment run
    // already going.
    BeginInteraction();
    return FinalLoadInteraction(interactor);
}

void Expendable::StartInteraction(IInteractor* interactor, Action callback) {
    if (unlocksWithAd) {
        // One advertisement at a time; walking off does not cancel one being watched.
        if (adPending) return;
        adPending = true;
        Ref<Expendable> self = this;
        // Remembers which visit asked for the advertisement. The reward buys the tile even if the
        // player has left, but the callback runs only if that same visit is still uninterrupted.
        const std::uint32_t serial = InteractionSerial();
        // Used for both outcomes without a reward: it clears the pending flag so the advertisement
        // can be asked for again.
        auto settle = [self] {
            if (Expendable* s = self.Get()) s->adPending = false;
        };
        AdManager::ShowRewarded(
            AD_PLACEMENT,
            [self, serial, callback = std::move(callback)] {
                Expendable* s = self.Get();
                if (!s) return;
                s->adPending = false;
                s->Buy();
                if (!s->Interrupted(serial) && callback) callback();
            },
            settle, settle);
        return;
    }
    // With nothing owed no payment run starts; the purchase then happens in EndInteraction.
    if (cost <= 0) {
        Interactable::StartInteraction(interactor, std::move(callback));
        return;
    }
    StartPayRun(interactor, std::move(callback));
}

void Expendable::EndInteraction(IInteractor* interactor, bool, InteractionEndCheck checkOnEnd) {
    // Makes Interrupted true for every serial, so a late reward does not call back into an ended
    // visit.
    isBroken = true;
    // Only a price fully taken buys: an advertisement tile opens through its reward alone.
    if (!unlocksWithAd && cost <= 0 && BalesInFlight() == 0) Buy();
    // Passes true whatever the caller gave; the completion argument is unnamed and ignored here.
    Interactable::EndInteraction(interactor, true, std::move(checkOnEnd));
}

}  // namespace tt
