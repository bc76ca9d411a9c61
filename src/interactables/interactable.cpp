/*
 * Gives every station its shared life cycle: it registers and loads once on first enable, tracks
 * the characters using it, and ends their interactions on destruction. Loading adds a character's
 * entry to InteractorsDictionary, and ending removes it before telling the character. Tuning comes
 * from an InteractionData asset fetched on demand, which also decides whether a beacon icon is
 * shown and where range is measured from. Whether the station can be used depends on isExpend
 * together with the object being active in the scene.
 */
#include "interactables/interactable.h"

#include "core/interactable_save_service.h"
#include "engine/blueprint.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "interactables/beacon_marker.h"
#include "interactables/interaction_manager.h"
#include "presentation/haptic_manager.h"

namespace tt {

namespace {
// GetIcon returns a reference, so the empty result needs a string that outlives the call.
const std::string EMPTY_ICON;
}  // namespace

Interactable::Interactable() {
    // A station rarely serves more than the player and a couple of agents at once.
    InteractorsDictionary.reserve(4);
}

void Interactable::Reflect(Reflector& r) {
    r.Field("InteractionId", InteractionId);
    r.Field("InteractionData", InteractionDataPath);
    r.Field("InteractionArea", interactionArea);
    r.Field("BeaconInteractEffect", beaconInteractEffect);
    r.Field("TutorialBeaconIndicatorEffect", tutorialBeaconIndicatorEffect);
    r.Field("Haptic", haptic);
}

const InteractionData* Interactable::interactionData() const {
    if (!dataCache && !dataLoadTried && !InteractionDataPath.empty()) {
        // The attempt is marked before loading, so a missing asset is looked up once and not on
        // every range check. An empty path does not count as an attempt, so a path filled in later
        // still loads.
        dataLoadTried = true;
        dataCache = Resources::Load<InteractionData>(InteractionDataPath);
    }
    return dataCache;
}

void Interactable::OnEnable() {
    SetTutorialBeaconIndicatorState(false);
    Initialize();
}

void Interactable::OnDisable() {
    // Locked until the expansion system unlocks it again.
    isExpend = false;
}

void Interactable::OnDestroy() {
    // The station leaves the registry before its interactions end, so code run by those callbacks
    // no longer finds it through the manager.
    if (InteractionManager::IsAvailable()) InteractionManager::Instance()->RemoveInteractableObject(this);
    // Ending calls back into each interactor, which edits its own lists (and may
    // reach this dictionary); work from a copy of the keys.
    std::vector<Ref<IInteractor>> keys;
    keys.reserve(InteractorsDictionary.size());
    for (auto& entry : InteractorsDictionary) keys.push_back(entry.first);
    // Each reference is resolved only when its turn comes, because ending one interaction may
    // destroy a character further down the list.
    for (Ref<IInteractor>& key : keys)
        if (IInteractor* interactor = key.Get()) EndInteraction(interactor, false, {});
    InteractorsDictionary.clear();
}

void Interactable::Initialize() {
    // OnDisable leaves isInitialize set, so enabling again stops here: the station is not
    // registered twice, and it stays locked until OnExpend.
    if (isInitialize) return;
    isInitialize = true;
    isExpend = true;
    InteractionManager::Instance()->AddInteractableObject(this);
    LoadData();
    // Clamping follows LoadData because it works on the loaded values. Only stations that also
    // implement ISaveableInteractable take part.
    if (auto* saveable = dynamic_cast<ISaveableInteractable*>(this))
        InteractableSaveService::Instance()->ClampLoaded(saveable);
    ShowImage();
    StartIconRefresh();
}

void Interactable::OnExpend() {
    isExpend = true;
    StartIconRefresh();
}

const std::string& Interactable::GetIcon() const {
    const InteractionData* data = interactionData();
    return data ? data->Icon : EMPTY_ICON;
}

bool Interactable::IsAvailable() const {
    // Both conditions are needed: a locked station may be visible, and an unlocked one may sit
    // under a hidden parent.
    return gameObject()->activeInHierarchy() && isExpend;
}

bool Interactable::LoadInteraction(IInteractor* interactor) {
    // The base accepts any character and has no loading conditions of its own; a station that can
    // refuse overrides this.
    FinalLoadInteraction(interactor);
    return true;
}

void Interactable::StartInteraction(IInteractor*, Action callback) {
    if (callback) callback();
}

void Interactable::EndInteraction(IInteractor* interactor, bool, InteractionEndCheck) {
    FinalEndInteraction(interactor);
}

bool Interactable::FinalLoadInteraction(IInteractor* interactor) {
    // Dropping an old entry first keeps one per character and makes a repeated load start from
    // fresh InteractorVariables.
    RemoveEntry(interactor);
    InteractorsDictionary.emplace_back(Ref<IInteractor>(interactor), InteractorVariables{});
    return true;
}

void Interactable::FinalEndInteraction(IInteractor* interactor) {
    // The entry goes before the callback, so if the character calls back into this station it is
    // already seen as not loaded.
    RemoveEntry(interactor);
    if (interactor) interactor->EndInteraction(this);
}

// The returned pointer leads into the vector's storage. A later load or end can move or erase
// entries, so look it up again after either and do not keep it across frames.
InteractorVariables* Interactable::FindInteractorVariables(IInteractor* interactor) {
    if (!interactor) return nullptr;
    for (auto& entry : InteractorsDictionary)
        if (entry.first.Get() == interactor) return &entry.second;
    return nullptr;
}

void Interactable::RemoveEntry(IInteractor* interactor) {
    // Entries of characters destroyed meanwhile go too.
    std::erase_if(InteractorsDictionary, [interactor](const auto& entry) {
        IInteractor* key = entry.first.Get();
        return !key || key == interactor;
    });
}

void Interactable::PlayHaptic(IInteractor* interactor) {
    if (!haptic.Enabled || !interactor || interactor->characterType() != CharacterType::Saler) return;
    // Through the manager, which honours the player's haptics choice.
    HapticManager::Instance()->Play(haptic.Value);
}

void Interactable::PlayBeaconInteractEffect(IInteractor* interactor) {
    if (!interactor || interactor->characterType() != CharacterType::Saler) return;
    GameObject* effect = beaconInteractEffect.Get();
    if (!effect) return;
    // Re-activating restarts the effect even while the previous burst still shows.
    effect->SetActive(false);
    effect->SetActive(true);
}

void Interactable::SetTutorialBeaconIndicatorState(bool state) {
    if (GameObject* effect = tutorialBeaconIndicatorEffect.Get()) effect->SetActive(state);
}

void Interactable::ShowImage() {
    const InteractionData* data = interactionData();
    // Stations without data, a beacon or an icon name need no image, so they leave before the area
    // check and log no error.
    if (!data || !data->isUseBeacon || GetIcon().empty()) return;
    // The icon object is created once and kept in IconImage; later calls only change its sprite.
    if (!IconImage) {
        Transform* area = interactionArea.Get();
        if (!area) {
            Log::Error("{}: a beacon station needs an interaction area for its icon", name());
            return;
        }
        GameObject* icon = Instantiate(Resources::Load<Blueprint>(BEACON_ICON_BLUEPRINT), area);
        if (!icon) return;
        icon->transform()->SetLocalPosition(Vec3(0.0f));
        icon->transform()->SetRotation(Quat(1, 0, 0, 0));
        const BeaconMarker* marker = icon->GetComponent<BeaconMarker>();
        // The image named by the marker is preferred; a blueprint without one falls back to an
        // Image found among the icon's children.
        IconImage =
            marker && marker->IconImage() ? marker->IconImage() : icon->GetComponentInChildren<Image>(true);
        if (!IconImage) return;
    }
    IconImage->SetSprite(GetIcon());
}

Transform* Interactable::ReferenceTransform() const {
    const InteractionData* data = interactionData();
    // This is null for a beacon station with no area set, and range checks then treat the station
    // as out of reach.
    if (data && data->isUseBeacon) return interactionArea.Get();
    return transform();
}

void Interactable::StartIconRefresh() {
    // A station unlocked while its area is still hidden refreshes when it next initialises.
    if (!gameObject()->activeInHierarchy() || IsDestroyPending()) return;
    StartCoroutine(RefreshIconLater(Ref<Interactable>(this)));
}

// The routine is static and holds a Ref, which is copied into its frame, so a station destroyed
// during the two-second wait is simply skipped.
Routine Interactable::RefreshIconLater(Ref<Interactable> self) {
    co_await WaitForSeconds(ICON_REFRESH_DELAY_SECONDS);
    if (Interactable* station = self.Get()) station->ShowImage();
}

}  // namespace tt
