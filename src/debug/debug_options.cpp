/*
 * Runs the cheats directly against the game's managers. Actions on carried goods find the player
 * through PlayerCarry and hand removed items to ReturnShown, while coin changes go through
 * ExchangeService. Most actions finish by raising PropertyChanged, after the state has changed, so
 * that a listener reads the new values.
 */
#include "debug/debug_options.h"

#include <algorithm>
#include <vector>

#include "carry/carry_controller.h"
#include "carry/carry_point.h"
#include "carry/collectable_object.h"
#include "carry/collectable_object_service.h"
#include "core/configuration_service.h"
#include "core/level_manager.h"
#include "core/pooling_system.h"
#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "expansion/expend_manager.h"
#include "expansion/expendable.h"
#include "interactables/iinteractor.h"
#include "interactables/interactable.h"
#include "interactables/interaction_manager.h"
#include "services/analytics_manager.h"
#include "tutorial/tutorial_manager.h"

namespace tt {

namespace {

// Null when there is no interaction manager or no main interactor, so callers must check the
// result.
CarryController* PlayerCarry() {
    if (!InteractionManager::IsAvailable()) return nullptr;
    IInteractor* player = InteractionManager::Instance()->GetMainInteractor();
    return player ? player->carryController() : nullptr;
}

// A removed item's shown object goes home to the pool of its look.
void ReturnShown(const CollectableObject& item) {
    // An item may have no shown object left, and then there is nothing to return.
    GameObject* go = item.ActiveGameObject.Get();
    if (!go) return;
    const CollectableObjectData* data = item.GetCollectableObjectData();
    // The item's data names the pool through CarryType. Without data or a pooling system the
    // object is destroyed instead.
    if (data && PoolingSystem::IsAvailable())
        PoolingSystem::Instance()->Destroy(data->CarryType, go);
    else
        Object::Destroy(go);
}

}  // namespace

DebugOptions& DebugOptions::Current() {
    static DebugOptions options;
    return options;
}

// The amount paid is STOLEN_COINS, 100000, whatever the method's name suggests.
void DebugOptions::Increase100Coin() {
    AnalyticsManager::Instance()->CustomEvent("SRCheater", "Stollen Money", static_cast<float>(STOLEN_COINS));
    ExchangeService::DoExchange(CurrencyType::Coin, STOLEN_COINS, ExchangeMethod::UnChecked);
    PropertyChanged.Invoke("Coin");
}

// The balance is the bales on her back plus loose coins: clearing only the
// number would leave bales that later pay for things the balance says she
// cannot afford, so the bales go first.
void DebugOptions::ResetCoin() {
    if (CarryController* carry = PlayerCarry()) {
        std::vector<CollectableObject> bales;
        carry->DropObject(CollectableObjectType::Money, CollectableObjectService::MONEY_BALE_ID,
                          carry->GetCountByCarryPointType(CarryPointType::Back), true, bales);
        for (const CollectableObject& bale : bales) ReturnShown(bale);
    }
    // Read after the bales are gone, so that only what is left at this point is taken.
    const int balance = ExchangeService::GetValue(CurrencyType::Coin, 0);
    if (balance != 0) ExchangeService::DoExchange(CurrencyType::Coin, -balance, ExchangeMethod::LimitZero);
    PropertyChanged.Invoke("Coin");
}

void DebugOptions::LevelUp() {
    LevelManager* levels = LevelManager::Instance();
    // When LevelUp answers false, ResetLevel runs in its place. MaxLevel is read after either
    // call, because the level to load depends on the outcome.
    if (!levels->LevelUp()) levels->ResetLevel();
    levels->LoadLevel(levels->MaxLevel.LevelId);
    PropertyChanged.Invoke("Level");
}

float DebugOptions::ChangeTimeScale(float delta) {
    // From 0.25 a step of -0.5 stops at 0, and the next step of +0.5 then gives 0.5, not 0.25.
    const float scale = std::max(0.0f, Time::TimeScale() + delta);
    Time::SetTimeScale(scale);
    PropertyChanged.Invoke("TimeScale");
    return scale;
}

// Tries each bale on the player's back and counts its worth as loose coins if that fails. With
// room for 4 of the 10, the answer is 4 and 6 * perBale coins are paid.
int DebugOptions::GiveBales() {
    CarryController* carry = PlayerCarry();
    const int perBale = ConfigurationService::Configurations().MoneyPerOneBale;
    int carried = 0;
    int loose = 0;
    for (int i = 0; i < CHEAT_BALES; ++i) {
        GameObject* shown = nullptr;
        // Asked again for each bale, since the ones already accepted use up the room.
        if (carry && !carry->CheckIsFull(CarryPointType::Back))
            shown = PoolingSystem::Instance()->Create(PoolType::Money, nullptr);
        if (shown) {
            // The bale starts at the player's position, so it does not travel in from wherever the
            // pool left it.
            shown->transform()->SetPosition(carry->transform()->Position());
            CollectableObject bale(CollectableObjectService::MONEY_BALE_ID, GMat{}, shown);
            if (carry->CarryObject(bale, CHEAT_CARRY_SECONDS)) {
                ++carried;
                continue;
            }
            // A refused bale goes back to the pool, otherwise its object would stay in the scene
            // with no owner.
            PoolingSystem::Instance()->Destroy(PoolType::Money, shown);
        }
        // Reached when there is no player, the back is full, the pool gave nothing or the carry
        // was refused.
        loose += perBale;
    }
    // One exchange covers all the loose coins, and none is made when every bale was carried.
    if (loose > 0) ExchangeService::DoExchange(CurrencyType::Coin, loose, ExchangeMethod::UnChecked);
    PropertyChanged.Invoke("Coin");
    return carried;
}

bool DebugOptions::GiveSupplyItem() {
    CarryController* carry = PlayerCarry();
    // Room is checked before the pool is asked, so a failed call here has nothing to give back.
    if (!carry || carry->CheckIsFull(CarryPointType::Hands)) return false;
    GameObject* shown = PoolingSystem::Instance()->Create(PoolType::SupplyTicket, nullptr);
    if (!shown) return false;
    shown->transform()->SetPosition(carry->transform()->Position());
    CollectableObject ticket(CollectableObjectService::SUPPLY_ID, GMat{}, shown);
    if (carry->CarryObject(ticket, CHEAT_CARRY_SECONDS)) return true;
    // The ticket was taken from the pool but not accepted, so it is returned before answering
    // false.
    PoolingSystem::Instance()->Destroy(PoolType::SupplyTicket, shown);
    return false;
}

void DebugOptions::DropAll() {
    CarryController* carry = PlayerCarry();
    if (!carry) return;
    // Items from all the groups are collected here first, and their shown objects go home once the
    // carry points are empty.
    std::vector<CollectableObject> dropped;
    for (CarryPointType group :
         {CarryPointType::Back, CarryPointType::Shoulders, CarryPointType::Elbows, CarryPointType::Hands,
          CarryPointType::RightShoulder, CarryPointType::RightElbow, CarryPointType::RightHand,
          CarryPointType::LeftShoulder, CarryPointType::LeftElbow, CarryPointType::LeftHand})
        if (CarryPoint* point = carry->GetCarryPoint(group, false)) point->RemoveAllCarriedObjects(dropped);
    for (const CollectableObject& item : dropped) ReturnShown(item);
    PropertyChanged.Invoke("Carry");
}

int DebugOptions::OpenAllExpansions() {
    if (!ExpendManager::IsAvailable()) return 0;
    ExpendManager* manager = ExpendManager::Instance();
    // The closed tiles are copied out first, so the loops below do not depend on the manager's
    // list while tiles open. Dead references and tiles already open are left out.
    std::vector<Expendable*> closed;
    for (const Ref<Expendable>& e : manager->GetAllCloseExpension())
        if (Expendable* tile = e.Get(); tile && !tile->isExpended) closed.push_back(tile);
    for (Expendable* tile : closed) {
        tile->SetState(true, false);
        // Set before the stations and the tile itself are told, so code they run sees the tile as
        // open.
        tile->isExpended = true;
        for (Interactable* station : tile->gameObject()->GetComponentsInChildren<Interactable>(true))
            station->OnExpend();
        tile->Expend();
    }
    // The manager hears of the tiles only after the loop above has opened them all, so handling
    // the first one does not meet others still waiting to be opened.
    for (Expendable* tile : closed) manager->Expend(tile);
    PropertyChanged.Invoke("Expansions");
    return static_cast<int>(closed.size());
}

void DebugOptions::CompleteTutorial() {
    TutorialManager* tutorial = TutorialManager::Instance();
    // Steps are completed before playing is switched off, and ActiveTutorialType is read after the
    // loop because completing steps may move it.
    for (TutorialType type : tutorial->StepTypes()) tutorial->TutorialComplete(type, true);
    tutorial->SetPlaying(tutorial->ActiveTutorialType, false);
    LevelManager::Instance()->LoadLevel(-1);
    PropertyChanged.Invoke("Tutorial");
}

}  // namespace tt
