/*
 * Keeps the floor's registry of stations and characters, answers searches over it, and takes
 * payments from the player. Stations are held as plain pointers and must be removed before they
 * are destroyed, while characters are held as references that may go dead and are checked on use.
 * Searches by kind or stock filter through Accepts, and the range scans measure through
 * InRangeFrom. Both walk the stations in the order they registered, which decides who wins where
 * the first match is returned. A payment finds the player among the characters, then spends
 * carried bales before loose coins.
 */
#include "interactables/interaction_manager.h"

#include <algorithm>

#include "carry/carry_controller.h"
#include "carry/collectable_object_service.h"
#include "core/configuration_service.h"
#include "economy/exchange_service.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "interactables/container_interactable.h"
#include "interactables/istock_holder.h"

namespace tt {

TT_REGISTER_COMPONENT(InteractionManager)

namespace {
// The carry controller sits on the character's own object, so its name is the character's.
std::string_view CharacterNameOf(IInteractor* interactor) {
    // A sideways cast, since IInteractor does not derive from Component; an interactor that is not
    // a component gets the placeholder name.
    if (auto* c = dynamic_cast<Component*>(interactor)) return c->name();
    return "<interactor>";
}
}  // namespace

InteractionManager::InteractionManager() {
    interactables.reserve(64);
    interactors.reserve(16);
}

// There is no duplicate check here, unlike in AddInteractor. A station must be added once, or
// counts and random picks would see it twice and one removal would leave a copy behind.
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

// Also sweeps out characters that have since been destroyed. The cached player is dropped when it
// is the one leaving, so GetMainInteractor searches again instead of returning a character no
// longer registered.
void InteractionManager::RemoveInteractor(IInteractor* interactor) {
    std::erase_if(interactors, [interactor](const Ref<IInteractor>& known) {
        IInteractor* live = known.Get();
        return !live || live == interactor;
    });
    if (mainInteractor.Get() == interactor) mainInteractor.Reset();
}

// A found player is cached, but a miss is not, so a player who registers later is still found.
// When the cached one is destroyed its reference yields null and the search runs again.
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
    if (Interactable* it = FindInteractableById(id)) return it;
    Log::Error("Interactable Id doesn't exits!! {}", id);
    return nullptr;
}

// Availability is not checked, so a locked station is found too. Use this quiet form where a
// missing id is normal, as GetInteractableById logs an error for it.
Interactable* InteractionManager::FindInteractableById(std::string_view id) const {
    for (Interactable* it : interactables)
        if (it->InteractionId == id) return it;
    return nullptr;
}

// InteractableType::Invalid stands for any type and an empty filter accepts everything. The filter
// runs last, so it is never handed a null or unavailable station.
bool InteractionManager::Accepts(Interactable* it, InteractableType type, const InteractableFilter& filter) {
    if (!it || !it->IsAvailable()) return false;
    if (type != InteractableType::Invalid && it->interactableType() != type) return false;
    return !filter || filter(it);
}

void InteractionManager::GetAllAvailableInteractablesInto(InteractableType type,
                                                          const InteractableFilter& filter,
                                                          std::vector<Interactable*>& out) const {
    out.clear();
    // The filter is called while the registry is being walked, so it must not add or remove
    // stations; that could invalidate the iteration.
    for (Interactable* it : interactables)
        if (Accepts(it, type, filter)) out.push_back(it);
}

std::vector<Interactable*> InteractionManager::GetAllInteractablesInRange(Transform* transform) const {
    std::vector<Interactable*> out;
    GetAllInteractablesInRangeInto(transform, out);
    return out;
}

// Unavailable stations are included, unlike in GetAllAvailableInteractablesInRangeInto. Height is
// ignored, and a null transform leaves the list empty.
void InteractionManager::GetAllInteractablesInRangeInto(Transform* transform,
                                                        std::vector<Interactable*>& out) const {
    out.clear();
    if (!transform) return;
    // Her place is worked out once for the whole scan, not once per station.
    const Vec3 from = transform->Position();
    float distance = NO_DISTANCE;
    for (Interactable* it : interactables)
        if (InRangeFrom(from, it, true, distance)) out.push_back(it);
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
    if (!transform) return;
    const Vec3 from = transform->Position();
    float distance = NO_DISTANCE;
    for (Interactable* it : interactables)
        if (Accepts(it, InteractableType::Invalid, {}) && InRangeFrom(from, it, true, distance))
            out.push_back(it);
}

namespace {
// From (0, 0, 0) to (1, 5, 0) the result is 1 with height ignored and about 5.1 with it, so at a
// range of 1.5 the flag alone decides whether the two are in range.
float DistanceBetween(const Vec3& a, const Vec3& b, bool ignoreHeight) {
    Vec3 d = a - b;
    if (ignoreHeight) d.y = 0.0f;
    return glm::length(d);
}
}  // namespace

// On a missing station, data record or reference point, distance stays NO_DISTANCE. Otherwise it
// holds the measured value even when the answer is false, so callers can still compare stations
// that are out of range.
bool InteractionManager::InRangeFrom(const Vec3& from, const Interactable* interactable, bool ignoreHeight,
                                     float& distance) {
    distance = NO_DISTANCE;
    if (!interactable) return false;
    const InteractionData* data = interactable->interactionData();
    if (!data) return false;
    Transform* reference = interactable->ReferenceTransform();
    if (!reference) return false;
    distance = DistanceBetween(from, reference->Position(), ignoreHeight);
    return distance < data->InteractionRange;
}

bool InteractionManager::CheckInRange(Transform* transform, const Interactable* interactable,
                                      bool ignoreHeight, float& distance) {
    distance = NO_DISTANCE;
    if (!transform) return false;
    return InRangeFrom(transform->Position(), interactable, ignoreHeight, distance);
}

bool InteractionManager::CheckInRange(Transform* transform, const Interactable* interactable,
                                      bool ignoreHeight) {
    float distance = NO_DISTANCE;
    return CheckInRange(transform, interactable, ignoreHeight, distance);
}

// For plain objects, which have no InteractionData to give a range, so one fixed limit applies.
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

// One step of a caller's loop over stations: bestPriority and minDistance carry the best choice so
// far and change only when this station beats it. Say the choice has priority 1 at 0.5 m: a
// station of priority 2 at 1.2 m, if within its own range, replaces it, and another of priority 2
// must then be nearer than 1.2 m. An equal distance keeps the earlier station. Height counts here,
// unlike in the range scans.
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
    // While haveChoice is false the lower-priority exit is skipped, so the starting values must
    // let a first candidate pass one of these two tests.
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
    // Machines that only the player empties (the automatic ones) take no customers.
    std::vector<Interactable*> machines =
        GetAllAvailableInteractables(InteractableType::VendingMachine, [](Interactable* it) {
            auto* container = dynamic_cast<ContainerInteractable*>(it);
            return !container || container->IsFiller(CharacterType::Customer);
        });
    // Must come before the draw, as an empty list has no valid index. Range has to exclude its
    // upper bound: with 3 machines only 0 to 2 may come out.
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

// Null for a station that keeps no stock, so callers check the result unless an earlier filter has
// already done so.
IStockHolder* InteractionManager::StockOf(Interactable* it) {
    return dynamic_cast<IStockHolder*>(it);
}

std::vector<int> InteractionManager::GetAvailableProducts(CharacterType characterType) const {
    std::vector<int> products;
    GetAvailableProductsInto(characterType, products);
    return products;
}

// Each product id is listed once, in the order its first matching container registered. Stock is
// not looked at, so a product whose containers are all empty is still listed.
void InteractionManager::GetAvailableProductsInto(CharacterType characterType, std::vector<int>& out) const {
    out.clear();
    for (Interactable* it : interactables) {
        if (!Accepts(it, InteractableType::Container, {})) continue;
        IStockHolder* stock = StockOf(it);
        const InteractionData* data = it->interactionData();
        if (!stock || !data || !stock->HasGetter(characterType)) continue;
        if (std::find(out.begin(), out.end(), data->CollectableObjectId) == out.end())
            out.push_back(data->CollectableObjectId);
    }
}

// Picks at random among the stocked containers, and among the empty ones only when none has stock.
// The first pass counts, one number is drawn, and the second pass walks to that match.
Interactable* InteractionManager::GetAvailableContainerByProductId(CharacterType characterType,
                                                                   int productId) const {
    // Two passes instead of candidate lists: customers ask this every tick they wait.
    auto matches = [&](Interactable* it, bool stockedOnly) {
        if (!Accepts(it, InteractableType::Container, {})) return false;
        // The product first: it rules out most stations before the cast.
        const InteractionData* data = it->interactionData();
        if (!data || data->CollectableObjectId != productId) return false;
        IStockHolder* stock = StockOf(it);
        if (!stock || !stock->HasGetter(characterType)) return false;
        return !stockedOnly || stock->OwnedItemAmount() > 0;
    };
    int candidates = 0;
    int stocked = 0;
    for (Interactable* it : interactables) {
        if (!matches(it, false)) continue;
        ++candidates;
        if (matches(it, true)) ++stocked;
    }
    if (candidates == 0) return nullptr;
    const bool stockedOnly = stocked > 0;
    int pick = Random::Range(0, stockedOnly ? stocked : candidates);
    // The decrement runs only for a match. With 3 candidates of which 2 are stocked, a draw of 1
    // passes the first stocked one, lowering pick to 0, and returns the second. Both passes must
    // apply the same tests, or the count and the walk would disagree.
    for (Interactable* it : interactables)
        if (matches(it, stockedOnly) && pick-- == 0) return it;
    return nullptr;
}

std::vector<Interactable*> InteractionManager::GetAvailableContainers(bool checkIsEmpty) const {
    std::vector<Interactable*> out;
    for (Interactable* it : interactables) {
        if (!Accepts(it, InteractableType::Container, {})) continue;
        IStockHolder* stock = StockOf(it);
        // Despite its name, checkIsEmpty set to true leaves the empty containers out. When it is
        // false, even a container that keeps no stock is listed.
        if (checkIsEmpty && (!stock || stock->OwnedItemAmount() <= 0)) continue;
        out.push_back(it);
    }
    return out;
}

// A shelf here is a container that customers may take from. One without stock is dropped whatever
// checkIsEmpty says, and GetAllFullShelves relies on that.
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
    // StockOf needs no null check because GetAllAvailableShelves let through only stations that
    // have a stock holder.
    std::erase_if(out, [](Interactable* it) { return !StockOf(it)->IsFull(); });
    return out;
}

// The three counts overlap instead of splitting the shelves: a full shelf holding items raises all
// of them.
void InteractionManager::CountCustomerShelves(int& all, int& stocked, int& full) const {
    all = stocked = full = 0;
    for (Interactable* it : interactables) {
        if (!Accepts(it, InteractableType::Container, {})) continue;
        IStockHolder* stock = StockOf(it);
        if (!stock || !stock->HasGetter(CharacterType::Customer)) continue;
        ++all;
        if (stock->OwnedItemAmount() > 0) ++stocked;
        if (stock->IsFull()) ++full;
    }
}

int InteractionManager::GetCustomerShelfCount() const {
    int all = 0, stocked = 0, full = 0;
    CountCustomerShelves(all, stocked, full);
    return all;
}

float InteractionManager::GetNotEmptyShelvesRatio() const {
    int all = 0, stocked = 0, full = 0;
    CountCustomerShelves(all, stocked, full);
    // With 3 of 4 shelves stocked this gives 0.75; the casts prevent integer division, which would
    // give 0. A floor without shelves answers 0 instead of dividing by zero.
    return all == 0 ? 0.0f : static_cast<float>(stocked) / static_cast<float>(all);
}

float InteractionManager::GetFullShelvesRatio() const {
    int all = 0, stocked = 0, full = 0;
    CountCustomerShelves(all, stocked, full);
    return all == 0 ? 0.0f : static_cast<float>(full) / static_cast<float>(all);
}

void InteractionManager::CloseAllInteractionCapacityText() {
    // A station may react to hiding by leaving the registry.
    scratch.assign(interactables.begin(), interactables.end());
    // Hiding one station may destroy another that is still in the copy, hence the check before
    // each call. HideCapacity must not lead back into this method, which would refill scratch
    // during the loop.
    for (Interactable* it : scratch)
        if (IsAlive(it)) it->HideCapacity();
}

bool InteractionManager::RemoveCashFromMainInteractor(int cost, SpendKind kind) {
    // Nothing to pay counts as paid and leaves no ledger entry. A real cost is entered only after
    // the money was taken, so a refused payment is not recorded as spent.
    if (cost <= 0) return true;
    if (!TakeCashFromMainInteractor(cost)) return false;
    MoneyLedger::Spent(kind, cost);
    return true;
}

// The balance includes the coins in carried bales. With bales of 50, a cost of 120, 3 bales
// carried and a balance of 160, two bales go first, leaving 20 to pay and a balance of 60. Only 10
// of that is loose, so the third bale is broken: the balance falls to 10, then 30 comes back as
// change, ending at 40.
bool InteractionManager::TakeCashFromMainInteractor(int cost) {
    if (ExchangeService::GetValue(CurrencyType::Coin, 0) < cost) return false;
    // Kept at 1 or more, since a bale worth 0 would never reduce remaining in the loop below.
    const int bale = std::max(1, ConfigurationService::Configurations().MoneyPerOneBale);
    IInteractor* player = GetMainInteractor();
    CarryController* carry = player ? player->carryController() : nullptr;
    // Success is judged by whether an object actually came out, so a player with no bales or no
    // carry controller ends the loop and pays from the balance.
    auto dropBale = [&] {
        if (!carry) return false;
        carry->DropObject(CollectableObjectType::Money, CollectableObjectService::MONEY_BALE_ID, 1, true,
                          droppedScratch);
        const bool dropped = !droppedScratch.empty();
        droppedScratch.clear();
        return dropped;  // the pouch took the bale's coins off the balance
    };
    int remaining = cost;
    while (remaining >= bale && dropBale()) remaining -= bale;
    if (remaining <= 0) return true;
    const int carriedValue = carry ? carry->GetCountByCarryPointType(CarryPointType::Back) * bale : 0;
    const int loose = ExchangeService::GetValue(CurrencyType::Coin, 0) - carriedValue;
    if (loose < remaining && dropBale()) {
        // Break one more bale and keep the change as loose coin.
        ExchangeService::DoExchange(CurrencyType::Coin, bale - remaining, ExchangeMethod::UnChecked);
        return true;
    }
    // Reached when loose coins cover the rest or no further bale could be dropped; the exchange's
    // own answer becomes the result.
    return ExchangeService::DoExchange(CurrencyType::Coin, -remaining, ExchangeMethod::LimitZero);
}

}  // namespace tt
