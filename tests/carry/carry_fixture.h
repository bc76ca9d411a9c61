// Fixture for the carry family: a character root with a fake character
// controller and a CarryController, carry points added on demand, a small
// catalogue of its own (supply 0, money bale 2, elbow goods 5 and 6, a
// shoulder item 7, a hand item 8) and item objects with a renderer.
#pragma once
#include "carry/carry_controller.h"
#include "carry/carry_point.h"
#include "carry/collectable_object_service.h"
#include "characters/carrier_animation_controller.h"
#include "characters/fake_character.h"
#include "characters/icharacter_controller.h"
#include "core/core_fixture.h"
#include "economy/exchange_service.h"
#include "engine/animator.h"
#include "engine/mesh_renderer.h"
#include "presentation/mat_service.h"

namespace tt::test {

// The last three arguments share one type, so the compiler won't notice a swap: the order is
// folded, hanged, carry.
inline CollectableObjectData Entry(int id, CollectableObjectType type, CarryPointType points, PoolType folded,
                                   PoolType hanged, PoolType carry) {
    CollectableObjectData d;
    d.Id = id;
    d.collectableObjectType = type;
    d.CarryPointsType = points;
    d.FoldedType = folded;
    d.HangedType = hanged;
    d.CarryType = carry;
    return d;
}

// The constructor does the whole setup, so a derived fixture can add its carry points in SetUp
// with the controller already there. The raw pointers only refer to objects in the scene and are
// never deleted here.
class CarryTest : public CoreTest {
protected:
    // These ids must match the catalogue entries below. Shirt and scarf share the elbows and the
    // folded pool but differ in the hanged one, which lets tests tell an id match from a pool
    // match.
    static constexpr int SUPPLY = 0;
    static constexpr int BALE = 2;
    static constexpr int SHIRT = 5;
    static constexpr int SCARF = 6;
    static constexpr int SHOULDER_BAG = 7;
    static constexpr int GLOVE = 8;

    CarryTest() {
        CollectableObjectCollection c;
        c.CollectableObjects = {
            Entry(SUPPLY, CollectableObjectType::Raw, CarryPointType::Hands, PoolType::SupplyBook,
                  PoolType::Undefined, PoolType::SupplyBook),
            Entry(BALE, CollectableObjectType::Money, CarryPointType::Back, PoolType::Money,
                  PoolType::Undefined, PoolType::Money),
            Entry(SHIRT, CollectableObjectType::Products, CarryPointType::Elbows, PoolType::SupplyTicket,
                  PoolType::SupplyTicket, PoolType::SupplyTicket),
            Entry(SCARF, CollectableObjectType::Products, CarryPointType::Elbows, PoolType::SupplyTicket,
                  PoolType::Undefined, PoolType::SupplyTicket),
            Entry(SHOULDER_BAG, CollectableObjectType::Products, CarryPointType::Shoulders,
                  PoolType::SupplyTicket, PoolType::Undefined, PoolType::SupplyTicket),
            Entry(GLOVE, CollectableObjectType::Products, CarryPointType::Hands, PoolType::SupplyTicket,
                  PoolType::Undefined, PoolType::SupplyTicket),
        };
        // The collection is held by the service and not by this fixture, so it's installed before
        // any item or controller is made and reset in the destructor. Otherwise the next test
        // would see this catalogue.
        CollectableObjectService::SetCollectionForTests(c);
        ConfigurationService::Mutable().MoneyPerOneBale = 10;
        root = GameObject::Create("Character");
        // The character goes onto the root before the controller does, since the controller reads
        // its capacities and type from it.
        character = root->AddComponent<FakeCharacter>();
        body = GameObject::Create("Body", root->transform());
        controller = root->AddComponent<CarryController>();
    }
    ~CarryTest() override { CollectableObjectService::ResetForTests(); }

    template <class T = CarryPoint>
    T* AddPoint(CarryPointType type, const char* name = "Point") {
        GameObject* go = GameObject::Create(name, body->transform());
        // The type is authored, so it is set before the point wakes.
        go->SetActive(false);
        T* p = go->AddComponent<T>();
        p->SetCarryPointType(type);
        go->SetActive(true);
        // The controller was built before this point existed, so it has to gather its points
        // again; without this call the new point would stay unknown to it.
        controller->Initialize();
        return p;
    }

    // The object starts without a parent, and the refusal test relies on that to show that a
    // rejected item wasn't attached.
    GameObject* MakeItemObject(const char* name = "Item") {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<MeshRenderer>();
        return go;
    }
    CollectableObject Item(int id) { return CollectableObject(id, GMat{}, MakeItemObject()); }
    // With the default of zero seconds the item is on its point when the call returns. Each call
    // makes a new object and keeps no reference to it, so tests that inspect the object use Item
    // directly.
    bool Carry(int id, float seconds = 0.0f) { return controller->CarryObject(Item(id), seconds); }

    // Both balances are read from the service on every call, so a test can compare values before
    // and after an action.
    int Coins() { return ExchangeService::GetValue(CurrencyType::Coin); }
    int Supply() { return ExchangeService::GetValue(CurrencyType::Supply); }

    GameObject* root = nullptr;
    GameObject* body = nullptr;
    FakeCharacter* character = nullptr;
    CarryController* controller = nullptr;
};

}  // namespace tt::test
