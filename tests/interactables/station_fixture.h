// Fixture for the goods stations: the carry fixture's character and small
// catalogue, plus a player-side interactor on that character, containers
// built from code with a given number of slots, and pool counts.
#pragma once
#include <string>

#include "../carry/carry_fixture.h"
#include "carry/supply_carry_point.h"
#include "core/data_service.h"
#include "core/pooling_system.h"
#include "interactables/container_interactable.h"
#include "interactables/container_slot.h"
#include "interactables/interaction_manager.h"

namespace tt::test {

// The numbers stations read of the character, on top of the carry
// fixture's own character (type and capacities).
class StationCharacter : public FakeCharacter {
public:
    float interactionCount = 1.0f;
    float transportTimeSeconds = 0.5f;
    bool walking = false;
    // Starts from the numbers of the carry fixture's character on the same object and replaces
    // only the two values that stations read. This class is itself a FakeCharacter, so the lookup
    // may return this very component; calling its virtual Record() would then recurse without end.
    // The base != this check prevents that and falls back to the inherited record.
    CharacterData Record() override {
        FakeCharacter* base = GetComponent<FakeCharacter>();
        CharacterData d = base && base != this ? base->Record() : FakeCharacter::Record();
        d.InteractionCount = interactionCount;
        d.TransportTime = transportTimeSeconds;
        return d;
    }
    bool IsCharacterWalking() override { return walking; }
};

// Interacts without any fill bar: when the station accepts the load, Interact goes straight on to
// start the interaction, and the callback ends it as completed.
class StationInteractor : public Component, public IInteractor {
public:
    CharacterType type = CharacterType::Saler;
    bool inRange = true;
    int endCalls = 0;
    CarryController* carryController() override { return GetComponent<CarryController>(); }
    CharacterType characterType() const override { return type; }
    ICharacterController* characterController() override { return GetComponent<StationCharacter>(); }
    void Interact(Interactable* station) override {
        if (station->LoadInteraction(this)) Load(station, 0.0f, {});
    }
    // The delay and the text are ignored, so no time has to pass before the station starts. The
    // callback checks both references before using them, because the station decides when to run
    // it and either object may be gone by then.
    void Load(Interactable* station, float, std::string_view) override {
        Ref<Interactable> s(station);
        Ref<StationInteractor> self(this);
        station->StartInteraction(this, [s, self] {
            if (s && self) s->EndInteraction(self.Get(), true, {});
        });
    }
    void EndInteraction(Interactable*) override { ++endCalls; }
    bool CheckInRange(Interactable*) override { return inRange; }
};

class StationTest : public CarryTest {
protected:
    static constexpr PoolType SHOWN = PoolType::SupplyTicket;  // GLOVE on a folded shelf
    static constexpr PoolType RAW = PoolType::SupplyBook;

    // The carry fixture's constructor has already run, so root exists here and the station parts
    // join the character it built.
    StationTest() {
        stationCharacter = root->AddComponent<StationCharacter>();
        interactor = root->AddComponent<StationInteractor>();
        hands = AddPoint<SupplyCarryPoint>(CarryPointType::Hands, "Hands");
    }

    // Changes and returns the one shared data member, so a second call overwrites the values of
    // the first. Stations that need different data at the same time must get their own through the
    // `with` argument of MakeContainer.
    InteractionData& Data(int capacity, int productId = GLOVE) {
        data.Capacity = capacity;
        data.CollectableObjectId = productId;
        data.showType = CollectableShowType::Folded;
        return data;
    }

    // Built inactive so authored fields are in place before it initialises.
    ContainerInteractable* MakeContainer(const std::string& id, int slotCount, int owned,
                                         bool limitless = false, const InteractionData* with = nullptr) {
        GameObject* go = GameObject::Create(id);
        go->SetActive(false);
        auto* c = go->AddComponent<ContainerInteractable>();
        c->InteractionId = id;
        // Without `with`, the container gets the fixture's data, so call Data() first to have the
        // capacity and product set before activation.
        c->SetInteractionData(with ? with : &data);
        c->ownedItemAmount = owned;
        c->isLimitless = limitless;
        // The interactor's default type, Saler, may fill but not take. A test that takes goods has
        // to switch its type to Customer or change Getters.
        c->Fillers = {CharacterType::Saler};
        c->Getters = {CharacterType::Customer};
        // Slots are children placed 0.3 apart along x at height 1, so three slots sit at x = 0,
        // 0.3 and 0.6. They are added before activation, so they are there when the container
        // initialises.
        for (int i = 0; i < slotCount; ++i) {
            GameObject* s = GameObject::Create("Slot", go->transform());
            s->transform()->SetLocalPosition(Vec3(0.3f * static_cast<float>(i), 1.0f, 0.0f));
            s->AddComponent<ContainerSlot>();
        }
        go->SetActive(true);
        return c;
    }

    // Replaces any record already stored under the id. Seed it before MakeContainer, which
    // activates the container.
    void SeedRecord(const std::string& id, const std::string& text) {
        (*DataService::GetData().Interactions)[id] = text;
    }

    // An object the character refuses goes back to its pool, so asking for more than fits leaves
    // no stray objects behind. With room for three, GiveRaw(5) hands over three and returns two.
    void GiveRaw(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject* go = PoolingSystem::Instance()->Create(RAW, nullptr);
            if (!controller->CarryObject(CollectableObject(SUPPLY, GMat{}, go), 0.0f))
                PoolingSystem::Instance()->Destroy(RAW, go);
        }
    }

    static int Queued(PoolType t) {
        PoolingSystem::Instance()->InstantiatePool();
        return PoolingSystem::Instance()->QueuedCount(t);
    }

    InteractionData data;
    StationInteractor* interactor = nullptr;
    StationCharacter* stationCharacter = nullptr;
    SupplyCarryPoint* hands = nullptr;
};

}  // namespace tt::test
