#include "characters/joystick_brain.h"

#include <algorithm>

#include "carry/carry_controller.h"
#include "carry/carry_point.h"
#include "carry/collectable_object_service.h"
#include "characters/icharacter_controller.h"
#include "characters/imove_input_source.h"
#include "core/configuration_service.h"
#include "core/pooling_system.h"
#include "economy/exchange_service.h"
#include "interactables/fill_bar_controller.h"
#include "interactables/interactable.h"
#include "interactables/interaction_manager.h"
#include "presentation/mat_service.h"
#include "ui/joystick.h"
#include "ui/panel_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(JoystickBrain)

namespace {
constexpr int MONEY_ID = 2;
constexpr int SUPPLY_ID = 0;

template <class T>
bool Holds(const std::vector<Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<T>& r) { return r.Get() == item; });
}
template <class T>
void Erase(std::vector<Ref<T>>& list, const T* item) {
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Get() == item; });
}
}  // namespace

void JoystickBrain::Initialize(ICharacterController* cc) {
    fillBar = GetComponent<FillBarController>();
    controller = cc;
    if (cc) {
        cc->SetSpeed(cc->GetCharacterValue<float>(CharacterDataType::MoveSpeed));
        type = cc->GetCharacterValue<CharacterType>(CharacterDataType::CharacterType);
    }
    InteractionManager::Instance()->AddInteractor(this);
    registered = true;
    inRange.reserve(32);
    leaving.reserve(32);
}

void JoystickBrain::Start() {
    if (!joystick) joystick = PanelManager::Instance()->GetJoystickFromGamePlayPanel();
}

void JoystickBrain::OnDisable() {
    if (registered && InteractionManager::IsAvailable())
        InteractionManager::Instance()->RemoveInteractor(this);
    registered = false;
    carry.Reset();
    isLoaded = false;
}

CarryController* JoystickBrain::carryController() {
    if (!carry && isActiveAndEnabled()) carry = GetComponent<CarryController>();
    return carry.Get();
}

void JoystickBrain::SetJoystick(Joystick* j) {
    joystick = j;
}

void JoystickBrain::SetMoveInputSource(IMoveInputSource* source) {
    moveSource = source;
}

Vec2 JoystickBrain::JoystickDirection() const {
    return joystick ? joystick->Direction() : Vec2(0.0f);
}

Vec2 JoystickBrain::MoveDirection() {
    const Vec2 stick = JoystickDirection();
    if (glm::dot(stick, stick) > 0.0f) return stick;
    IMoveInputSource* source = moveSource.Get();
    return source ? source->MoveInput() : stick;
}

void JoystickBrain::Do() {
    if (!isLoaded && carryController()) LoadStartingBalances();
    ICharacterController* cc = controller.Get();
    if (!cc) return;
    cc->MoveWithDirection(MoveDirection());

    InteractionManager* manager = InteractionManager::Instance();
    manager->GetAllInteractablesInRangeInto(transform(), inRange);
    if (inRange.empty()) {
        manager->CloseAllInteractionCapacityText();
    } else {
        for (Interactable* s : inRange) s->ShowCapacity();
    }
    ArrangeInteractions();
}

void JoystickBrain::ArrangeInteractions() {
    InteractionManager::Instance()->GetAllAvailableInteractablesInRangeInto(transform(), inRange);
    for (Interactable* s : inRange)
        if (!Holds(activeInteractables, s)) Interact(s);

    leaving.clear();
    for (auto& s : activeInteractables)
        if (s && std::find(inRange.begin(), inRange.end(), s.Get()) == inRange.end())
            leaving.push_back(s.Get());
    if (FillBarController* bar = fillBar.Get())
        for (Interactable* s : leaving) bar->Hide(s);
    // The station ends the interaction and calls back EndInteraction, which forgets it.
    for (Interactable* s : leaving) s->EndInteraction(this, false, {});
}

void JoystickBrain::Interact(Interactable* station) {
    if (!station || Holds(interactableList, station) || !station->LoadInteraction(this)) return;
    activeInteractables.emplace_back(station);
    interactableList.emplace_back(station);
    float seconds =
        controller ? controller->GetCharacterValue<float>(CharacterDataType::TransportTime) : 0.0f;
    Load(station, seconds, station->GetIcon());
}

namespace {
// The completion names only the two parties, so it stays in Func's inline buffer;
// the fill bar's callback builds it when the bar is full instead of carrying it.
Action CompletionOf(Ref<JoystickBrain> self, Ref<Interactable> target) {
    return [self, target] {
        if (self && target) target->EndInteraction(self.Get(), true, {});
    };
}
}  // namespace

void JoystickBrain::Load(Interactable* station, float seconds, std::string_view icon) {
    Ref<JoystickBrain> self = this;
    Ref<Interactable> target = station;
    FillBarController* bar = fillBar.Get();
    if (!bar || !station->showFillBar()) {
        station->StartInteraction(this, CompletionOf(self, target));
        return;
    }
    bar->Show(seconds, icon, station, [self, target] {
        if (self && target) target->StartInteraction(self.Get(), CompletionOf(self, target));
    });
}

void JoystickBrain::EndInteraction(Interactable* station) {
    Erase(interactableList, station);
    Erase(activeInteractables, station);
    if (FillBarController* bar = fillBar.Get()) bar->Hide(station);
}

bool JoystickBrain::CheckInRange(Interactable* station) {
    return InteractionManager::CheckInRange(transform(), station, true);
}

// The saved balances come back as what the player carries. The balance stays
// the truth: only as many bales (or supplies) as the body holds are carried,
// and whatever does not fit stays in the balance as loose coin, so restarting,
// taking the stairs or switching her off and on never changes it.
void JoystickBrain::LoadStartingBalances() {
    CarryController* cc = carryController();
    // Read before the drop: a body switched off and on still holds its records,
    // and every record dropped takes its value out of the balance.
    const int coins = ExchangeService::GetValue(CurrencyType::Coin, 0);
    const int supply = ExchangeService::GetValue(CurrencyType::Supply, 0);
    // The body is complete by the first tick: collect its carry points afresh.
    cc->Initialize();
    cc->DropAllCarriedObjects();
    RestoreBalance(CurrencyType::Coin, coins);
    RestoreBalance(CurrencyType::Supply, supply);
    const int perBale = std::max(1, ConfigurationService::Configurations().MoneyPerOneBale);
    CarryFromBalance(CurrencyType::Coin, MONEY_ID, perBale);
    CarryFromBalance(CurrencyType::Supply, SUPPLY_ID, 1);
    isLoaded = true;
}

// Through an exchange, so the HUD that heard the drop hears the way back too.
void JoystickBrain::RestoreBalance(CurrencyType currency, int value) {
    const int change = value - ExchangeService::GetValue(currency, 0);
    if (change != 0) ExchangeService::DoExchange(currency, change, ExchangeMethod::UnChecked);
}

int JoystickBrain::CarryFromBalance(CurrencyType currency, int collectableId, int unitValue) {
    CarryController* cc = carryController();
    const CollectableObjectData* data = CollectableObjectService::GetCollectableObjectData(collectableId);
    const GMat* look = MatService::GetMat(MatColorGroup::UNDEFINED, MatType::Normal);
    if (!data || !look) return 0;
    const int balance = ExchangeService::GetValue(currency, 0);
    CarryPoint* point = cc->GetCarryPoint(data->CarryPointsType, true);
    if (!point || balance < unitValue) return 0;
    const int room = std::max(0, point->capacity() - cc->GetCountByCarryPointType(data->CarryPointsType));
    const int count = std::min(balance / unitValue, room);
    // Each carried item adds its value back through its carry point.
    ExchangeService::SetValue(currency, balance - count * unitValue);
    int carried = 0;
    for (int i = 0; i < count; ++i) {
        GameObject* go = PoolingSystem::Instance()->Create(data->CarryType, cc->transform());
        if (!go) break;
        if (!cc->CarryObject(CollectableObject(collectableId, *look, go), 0.001f)) {
            PoolingSystem::Instance()->Destroy(data->CarryType, go);
            break;
        }
        ++carried;
    }
    // Whatever could not be carried goes back to the balance as loose coin.
    if (carried < count)
        ExchangeService::DoExchange(currency, (count - carried) * unitValue, ExchangeMethod::UnChecked);
    return carried;
}

}  // namespace tt
