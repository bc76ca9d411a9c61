/*
 * Answers a character's data queries and passes its orders on to sibling components. Values start
 * from the data asset or the defaults and are boosted on each query, so callers get current
 * numbers. Movement orders go to the movement controller, and each fixed step hands control to the
 * brain. Most orders quietly do nothing when the sibling they need is absent.
 */
#include "characters/basic_character_controller.h"

#include "carry/carry_controller.h"
#include "characters/ibrain_controller.h"
#include "characters/imovement_controller.h"
#include "characters/iskin_controller.h"
#include "core/configuration_service.h"
#include "engine/log.h"
#include "engine/reflector.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "frenzy/character_booster.h"

namespace tt {

TT_REGISTER_COMPONENT(BasicCharacterController)

namespace {

// One shared instance that lives until the program ends, so controllers can keep a plain pointer
// to it.
const CharacterData& Defaults() {
    static const CharacterData defaults;
    return defaults;
}

}  // namespace

void BasicCharacterController::Reflect(Reflector& r) {
    r.Field("IsActive", isActive);
    r.Field("CharacterData", characterDataPath);
}

void BasicCharacterController::Awake() {
    // Data given through SetCharacterData before this point wins over the authored path. A failed
    // load leaves the pointer null, and Data() then settles on the defaults.
    if (characterData || characterDataPath.empty()) return;
    characterData = Resources::Load<CharacterData>(characterDataPath);
}

const CharacterData& BasicCharacterController::Data() {
    if (characterData) return *characterData;
    if (characterDataPath.empty()) Log::Error("{}: no CharacterData set on {}", TypeName(), name());
    // Log once per controller: the defaults keep the character playable.
    characterData = &Defaults();
    return *characterData;
}

// Only float values are boosted; other kinds return as authored. Enemy boosts apply in list order
// to non-zero teams, then the character's own booster. Order matters: a base of 2 with Multiply
// 1.5 and Addition 1 gives 4, and a following block with Multiply 2 and Addition 0 gives 8.
CharacterValue BasicCharacterController::GetCharacterValueRaw(CharacterDataType type) {
    const CharacterData& data = Data();
    CharacterValue value = data.GetData(type);
    float* f = std::get_if<float>(&value);
    if (!f) return value;
    float x = *f;
    if (data.TeamID != 0)
        for (const TypedBoostBlock& b : ConfigurationService::Configurations().EnemyBoosts)
            if (b.DataType == type) x = x * b.Boost.Multiply + b.Boost.Addition;
    if (CharacterBooster* boost = GetCharacterBooster()) x = boost->ApplyBoost(type, x);
    return x;
}

// The cached model counts only while it is active in the hierarchy; otherwise the shown skin is
// looked up again. Callers must handle null, which is returned while no skin is active.
Transform* BasicCharacterController::CharacterModelTr() {
    Transform* cached = characterModelTr.Get();
    if (cached && cached->gameObject()->activeInHierarchy()) return cached;
    characterModelTr = nullptr;
    if (ISkinController* s = SkinController()) {
        GameObject* shown = s->ActiveSkin();
        // Skins activate after their character does, so the choice made in OnEnable may have found none.
        if (!shown || !shown->activeInHierarchy()) {
            s->SetSkin(this);
            shown = s->ActiveSkin();
        }
        if (shown && shown->activeInHierarchy()) characterModelTr = shown->transform();
    }
    return characterModelTr.Get();
}

void BasicCharacterController::Move(const Vec3& destination, Action callback) {
    // Read again for every order, so a boost gained or lost since the last one takes effect here.
    SetSpeed(GetCharacterValue<float>(CharacterDataType::MoveSpeed));
    if (IMovementController* m = MovementController()) m->Move(destination, this, std::move(callback));
}

void BasicCharacterController::MoveWithDirection(const Vec2& direction) {
    // The squared length is compared, so input shorter than 0.00001 counts as no input and stops
    // the character.
    if (glm::dot(direction, direction) < 1e-10f) {
        Stop();
        return;
    }
    if (IMovementController* m = MovementController()) m->MoveWithDirection(direction, this);
}

void BasicCharacterController::LookTargetObject(const Vec3& targetPos) {
    Transform* model = CharacterModelTr();
    if (!model) return;
    const Vec3 from = model->Position();
    // Taking the model's own height keeps it upright: from (0, 1, 0), a target at (3, 5, 4) is
    // faced as (3, 1, 4).
    const Vec3 flat(targetPos.x, from.y, targetPos.z);
    if (math::SqrDistance(flat, from) < 1e-10f) return;  // no direction to face
    model->LookAt(flat);
}

void BasicCharacterController::Stop() {
    if (IMovementController* m = MovementController()) m->Stop();
}

void BasicCharacterController::SetSpeed(float newSpeed) {
    IMovementController* m = MovementController();
    if (!m) return;
    m->SetSpeed(newSpeed);
    m->SetMovementSetting(GetCharacterValue<float>(CharacterDataType::StoppingDistance));
}

bool BasicCharacterController::AddBehavioralEffect(IBehavioralEffect* effect) {
    if (!effect) return false;
    const int index = static_cast<int>(effect->EffectType());
    // Kinds index the array directly, which has one entry more than the highest kind; entry 0
    // stays unused.
    if (index < 1 || index > BEHAVIORAL_EFFECT_TYPE_MAX) {
        Log::Error("BasicCharacterController: behavioural effect kind {} is unknown", index);
        return false;
    }
    Ref<IBehavioralEffect>& slot = behavioralEffects[static_cast<std::size_t>(index)];
    if (slot) return false;
    slot = effect;
    return true;
}

// Clears the entry whoever holds it, so callers check ownership first, as
// BaseBehavioralEffect::OnDisable does.
void BasicCharacterController::RemoveBehavioralEffect(BehavioralEffectType type) {
    const int index = static_cast<int>(type);
    if (index >= 1 && index <= BEHAVIORAL_EFFECT_TYPE_MAX)
        behavioralEffects[static_cast<std::size_t>(index)] = nullptr;
}

IBehavioralEffect* BasicCharacterController::GetBehavioralEffect(BehavioralEffectType type) const {
    const int index = static_cast<int>(type);
    if (index < 1 || index > BEHAVIORAL_EFFECT_TYPE_MAX) return nullptr;
    return behavioralEffects[static_cast<std::size_t>(index)].Get();
}

void BasicCharacterController::SetSkin() {
    if (ISkinController* s = SkinController()) s->SetSkin(this);
    // Forces the next CharacterModelTr call to resolve the model from the skin just chosen.
    characterModelTr = nullptr;
}

float BasicCharacterController::GetSpeed() {
    IMovementController* m = MovementController();
    return m ? m->GetSpeed() : 0.0f;
}

bool BasicCharacterController::IsCharacterWalking() {
    IMovementController* m = MovementController();
    return m && m->IsCharacterWalking();
}

// A failed lookup is repeated on the next call, so a brain attached later is still found. The
// movement, skin and carry getters work the same way.
IBrainController* BasicCharacterController::BrainControler() {
    if (!brain) brain = GetComponent<IBrainController>();
    return brain.Get();
}

IMovementController* BasicCharacterController::MovementController() {
    if (!movement) movement = GetComponent<IMovementController>();
    return movement.Get();
}

ISkinController* BasicCharacterController::SkinController() {
    if (!skin) skin = GetComponent<ISkinController>();
    return skin.Get();
}

CharacterBooster* BasicCharacterController::GetCharacterBooster() {
    // The flag also remembers a failed search, sparing characters without a booster a lookup on
    // every value query. A booster attached after the first call is therefore not noticed while
    // the flag stays set.
    if (!IsCharacterBoosterChecked) {
        IsCharacterBoosterChecked = true;
        booster = GetComponent<CharacterBooster>();
    }
    return booster.Get();
}

void BasicCharacterController::OnEnable() {
    // Runs on every enabling, so Initialize has to tolerate being called repeatedly on the same
    // brain.
    if (IBrainController* b = BrainControler()) b->Initialize(this);
    if (ISkinController* s = SkinController()) s->SetSkin(this);
    characterModelTr = nullptr;
    // The carry controller collects its points on first use: the body's
    // children are not active yet while this runs.
}

CarryController* BasicCharacterController::GetCarryController() {
    if (!carryController) carryController = GetComponent<CarryController>();
    return carryController.Get();
}

void BasicCharacterController::OnDisable() {
    // Boosts do not outlast the enabled period.
    if (CharacterBooster* b = GetCharacterBooster()) b->ResetAllBoosts();
}

void BasicCharacterController::FixedUpdate() {
    // Gates the brain alone; direct orders such as Move still go through while the flag is false.
    if (!isActive) return;
    if (IBrainController* b = BrainControler()) b->Do();
}

}  // namespace tt
