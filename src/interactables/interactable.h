// Interactable: the base of every station (shelf, supply desk, sewing
// machine, till, tile...). It registers with the InteractionManager when first
// enabled, keeps one InteractorVariables per character whose interaction is
// loaded, and ends them all when destroyed. Stations override the virtual
// operations; every one ends an interaction through FinalEndInteraction.
// Lives on a scene object of the level; main thread, any frame phase.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/optional.h"
#include "engine/component.h"
#include "engine/reflector.h"
#include "interactables/iinteractable.h"
#include "interactables/iinteractor.h"
#include "interactables/interaction_data.h"
#include "interactables/interactor_variables.h"
#include "presentation/haptic_types.h"

namespace tt {

class Image;
class Transform;

class Interactable : public Component, public IInteractable {
public:
    static constexpr float ICON_REFRESH_DELAY_SECONDS = 2.0f;
    static constexpr const char* BEACON_ICON_BLUEPRINT = "3DUI/BeaconIcon";

    Interactable();
    void Reflect(Reflector& r) override;

    // ---- authored ----
    std::string InteractionId;
    // Resource path of the InteractionData asset ("Interactions/Shelf").
    std::string InteractionDataPath;
    Ref<Transform> interactionArea;
    Ref<GameObject> beaconInteractEffect;
    Ref<GameObject> tutorialBeaconIndicatorEffect;
    Optional<HapticTypes> haptic;  // played for the player through the HapticManager

    // ---- runtime ----
    std::vector<std::pair<Ref<IInteractor>, InteractorVariables>> InteractorsDictionary;
    bool isExpend = false;
    Ref<Image> IconImage;
    bool isInitialize = false;

    // The asset named by InteractionDataPath (loaded on first use), or the one set in code.
    const InteractionData* interactionData() const;
    void SetInteractionData(const InteractionData* data) { dataCache = data; }

    // ---- virtual operations ----
    InteractableType interactableType() const override = 0;
    virtual bool showFillBar() const { return true; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void Initialize();
    virtual void LoadData() {}
    void OnExpend() override;
    const std::string& GetIcon() const override;
    virtual bool IsAvailable() const;
    void ShowCapacity() override {}
    void HideCapacity() override {}
    bool LoadInteraction(IInteractor* interactor) override;
    void StartInteraction(IInteractor* interactor, Action callback) override;
    void EndInteraction(IInteractor* interactor, bool isCompleted, InteractionEndCheck checkOnEnd) override;

    // ---- final operations ----
    const std::string& InteractionID() const { return InteractionId; }
    bool FinalLoadInteraction(IInteractor* interactor);
    void FinalEndInteraction(IInteractor* interactor);
    // Null when the interactor has no loaded interaction here.
    InteractorVariables* FindInteractorVariables(IInteractor* interactor);
    bool IsLoadedFor(IInteractor* interactor) { return FindInteractorVariables(interactor) != nullptr; }
    void PlayHaptic(IInteractor* interactor);
    void PlayBeaconInteractEffect(IInteractor* interactor);
    void SetTutorialBeaconIndicatorState(bool state);
    void ShowImage();
    // The point range is measured from: the interaction area for beacon stations.
    Transform* ReferenceTransform() const;

private:
    static Routine RefreshIconLater(Ref<Interactable> self);
    void StartIconRefresh();
    void RemoveEntry(IInteractor* interactor);

    mutable const InteractionData* dataCache = nullptr;
    mutable bool dataLoadTried = false;
};

}  // namespace tt
