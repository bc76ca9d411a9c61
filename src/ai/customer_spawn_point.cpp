/*
 * Spawns customers in stages: Update checks cap and period, Spawn raises the shared count,
 * CreateLater waits, and CreateCustomer takes a character from a pool. The point's own count
 * follows the shared event, so changes raised elsewhere move it too. Each path that fails after
 * the count was raised must lower it again, or the store would seem fuller than it is. isSpawning
 * spans the delay and keeps Update from starting a second spawn.
 */
#include "ai/customer_spawn_point.h"

#include <algorithm>
#include <cmath>

#include "ai/reading_table_manager.h"
#include "ai/spawn_placement.h"
#include "core/configuration_service.h"
#include "core/coroutine_dispatcher.h"
#include "core/event_service.h"
#include "core/game_math.h"
#include "core/pooling_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(CustomerSpawnPoint)

CustomerSpawnPoint::CustomerSpawnPoint() {
    counted.reserve(COUNTED_CAPACITY);
}

void CustomerSpawnPoint::Awake() {
    const GameConfigurations& config = ConfigurationService::Configurations();
    spawnPeriod = config.CustomerSpawnPeriod;
    customerPoolTypes = config.CustomerPoolTypes;
    // The pool of each customer is drawn from this list: without one nobody can come in.
    if (customerPoolTypes.empty())
        Log::Error("{}: $.CustomerPoolTypes: must list at least one customer pool; '{}' spawns no customer",
                   Resources::FileNameOf(ConfigurationService::PATH), name());
    if (!std::isfinite(spawnPeriod) || spawnPeriod < 0.0f) {
        Log::Error("{}: $.CustomerSpawnPeriod: must be 0 or more (is {}); '{}' spawns no customer",
                   Resources::FileNameOf(ConfigurationService::PATH), spawnPeriod, name());
        // An empty pool list is what Update and Spawn test, so clearing it switches spawning off.
        // The finite check above is needed because NaN would pass a plain comparison with 0.
        customerPoolTypes.clear();
    }
}

void CustomerSpawnPoint::OnEnable() {
    SpawnManager::Instance()->AddSpawnPoint(spawnPointType, this);
    Listen(EventService::Instance()->OnCustomerCountChanged,
           [this](bool increased) { OnCountChanged(increased); });
}

void CustomerSpawnPoint::OnDisable() {
    if (SpawnManager::IsAvailable()) SpawnManager::Instance()->RemoveSpawnPoint(spawnPointType, this);
}

void CustomerSpawnPoint::OnCountChanged(bool increased) {
    if (increased)
        ++currentCustomerCount;
    else
        currentCustomerCount = std::max(0, currentCustomerCount - 1);
}

int CustomerSpawnPoint::CustomerCap() const {
    const float cap =
        static_cast<float>(ReadingTableManager::CountAvailableReadingTables()) * frenzyMultiplier;
    // Five free tables with a multiplier of 1.5 give 7.5 and so a cap of 7. A zero, negative or
    // non-finite product gives 0.
    return std::isfinite(cap) && cap > 0.0f ? static_cast<int>(std::floor(cap)) : 0;
}

void CustomerSpawnPoint::Update() {
    if (isSpawning || customerPoolTypes.empty()) return;
    const int cap = CustomerCap();
    // Done before the count check, so the pools grow as soon as the cap rises, even if no customer
    // is due yet.
    if (cap > reservedCap) ReserveFor(cap);
    if (currentCustomerCount >= cap) return;
    const float now = Time::TimeSinceStart();
    if (now < lastSpawnTime + spawnPeriod) return;
    // Stamped before the customer exists, so a failed creation also waits a full period. With a
    // period of 3, an attempt at 10 s allows the next from 13 s.
    lastSpawnTime = now;
    Spawn();
}

void CustomerSpawnPoint::ReserveFor(int cap) {
    // This only rises, so a cap that falls and recovers reserves nothing new. Each pool gets the
    // full cap because the random draw could pick the same pool every time.
    reservedCap = cap;
    counted.reserve(static_cast<std::size_t>(cap));
    for (PoolType type : customerPoolTypes) PoolingSystem::Instance()->Reserve(type, cap);
}

std::vector<ICharacterController*> CustomerSpawnPoint::Spawn() {
    if (customerPoolTypes.empty()) return {};
    isSpawning = true;
    EventService::Instance()->OnCustomerCountChanged(true);
    // The shared dispatcher, not this point, runs the delay: deactivating the
    // point must not lose the spawn and leave the count raised.
    CoroutineDispatcher::StartCoroutine(CreateLater(this));
    return {};
}

void CustomerSpawnPoint::Uncount() {
    if (EventService::IsAvailable()) EventService::Instance()->OnCustomerCountChanged(false);
}

Routine CustomerSpawnPoint::CreateLater(Ref<CustomerSpawnPoint> self) {
    co_await WaitForSeconds(CREATE_DELAY_SECONDS);
    if (!self || !self->isActiveAndEnabled()) {
        Uncount();
        // A switched-off point no longer hears the event: it takes its own count back.
        if (self) {
            // Update returns early while this is set, so leaving it raised would stop spawning for
            // good once the point is enabled again.
            self->isSpawning = false;
            self->OnCountChanged(false);
        }
        co_return;
    }
    self->CreateCustomer();
}

void CustomerSpawnPoint::CreateCustomer() {
    // Cleared before anything can fail, so the early return below still allows a later attempt.
    isSpawning = false;
    const PoolType type = customerPoolTypes[static_cast<std::size_t>(
        Random::Range(0, static_cast<int>(customerPoolTypes.size())))];
    GameObject* customer = PoolingSystem::Instance()->Create(type, transform());
    if (!customer) {
        createFailedLog.Error("'{}' could not take a customer from pool {}; the count it raised is undone",
                              name(), EnumName(type));
        // The point is enabled here and hears this event itself, so unlike CreateLater it must not
        // lower its own count separately.
        Uncount();
        return;
    }
    createFailedLog.Clear();
    // The scatter is picked in world space and then converted to the point's local space, so the
    // point's rotation or scale does not distort it.
    PlaceSpawnedCharacter(
        customer, transform()->InverseTransformPoint(transform()->Position() +
                                                     GameMath::RandomOnCircleXZ(SCATTER_RADIUS_METERS)));
    // References to customers that no longer exist are dropped here, which keeps the list from
    // growing with every spawn.
    std::erase_if(counted, [](const Ref<GameObject>& c) { return !c; });
    counted.emplace_back(customer);
    EventService::Instance()->OnCustomerSpawned.Invoke();
}

// The entry is removed on the first call, so a second release of the same customer returns false.
// The count itself is not changed here.
bool CustomerSpawnPoint::Release(const GameObject* character) {
    auto it = std::find_if(counted.begin(), counted.end(),
                           [&](const Ref<GameObject>& c) { return c == character; });
    if (it == counted.end()) return false;
    counted.erase(it);
    return true;
}

}  // namespace tt
