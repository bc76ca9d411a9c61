// ManifacturerInteractable: a sewing machine. When its fill bar completes it
// takes one roll from its raw-material tray, moves it into the needle and
// turns it into InteractionCount products of the roll's colour, which jump
// into the product tray (those that do not fit go back to their pool).
// Walking away before the bar completes costs nothing. Lives on a scene
// object of the level; main thread, game logic.
#pragma once
#include <vector>

#include "carry/collectable_object.h"
#include "engine/component_factory.h"
#include "interactables/interactable.h"

namespace tt {

class ContainerInteractable;

class ManifacturerInteractable : public Interactable {
public:
    TT_COMPONENT(ManifacturerInteractable)
    static constexpr const char* THIRD_SEWING_MACHINE_ID = "8D_atelier_sewing";

    ManifacturerInteractable();
    void Reflect(Reflector& r) override;

    // ---- authored ----
    Ref<ContainerInteractable> rawMaterialContainer;
    Ref<ContainerInteractable> productContainer;
    Ref<Transform> spawnPosition;
    float baseManifacturerTime = 1.5f;

    // ---- runtime ----
    // Products this machine has put into its tray since it was built (autoplay tallies, tests).
    int productsMade = 0;

    InteractableType interactableType() const override { return InteractableType::Manifacturer; }
    ContainerInteractable* RawMaterialContainer() const { return rawMaterialContainer.Get(); }
    bool CheckCanInteract() const;
    bool LoadInteraction(IInteractor* interactor) override;
    void EndInteraction(IInteractor* interactor, bool isCompleted, InteractionEndCheck checkOnEnd) override;
    void OnExpend() override;

    // Products jump into the product tray over totalSeconds; the surplus goes back to its pool.
    void AddProductItemsWithAnim(std::vector<CollectableObject>& products, float totalSeconds,
                                 IInteractor* interactor);

    // Products one roll makes for this character: its InteractionCount, rounded up.
    static int ProductsPerRoll(IInteractor* interactor, const ContainerInteractable& product);

private:
    // One roll on its way into the needle. Jobs live here, not in the tween's
    // callback, so that callback stays small enough to need no heap block.
    struct SewJob {
        Ref<IInteractor> who;
        Ref<GameObject> shown;
        GMat look;
        bool busy = false;
    };
    static constexpr std::size_t USUAL_SEWERS = 4;

    void Sew(IInteractor* interactor, const CollectableObject& roll);
    void FinishSewing(std::size_t job);
    std::size_t TakeJobSlot();
    Transform* SpawnTransform() const;
    std::vector<CollectableObject> productScratch;
    std::vector<SewJob> jobs;
};

}  // namespace tt
