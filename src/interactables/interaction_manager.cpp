#include "interactables/interaction_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "interactables/istock_holder.h"

namespace tt {

TT_REGISTER_COMPONENT(InteractionManager)

namespace {
// The carry controller sits on the character's own object, so its name is the character's.
std::string_view CharacterNameOf(IInteractor* interactor) {
    if (auto* c = dynamic_cast<Component*>(interactor)) return c->name();
    return "<interactor>";
}
}  // namespace

InteractionManager::InteractionManager() {
    interactables.reserve(64);
    interactors.reserve(16);
}

void InteractionManager::AddInteractableObject(Interactable* interactable) {
    if (interactable) interactables.push_back(interactable);
}

void InteractionManager::RemoveInteractableObject(Interactable* interactable) {
    auto it = std::find(interactables.begin(), interactables.end(), interactable);
    if (it != interactables.end()) interactables.erase(it);
}

void InteractionManager::AddInteractor(IInteractor* interactor) {
    if (!interactor) return;
    for (const Ref<IInteractor>& known : interactors)
        if (known.Get() == interactor) {
            Log::Error("{} already added to interactors list", CharacterNameOf(interactor));
            return;
        }
    interactors.emplace_back(interactor);
}

void InteractionManager::RemoveInteractor(IInteractor* interactor) {
    std::erase_if(interactors, [interactor](const Ref<IInteractor>& known) {
        IInteractor* live = known.Get();
        return !live || live == interactor;
    });
    if (mainInteractor.Get() == interactor) mainInteractor.Reset();
}

IInteractor* InteractionManager::GetMainInteractor() {
    if (IInteractor* cached = mainInteractor.Get()) return cached;
    for (const Ref<IInteractor>& known : interactors)
        if (IInteractor* live = known.Get(); live && live->characterType() == CharacterType::Saler) {
            mainInteractor = known;
            return live;
        }
    return nullptr;
}

Interactable* InteractionManager::GetInteractableById(std::string_view id) const {
    for (Interactable* it : interactables)
        if (it->InteractionId == id) return it;
    Log::Error("Interactable Id doesn't exits!! {}", id);
    return nullptr;
}

bool InteractionManager::Accepts(Interactable* it, InteractableType type, const InteractableFilter& filter) {
    if (!it || !it->IsAvailable()) return false;
    if (type != InteractableType::Invalid && it->interactableType() != type) return false;
    return !filter || filter(it);
}

void InteractionManager::GetAllAvailableInteractablesInto(InteractableType type,
                                                          const InteractableFilter& filter,
                                                          std::vector<Interactable*>& out) const {
    out.clear();
    for (Interactable* it : interactables)
        if (Accepts(it, type, filter)) out.push_back(it);
}

std::vector<Interactable*> InteractionManager::GetAllInteractablesInRange(Transform* transform) const {
    std::vector<Interactable*> out;
    GetAllInteractablesInRangeInto(transform, out);
    return out;
}

void InteractionManager::GetAllInteractablesInRangeInto(Transform* transform,
                                                        std::vector<Interactable*>& out) const {
    out.clear();
    for (Interactable* it : interactables)
        if (CheckInRange(transform, it, true)) out.push_back(it);
}

std::vector<Interactable*> InteractionManager::GetAllAvailableInteractablesInRange(
    Transform* transform) const {
    std::vector<Interactable*> out;
    GetAllAvailableInteractablesInRangeInto(transform, out);
    return out;
}

void InteractionManager::GetAllAvailableInteractablesInRangeInto(Transform* transform,
                                                                 std::vector<Interactable*>& out) const {
    out.clear();
    for (Interactable* it : interactables)
        if (Accepts(it, InteractableType::Invalid, {}) && CheckInRange(transform, it, true))
            out.push_back(it);
}

namespace {
float DistanceBetween(const Vec3& a, const Vec3& b, bool ignoreHeight) {
    Vec3 d = a - b;
    if (ignoreHeight) d.y = 0.0f;
    return glm::length(d);
}
}  // namespace

bool InteractionManager::CheckInRange(Transform* transform, const Interactable* interactable,
                                      bool ignoreHeight, float& distance) {
    distance = NO_DISTANCE;
    if (!transform || !interactable) return false;
    const InteractionData* data = interactable->interactionData();
    if (!data) return false;
    Transform* reference = interactable->ReferenceTransform();
    if (!reference) return false;
    distance = DistanceBetween(transform->Position(), reference->Position(), ignoreHeight);
    return distance < data->InteractionRange;
}

bool InteractionManager::CheckInRange(Transform* transform, const Interactable* interactable,
                                      bool ignoreHeight) {
    float distance = NO_DISTANCE;
    return CheckInRange(transform, interactable, ignoreHeight, distance);
}

bool InteractionManager::CheckInRangeObject(Transform* transform, Transform* other, bool ignoreHeight,
                                            float& distance) {
    distance = NO_DISTANCE;
    if (!transform || !other) return false;
    distance = DistanceBetween(transform->Position(), other->Position(), ignoreHeight);
    return distance < OBJECT_RANGE_METERS;
}

bool InteractionManager::CheckInRangeObject(Transform* transform, Transform* other, bool ignoreHeight) {
    float distance = NO_DISTANCE;
    return CheckInRangeObject(transform, other, ignoreHeight, distance);
}

bool InteractionManager::ConsiderForChoice(Interactable* station, Transform* transform, bool haveChoice,
                                           int& bestPriority, float& minDistance) {
    if (!station || !transform) return false;
    const InteractionData* data = station->interactionData();
    if (!data) return false;
    const int priority = data->Priority;
    if (haveChoice && priority < bestPriority) return false;
    Transform* reference = station->ReferenceTransform();
    if (!reference) return false;
    const float distance = DistanceBetween(transform->Position(), reference->Position(), false);
    if (!(distance < data->InteractionRange) || !station->IsAvailable()) return false;
    if (priority > bestPriority || distance < minDistance) {
        bestPriority = priority;
        minDistance = distance;
        return true;
    }
    return false;
}

Interactable* InteractionManager::GetCashRegister() const {
    for (Interactable* it : interactables)
        if (Accepts(it, InteractableType::CashRegister, {})) return it;
    return nullptr;
}

Interactable* InteractionManager::GetVendingMachine() const {
    std::vector<Interactable*> machines = GetAllAvailableInteractables(InteractableType::VendingMachine);
    if (machines.empty()) return nullptr;
    return machines[static_cast<std::size_t>(Random::Range(0, static_cast<int>(machines.size())))];
}

IInteractor* InteractionManager::GetCustomerInteractor() const {
    for (const Ref<IInteractor>& known : interactors)
        if (IInteractor* live = known.Get(); live && live->characterType() == CharacterType::Customer)
            return live;
    return nullptr;
}

int InteractionManager::GetAvailableSewingMachineCount() const {
    int count = 0;
    for (Interactable* it : interactables)
        if (Accepts(it, InteractableType::Manifacturer, {})) ++count;
    return count;
}

IStockHolder* InteractionManager::StockOf(Interactable* it) {
    return dynamic_cast<IStockHolder*>(it);
}

std::vector<int> InteractionManager::GetAvailableProducts(CharacterType characterType) const {
    std::vector<int> products;
    for (Interactable* it : interactables) {
        if (!Accepts(it, InteractableType::Container, {})) continue;
        IStockHolder* stock = StockOf(it);
        const InteractionData* data = it->interactionData();
        if (!stock || !data || !stock->HasGetter(characterType)) continue;
        if (std::find(products.begin(), products.end(), data->CollectableObjectId) == products.end())
            products.push_back(data->CollectableObjectId);
    }
    return products;
}

Interactable* InteractionManager::GetAvailableContainerByProductId(CharacterType characterType,
                                                                   int productId) const {
    std::vector<Interactable*> candidates;
    std::vector<Interactable*> stocked;
    for (Interactable* it : interactables) {
        if (!Accepts(it, InteractableType::Container, {})) continue;
        IStockHolder* stock = StockOf(it);
        const InteractionData* data = it->interactionData();
        if (!stock || !data || !stock->HasGetter(characterType) || data->CollectableObjectId != productId)
            continue;
        candidates.push_back(it);
        if (stock->OwnedItemAmount() > 0) stocked.push_back(it);
    }
    const std::vector<Interactable*>& pool = stocked.empty() ? candidates : stocked;
    if (pool.empty()) return nullptr;
    return pool[static_cast<std::size_t>(Random::Range(0, static_cast<int>(pool.size())))];
}

std::vector<Interactable*> InteractionManager::GetAvailableContainers(bool checkIsEmpty) const {
    std::vector<Interactable*> out;
    for (Interactable* it : interactables) {
        if (!Accepts(it, InteractableType::Container, {})) continue;
        IStockHolder* stock = StockOf(it);
        if (checkIsEmpty && (!stock || stock->OwnedItemAmount() <= 0)) continue;
        out.push_back(it);
    }
    return out;
}

std::vector<Interactable*> InteractionManager::GetAllAvailableShelves(bool checkIsEmpty) const {
    std::vector<Interactable*> out;
    for (Interactable* it : interactables) {
        if (!Accepts(it, InteractableType::Container, {})) continue;
        IStockHolder* stock = StockOf(it);
        if (!stock || !stock->HasGetter(CharacterType::Customer)) continue;
        if (checkIsEmpty && stock->OwnedItemAmount() <= 0) continue;
        out.push_back(it);
    }
    return out;
}

std::vector<Interactable*> InteractionManager::GetAllFullShelves() const {
    std::vector<Interactable*> out = GetAllAvailableShelves(false);
    std::erase_if(out, [](Interactable* it) { return !StockOf(it)->IsFull(); });
    return out;
}

float InteractionManager::GetNotEmptyShelvesRatio() const {
    const auto all = static_cast<float>(GetAllAvailableShelves(false).size());
    return static_cast<float>(GetAllAvailableShelves(true).size()) / all;
}

float InteractionManager::GetFullShelvesRatio() const {
    const auto all = static_cast<float>(GetAllAvailableShelves(false).size());
    return static_cast<float>(GetAllFullShelves().size()) / all;
}

void InteractionManager::CloseAllInteractionCapacityText() {
    // A station may react to hiding by leaving the registry.
    scratch.assign(interactables.begin(), interactables.end());
    for (Interactable* it : scratch)
        if (IsAlive(it)) it->HideCapacity();
}

}  // namespace tt
