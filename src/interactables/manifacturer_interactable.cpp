#include "interactables/manifacturer_interactable.h"

#include <algorithm>
#include <cmath>

#include "characters/icharacter_controller.h"
#include "core/coroutine_dispatcher.h"
#include "core/game_utility.h"
#include "core/pooling_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "interactables/container_interactable.h"
#include "interactables/container_slot.h"
#include "presentation/mat_service.h"

namespace tt {

TT_REGISTER_COMPONENT(ManifacturerInteractable);

ManifacturerInteractable::ManifacturerInteractable() {
    productScratch.reserve(8);
}

void ManifacturerInteractable::Reflect(Reflector& r) {
    Interactable::Reflect(r);
    r.Field("RawMaterialContainer", rawMaterialContainer);
    r.Field("ProductContainer", productContainer);
    r.Field("SpawnPosition", spawnPosition);
    r.Field("BaseManifacturerTime", baseManifacturerTime);
}

int ManifacturerInteractable::ProductsPerRoll(IInteractor* interactor, const ContainerInteractable& product) {
    ICharacterController* c = interactor ? interactor->characterController() : nullptr;
    // A float in the character data: every whole i >= 0 below it is one product, so 1.5 makes two.
    const float perRoll = c ? c->GetCharacterValue<float>(CharacterDataType::InteractionCount) : 1.0f;
    if (!(perRoll > 0.0f)) return 0;
    // More than the tray holds would only go straight back to the pool.
    const int cap = std::max(product.GetCapacity(), 0);
    return static_cast<int>(std::min(std::ceil(perRoll), static_cast<float>(cap)));
}

Transform* ManifacturerInteractable::SpawnTransform() const {
    Transform* t = spawnPosition.Get();
    return t ? t : transform();
}

bool ManifacturerInteractable::CheckCanInteract() const {
    ContainerInteractable* raw = rawMaterialContainer.Get();
    ContainerInteractable* product = productContainer.Get();
    if (!raw || !product || !product->interactionData()) return false;
    return raw->ownedItemAmount >= 1 && product->ownedItemAmount < product->interactionData()->Capacity;
}

bool ManifacturerInteractable::LoadInteraction(IInteractor* interactor) {
    if (!interactor || !CheckCanInteract()) return false;
    PlayBeaconInteractEffect(interactor);
    FinalLoadInteraction(interactor);
    if (InteractorVariables* v = FindInteractorVariables(interactor)) v->isManifacturing = true;
    return true;
}

void ManifacturerInteractable::EndInteraction(IInteractor* interactor, bool isCompleted,
                                              InteractionEndCheck) {
    if (!interactor) return;
    InteractorVariables* v = FindInteractorVariables(interactor);
    if (!isCompleted) {
        // Only a loaded bar is cancelled; a batch already being sewn ends by itself.
        if (v && v->isManifacturing) {
            // The roll is only taken when the bar completes, so there is nothing to hand back yet.
            v->isManifacturing = false;
            FinalEndInteraction(interactor);
        }
        return;
    }
    if (!v) return;
    PlayHaptic(interactor);
    ContainerInteractable* raw = rawMaterialContainer.Get();
    std::optional<CollectableObject> roll = raw ? raw->GetItemFromContainer() : std::nullopt;
    if (!roll) {
        // Someone emptied the tray meanwhile: end without sewing.
        v->isManifacturing = false;
        FinalEndInteraction(interactor);
        return;
    }
    v->ActiveCollectableObject.Reset();
    v->isManifacturing = false;
    Sew(interactor, *roll);
}

void ManifacturerInteractable::Sew(IInteractor* interactor, const CollectableObject& roll) {
    const float half = baseManifacturerTime * 0.5f;
    Ref<ManifacturerInteractable> self(this);
    Ref<IInteractor> who(interactor);
    Ref<GameObject> shown(roll.ActiveGameObject);
    const int rollColor = static_cast<int>(roll.ObjectMat.matColorGroup);
    const int rollType = static_cast<int>(roll.ObjectMat.matType);
    GameObject* go = roll.ActiveGameObject.Get();
    auto finish = [self, who, shown, rollColor, rollType, half] {
        ManifacturerInteractable* m = self.Get();
        if (!m) return;
        ContainerInteractable* raw = m->rawMaterialContainer.Get();
        ContainerInteractable* product = m->productContainer.Get();
        if (GameObject* g = shown.Get())
            PoolingSystem::Instance()->Destroy(raw ? raw->StorageType() : PoolType::Undefined, g);
        IInteractor* interactor = who.Get();
        if (product && interactor) {
            GMat look;
            if (const GMat* m2 =
                    MatService::GetMat(static_cast<MatColorGroup>(rollColor), static_cast<MatType>(rollType)))
                look = *m2;
            look.matColorGroup = static_cast<MatColorGroup>(rollColor);
            look.matType = static_cast<MatType>(rollType);
            const int count = ProductsPerRoll(interactor, *product);
            const int productId =
                product->interactionData() ? product->interactionData()->CollectableObjectId : 0;
            m->productScratch.clear();
            const Vec3 at = m->SpawnTransform()->Position();
            for (int i = 0; i < count; ++i) {
                CollectableObject item(productId, look);
                GameObject* g = PoolingSystem::Instance()->Create(product->StorageType(), nullptr);
                item.ActiveGameObject = g;
                if (g) {
                    MatService::UpdateObjectWithGMat(g, look);
                    g->transform()->SetPosition(at);
                }
                m->productScratch.push_back(item);
            }
            m->AddProductItemsWithAnim(m->productScratch, half, interactor);
            m->productScratch.clear();
        }
        CoroutineDispatcher::ExecuteWithDelay(
            half,
            [self, who] {
                ManifacturerInteractable* mm = self.Get();
                IInteractor* i = who.Get();
                if (mm && i) mm->FinalEndInteraction(i);
            },
            m);
    };
    if (go)
        Tween::Move(go->transform(), SpawnTransform()->Position(), half).OnComplete(std::move(finish));
    else
        finish();
}

void ManifacturerInteractable::AddProductItemsWithAnim(std::vector<CollectableObject>& products,
                                                       float totalSeconds, IInteractor*) {
    ContainerInteractable* product = productContainer.Get();
    if (!product || !product->interactionData()) {
        for (CollectableObject& p : products)
            if (GameObject* g = p.ActiveGameObject.Get())
                PoolingSystem::Instance()->Destroy(PoolType::Undefined, g);
        products.clear();
        return;
    }
    const PoolType storage = product->StorageType();
    const int capacity = product->interactionData()->Capacity;
    const int room = capacity - product->ownedItemAmount;
    int divisor = static_cast<int>(products.size());
    if (divisor > room) {
        while (static_cast<int>(products.size()) > std::max(room, 0)) {
            if (GameObject* g = products.back().ActiveGameObject.Get())
                PoolingSystem::Instance()->Destroy(storage, g);
            products.pop_back();
        }
        divisor = room;
    }
    if (divisor <= 0) return;
    const float each = totalSeconds / static_cast<float>(divisor);
    Ref<ContainerInteractable> target(product);
    for (CollectableObject& p : products) {
        ContainerSlot* slot = product->GetSlotByStateType(SlotState::Empty);
        GameObject* g = p.ActiveGameObject.Get();
        if (!slot || product->ownedItemAmount >= capacity || !g) {
            if (g) PoolingSystem::Instance()->Destroy(storage, g);
            continue;
        }
        slot->FillSlot(p, PoolType::Empty, nullptr, false);
        ++productsMade;
        Transform* t = g->transform();
        const Vec3 to = slot->transform()->Position();
        Tween::Jump(t, to, GameUtility::GetJumpPower(t, to), 1, each);
        t->SetParent(slot->transform(), true);
        Ref<ContainerSlot> s(slot);
        Tween::LocalRotate(t, Quat(1, 0, 0, 0), each).OnComplete([target, s] {
            ContainerSlot* sl = s.Get();
            ContainerInteractable* c = target.Get();
            if (!sl) return;
            CollectableObject item = sl->GetSlotContent();
            if (GameObject* go = item.ActiveGameObject.Get()) go->transform()->SetLocalPosition(Vec3(0.0f));
            if (c)
                c->AddItem(item, sl);
            else
                sl->SetSlotState(SlotState::Empty);
        });
    }
}

void ManifacturerInteractable::OnExpend() {
    Interactable::OnExpend();
    if (InteractionId == THIRD_SEWING_MACHINE_ID)
        Log::Info("{}: the third sewing machine is open; the new-clothes indicator checks itself", name());
}

}  // namespace tt
