/*
 * Turns a roll from one tray into products in another, in two halves of baseManifacturerTime.
 * LoadInteraction opens the character's entry; a completed EndInteraction takes the roll and
 * passes it to Sew, whose tween ends in FinishSewing. That swaps the roll for products, sends them
 * through AddProductItemsWithAnim and releases the character after the second half. State between
 * the steps lives in jobs, addressed by index, so several characters can sew at once. Deferred
 * callbacks hold Refs and check them, since the machine, the character or a slot may be gone by
 * then.
 */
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
#include "services/smartlook_starter.h"
#include "ui/new_clothes_indicator_object.h"

namespace tt {

TT_REGISTER_COMPONENT(ManifacturerInteractable);

ManifacturerInteractable::ManifacturerInteractable() {
    productScratch.reserve(8);
    jobs.reserve(USUAL_SEWERS);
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
    // Written as a negated test so that NaN, like zero and negative values, yields no products.
    if (!(perRoll > 0.0f)) return 0;
    // More than the tray holds would only go straight back to the pool.
    const int cap = std::max(product.GetCapacity(), 0);
    // The cap is applied while still in float, so a huge count cannot overflow the cast. With room
    // for 8 in the tray, 2.5 gives 3 and 1000 gives 8.
    return static_cast<int>(std::min(std::ceil(perRoll), static_cast<float>(cap)));
}

Transform* ManifacturerInteractable::SpawnTransform() const {
    Transform* t = spawnPosition.Get();
    return t ? t : transform();
}

// One free place is enough: a tray holding 7 of 8 passes even if the roll makes two, and
// AddProductItemsWithAnim pools the surplus.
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
    // The entry exists only after FinalLoadInteraction, hence the order. The flag means the bar is
    // still filling and may be cancelled.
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
    // Loading reserves no roll, so the tray may have run empty while the bar filled.
    std::optional<CollectableObject> roll = raw ? raw->GetItemFromContainer() : std::nullopt;
    if (!roll) {
        // Someone emptied the tray meanwhile: end without sewing.
        v->isManifacturing = false;
        FinalEndInteraction(interactor);
        return;
    }
    v->ActiveCollectableObject.Reset();
    // Cleared before sewing starts, so that an uncompleted end arriving later leaves the entry to
    // FinishSewing.
    v->isManifacturing = false;
    Sew(interactor, *roll);
}

// Returns an index because growing the vector can move the jobs. The slot is not marked busy here;
// the caller must do that before another is requested.
std::size_t ManifacturerInteractable::TakeJobSlot() {
    for (std::size_t i = 0; i < jobs.size(); ++i)
        if (!jobs[i].busy) return i;
    jobs.emplace_back();  // more sewers at once than ever before: grows once, then reused
    return jobs.size() - 1;
}

void ManifacturerInteractable::Sew(IInteractor* interactor, const CollectableObject& roll) {
    const std::size_t job = TakeJobSlot();
    SewJob& j = jobs[job];
    j.busy = true;
    j.who = Ref<IInteractor>(interactor);
    j.shown = roll.ActiveGameObject;
    // Without a registered material the look stays at its defaults, but still carries the roll's
    // colour group and type.
    j.look = GMat{};
    if (const GMat* m = MatService::GetMat(roll.ObjectMat.matColorGroup, roll.ObjectMat.matType)) j.look = *m;
    j.look.matColorGroup = roll.ObjectMat.matColorGroup;
    j.look.matType = roll.ObjectMat.matType;
    Ref<ManifacturerInteractable> self(this);
    auto finish = [self, job] {
        if (ManifacturerInteractable* m = self.Get()) m->FinishSewing(job);
    };
    // With the default 1.5 seconds the roll travels for 0.75. A roll with no visible object skips
    // that half and finishes at once.
    if (GameObject* go = roll.ActiveGameObject.Get())
        Tween::Move(go->transform(), SpawnTransform()->Position(), baseManifacturerTime * 0.5f)
            .OnComplete(std::move(finish));
    else
        finish();
}

void ManifacturerInteractable::FinishSewing(std::size_t job) {
    // An index whose job is already free is ignored, so a repeated finish makes no second batch.
    if (job >= jobs.size() || !jobs[job].busy) return;
    SewJob& j = jobs[job];
    const float half = baseManifacturerTime * 0.5f;
    ContainerInteractable* raw = rawMaterialContainer.Get();
    ContainerInteractable* product = productContainer.Get();
    if (GameObject* g = j.shown.Get())
        PoolingSystem::Instance()->Destroy(raw ? raw->StorageType() : PoolType::Undefined, g);
    Ref<IInteractor> who = j.who;
    const GMat look = j.look;
    j = SewJob{};  // free before anything below can start another job
    IInteractor* interactor = who.Get();
    // If the character is gone, the roll has still been used up and no products appear.
    if (product && interactor) {
        const int count = ProductsPerRoll(interactor, *product);
        const int productId =
            product->interactionData() ? product->interactionData()->CollectableObjectId : 0;
        productScratch.clear();
        const Vec3 at = SpawnTransform()->Position();
        for (int i = 0; i < count; ++i) {
            CollectableObject item(productId, look);
            GameObject* g = PoolingSystem::Instance()->Create(product->StorageType(), nullptr);
            item.ActiveGameObject = g;
            // An item without an object stays in the list; AddProductItemsWithAnim skips it when
            // placing.
            if (g) {
                MatService::PaintItem(g, look);
                g->transform()->SetPosition(at);
            }
            productScratch.push_back(item);
        }
        AddProductItemsWithAnim(productScratch, half, interactor);
        productScratch.clear();
    }
    Ref<ManifacturerInteractable> self(this);
    // Scheduled even when no product was made, so a character still present is always released.
    CoroutineDispatcher::ExecuteWithDelay(
        half,
        [self, who] {
            ManifacturerInteractable* m = self.Get();
            IInteractor* i = who.Get();
            if (m && i) m->FinalEndInteraction(i);
        },
        this);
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
    if (!products.empty()) SmartlookStarter::Report(SmartLookEvent::T2ShirtSew);
    const PoolType storage = product->StorageType();
    const int capacity = product->interactionData()->Capacity;
    const int room = capacity - product->ownedItemAmount;
    int divisor = static_cast<int>(products.size());
    if (divisor > room) {
        // An overfull tray gives negative room; clamping it to zero stops the loop before back()
        // is called on an empty list.
        while (static_cast<int>(products.size()) > std::max(room, 0)) {
            if (GameObject* g = products.back().ActiveGameObject.Get())
                PoolingSystem::Instance()->Destroy(storage, g);
            products.pop_back();
        }
        divisor = room;
    }
    if (divisor <= 0) return;
    // The divisor is positive here. Three products with room for two leave two, so 0.75 seconds
    // gives 0.375 each; the jumps are started in one pass with no delay between them.
    const float each = totalSeconds / static_cast<float>(divisor);
    Ref<ContainerInteractable> target(product);
    for (CollectableObject& p : products) {
        // Looked up afresh for each product, after the previous one has been put into its slot.
        ContainerSlot* slot = product->GetSlotByStateType(SlotState::Empty);
        GameObject* g = p.ActiveGameObject.Get();
        if (!slot || product->ownedItemAmount >= capacity || !g) {
            if (g) PoolingSystem::Instance()->Destroy(storage, g);
            continue;
        }
        // The slot takes the item before the jump, and the landing callback reads it back from
        // there instead of capturing a copy.
        slot->FillSlot(p, PoolType::Empty, nullptr, false);
        ++productsMade;
        Transform* t = g->transform();
        const Vec3 to = slot->transform()->Position();
        Tween::Jump(t, to, GameUtility::GetJumpPower(t, to), 1, each);
        t->SetParent(slot->transform(), true);
        Ref<ContainerSlot> s(slot);
        // The rotation lasts as long as the jump, so its completion serves as the landing.
        Tween::LocalRotate(t, Quat(1, 0, 0, 0), each).OnComplete([target, s] {
            ContainerSlot* sl = s.Get();
            ContainerInteractable* c = target.Get();
            if (!sl) return;
            CollectableObject item = sl->GetSlotContent();
            // Snaps the item to the slot's origin, correcting any drift if the slot moved after
            // its position was read.
            if (GameObject* go = item.ActiveGameObject.Get()) go->transform()->SetLocalPosition(Vec3(0.0f));
            // Only now is the item handed to the tray through AddItem; if the tray is gone, the
            // slot is marked empty instead.
            if (c)
                c->AddItem(item, sl);
            else
                sl->SetSlotState(SlotState::Empty);
        });
    }
}

void ManifacturerInteractable::OnExpend() {
    Interactable::OnExpend();
    // Only the machine with this id triggers the indicator check, after the base class has handled
    // the event.
    if (InteractionId == THIRD_SEWING_MACHINE_ID) NewClothesIndicatorObject::CheckObjectState();
}

}  // namespace tt
