// Levelled skins, the special and character-level animation controllers, the
// custom-event pipe from a skin's Animator, and behavioural effects
// registering on their character by kind.
#include <string>

#include "character_fixture.h"
#include "characters/base_behavioral_effect.h"
#include "characters/carrier_animation_controller.h"
#include "characters/character_animation_controller.h"
#include "characters/leveled_skin_controller.h"
#include "characters/special_animation_controller.h"
#include "engine/blueprint.h"
#include "engine/instantiate.h"
#include "engine/procedural_pose.h"
#include "engine/rigidbody.h"

namespace tt {
namespace {

using test::CharacterTest;

// Gives the JSON of one skin: a node with an Animator and a BasicAnimationController, and a child
// "Bones" with a Rigidbody. The body starts with IsKinematic false, so a later check that it is
// true passes if something has switched it since.
std::string SkinNode(const char* name) {
    return std::string(R"({ "name": ")") + name +
           R"(", "components": [ { "type": "Animator" }, { "type": "BasicAnimationController" } ],
              "children": [ { "name": "Bones", "components": [ { "type": "Rigidbody", "IsKinematic": false } ] } ] })";
}

// A staff member with levelled skins Skin1..SkinN and a separate showroom skin.
GameObject* MakeLevelled(int level, int skinCount, bool showRoom, bool upgradable = true) {
    // The two lists take their commas differently. skins ends each node with a comma because the
    // ShowRoom node follows it in "children". refs puts the comma before a name from the second
    // one on because its list closes right after it. For skinCount 2, refs is "Skin1","Skin2"; for
    // 0 both stay empty and the text is still valid JSON.
    std::string skins, refs;
    for (int i = 1; i <= skinCount; ++i) {
        const std::string name = "Skin" + std::to_string(i);
        skins += SkinNode(name.c_str()) + ",";
        refs += (i > 1 ? ",\"" : "\"") + name + "\"";
    }
    // The level goes into the upgradable controller alone. With the basic controller the level
    // argument has no effect on the staff member that is built.
    const std::string controller =
        upgradable
            ? R"({ "type": "UpgradableCharacterController", "CharacterData": "Characters/SalesWomanData", "Level": )" +
                  std::to_string(level) + " }"
            : R"({ "type": "BasicCharacterController", "CharacterData": "Characters/SalesWomanData" })";
    // "Skins" and "ShowRoomSkin" refer to the children by name, so these names must match those
    // given to SkinNode. The ShowRoom child is built whatever showRoom says, which lets the tests
    // check that it stays hidden outside showroom mode.
    const std::string text = R"({ "name": "Staff", "components": [
        { "type": "LeveledSkinController", "IsShowRoom": )" +
                             std::string(showRoom ? "true" : "false") + R"(, "Skins": [)" + refs +
                             R"(], "ShowRoomSkin": "ShowRoom" },
        )" + controller + R"( ], "children": [ )" +
                             skins + SkinNode("ShowRoom") + "] }";
    Blueprint blueprint("", Json::parse(text));
    return Instantiate(blueprint);
}

TEST_F(CharacterTest, LevelledSkinFollowsTheLevelAndShowroomShowsOnlyItsOwn) {
    // Level n shows the n-th skin, held to the last one: level 5 with 3 skins gives Skin3.
    // Showroom mode wins over the level, so level 3 gives ShowRoom and not Skin3. Without levelled
    // skins, or with a controller that has no level, nothing is shown, not even ShowRoom.
    struct Case {
        int level, skins;
        bool showRoom, upgradable;
        const char* shown;  // null: none
    } cases[] = {{1, 3, false, true, "Skin1"},   {2, 3, false, true, "Skin2"}, {5, 3, false, true, "Skin3"},
                 {3, 3, true, true, "ShowRoom"}, {1, 0, false, true, nullptr}, {2, 3, false, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " skins " << c.skins << " showroom "
                                        << c.showRoom << " upgradable " << c.upgradable);
        GameObject* staff = MakeLevelled(c.level, c.skins, c.showRoom, c.upgradable);
        ASSERT_NE(staff, nullptr);
        auto* skins = staff->GetComponent<LeveledSkinController>();
        ASSERT_NE(skins, nullptr);
        GameObject* shown = skins->ActiveSkin();
        if (c.shown) {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->name(), c.shown);
        } else {
            EXPECT_EQ(shown, nullptr);
        }
        // Goes through the ShowRoom child as well as the levelled ones. When shown is null,
        // isShown is false for each child, so the same checks then demand that the whole set is
        // hidden.
        for (Transform* child : staff->transform()->Children()) {
            GameObject* skin = child->gameObject();
            const bool isShown = skin == shown;
            EXPECT_EQ(skin->activeSelf(), isShown) << skin->name();
            // The Animator has to be off on a hidden skin too, not just its object: the search for
            // the running skin, tested further down, looks at both.
            EXPECT_EQ(skin->GetComponent<Animator>()->enabled(), isShown) << skin->name();
            // Holds for shown and hidden skins alike. The argument true lets the search reach
            // bodies under inactive skins; the result is used without a null check, so it has to
            // find them.
            EXPECT_TRUE(skin->GetComponentInChildren<Rigidbody>(true)->IsKinematic) << skin->name();
        }
        auto* cc = staff->GetComponent<BasicCharacterController>();
        // The controller's model must follow the skin choice, down to null when no skin is shown.
        EXPECT_EQ(cc->CharacterModelTr(), shown ? shown->transform() : nullptr);
        // Destruction is completed by running a frame, so this staff member is gone before the
        // next case builds its own.
        Object::Destroy(staff);
        Frames(1);
    }
}

TEST_F(CharacterTest, LeavingShowroomModeShowsTheLevelledSkinAgain) {
    GameObject* staff = MakeLevelled(2, 3, true);
    auto* skins = staff->GetComponent<LeveledSkinController>();
    skins->SetIsShowRoom(false);
    // SetSkin makes the controller choose again under the new flag. The checks come after this
    // call, so the test does not promise that changing the flag by itself swaps the skin.
    staff->GetComponent<BasicCharacterController>()->SetSkin();
    ASSERT_NE(skins->ActiveSkin(), nullptr);
    EXPECT_EQ(skins->ActiveSkin()->name(), "Skin2");
    EXPECT_FALSE(staff->transform()->Find("ShowRoom")->gameObject()->activeSelf());
    // The index counts from 0 while levels and skin names count from 1: level 2 is index 1, which
    // is Skin2.
    EXPECT_EQ(skins->activeSkinIndex(), 1);
}

TEST_F(CharacterTest, SpecialAnimationOwnsItsBoolAndTimesItsClip) {
    GameObject* skin = GameObject::Create("Skin");
    auto* animator = skin->AddComponent<Animator>();
    // The length of 2 seconds is what the speed checks below are worked out from.
    animator->AddState({"Special", 2.0f, false, "Special"});
    animator->AddState({"Walk", 1.0f, true, "Walk"});
    auto* special = skin->AddComponent<SpecialAnimationController>();

    // Asking for 0.5 s on the 2 s clip sets the speed to 2 / 0.5 = 4, so that the clip ends in the
    // time given.
    special->ChangeAnimation(AnimationType::Special, 0.5f);
    EXPECT_TRUE(animator->GetBool("Special"));
    EXPECT_EQ(special->GetActiveAnimation(), AnimationType::Special);
    EXPECT_FLOAT_EQ(animator->speed(), 4.0f) << "a 2 s clip in 0.5 s";

    // Changing to another animation has to clear the bool of the one before as well as set its
    // own; otherwise both would be true at once.
    special->ChangeAnimation(AnimationType::Walk, 0);
    EXPECT_FALSE(animator->GetBool("Special"));
    EXPECT_TRUE(animator->GetBool("Walk"));

    // Puts the speed back to a known 1 first, so the last check shows what PlayAnimation does and
    // not what the calls above left behind. Stretching the 2 s clip over 3 s would give about
    // 0.67; the speed is expected to stay at 1.
    animator->SetSpeed(1.0f);
    special->PlayAnimation(AnimationType::Special, 3.0f);
    // PlayAnimation is checked by the state itself, with no frame run in between, so the Animator
    // must enter it within the call.
    EXPECT_TRUE(animator->IsInState("Special"));
    EXPECT_FLOAT_EQ(animator->speed(), 1.0f) << "longer than the clip: unchanged";
}

TEST_F(CharacterTest, CharacterFindsTheRunningSkinAndHearsItsEvents) {
    GameObject* character = GameObject::Create("Character");
    GameObject* first = GameObject::Create("First", character->transform());
    GameObject* second = GameObject::Create("Second", character->transform());
    for (GameObject* skin : {first, second}) {
        skin->AddComponent<Animator>();
        skin->AddComponent<BasicAnimationController>();
    }
    auto* animation = character->AddComponent<CharacterAnimationController>();
    // Both skins are running here, so this also settles the tie: the first child wins.
    ASSERT_EQ(animation->ActiveAnimationController(), first->GetComponent<BasicAnimationController>());
    first->SetActive(false);
    EXPECT_EQ(animation->ActiveAnimationController(), second->GetComponent<BasicAnimationController>());
    // A skin counts as running when its object is active and its Animator is enabled. Now First
    // fails on the object and Second on the Animator, so there is no controller to return and
    // callers must expect null.
    second->GetComponent<Animator>()->SetEnabled(false);
    EXPECT_EQ(animation->ActiveAnimationController(), nullptr);
    // No frame runs between these changes and the lookups, so the answer has to follow the skins'
    // present state and not one remembered from an earlier call.
    first->SetActive(true);
    IAnimationController* active = animation->ActiveAnimationController();
    ASSERT_EQ(active, first->GetComponent<BasicAnimationController>());

    std::vector<std::string> heard;
    // The id is what ends the subscription later, so it has to be kept. The callback refers to the
    // local list and must be gone before the list is.
    const auto id =
        active->SubscribeCustomEvent(character, [&heard](const std::string& s) { heard.push_back(s); });
    first->GetComponent<Animator>()->RaiseAnimationEvent("Drop");
    active->UnSubscribeCustomEvent(id);
    first->GetComponent<Animator>()->RaiseAnimationEvent("Ignored");
    // Comparing the whole list checks two things: "Drop" came through without a frame being run,
    // and "Ignored", raised after unsubscribing, did not.
    EXPECT_EQ(heard, std::vector<std::string>{"Drop"});
}

TEST_F(CharacterTest, PlayerSkinIsPosedByItsLimbNames) {
    GameObject* player = Instantiate(Resources::Load<Blueprint>("Pool/Characters/SalesWoman"));
    ASSERT_NE(player, nullptr);
    GameObject* model = player->transform()->Find("Model")->gameObject();
    EXPECT_NE(model->GetComponent<ProceduralPose>(), nullptr) << "named limbs get a pose by themselves";
    // ... so carrying has layers to raise.
    model->GetComponent<CarrierAnimationController>()->ChangeArmsState(CarryPointType::Hands, true);
    // No frame is run after ChangeArmsState, so the weight must be up by the time that call
    // returns.
    const Animator* animator = model->GetComponent<Animator>();
    EXPECT_GT(animator->GetLayerWeight(animator->GetLayerIndex("Arms")), 0.95f);
    // Has the same two components as a skin but no limb children, so it is the missing limbs that
    // keep the pose away.
    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<Animator>();
    plain->AddComponent<BasicAnimationController>();
    EXPECT_EQ(plain->GetComponent<ProceduralPose>(), nullptr) << "a skin without limbs is left alone";
}

// An effect of a chosen kind, as concrete effects will be.
class ProbeEffect : public BaseBehavioralEffect {
public:
    // EffectType reads this when asked, so a kind other than Slow has to be set before the effect
    // registers.
    BehavioralEffectType Kind = BehavioralEffectType::Slow;
    bool Do() override { return true; }
    BehavioralEffectType EffectType() const override { return Kind; }
};

TEST_F(CharacterTest, BehaviouralEffectsRegisterByKindWhileEnabled) {
    CharacterData data;
    Parts p = Make(data);
    auto* slow = p.go->AddComponent<ProbeEffect>();
    auto* secondSlow = p.go->AddComponent<ProbeEffect>();
    auto* stun = p.go->AddComponent<ProbeEffect>();
    // An added effect is enabled at once, with the default kind Slow. Switching it off, changing
    // the kind and switching it on again makes it register as Stun.
    stun->SetEnabled(false);
    stun->Kind = BehavioralEffectType::Stun;
    stun->SetEnabled(true);

    EXPECT_EQ(p.cc->GetBehavioralEffect(BehavioralEffectType::Slow), slow) << "the first of a kind stays";
    // Being enabled is not enough to be registered: the place for Slow is taken, so the second one
    // is turned away and the first is not replaced.
    EXPECT_FALSE(secondSlow->IsRegistered());
    EXPECT_EQ(p.cc->GetBehavioralEffect(BehavioralEffectType::Stun), stun);
    EXPECT_FALSE(p.cc->HasBehavioralEffect(BehavioralEffectType::Fear));

    // An effect that holds no entry must not clear the one of its kind when it is disabled, or the
    // first Slow would be lost here.
    secondSlow->SetEnabled(false);
    EXPECT_EQ(p.cc->GetBehavioralEffect(BehavioralEffectType::Slow), slow) << "not its entry";
    slow->SetEnabled(false);
    EXPECT_FALSE(p.cc->HasBehavioralEffect(BehavioralEffectType::Slow));
    // Enabling is another attempt to register. It succeeds now because disabling the first effect
    // has freed the place.
    secondSlow->SetEnabled(true);
    EXPECT_EQ(p.cc->GetBehavioralEffect(BehavioralEffectType::Slow), secondSlow);
    // Destroying an effect that is still enabled must remove its entry too, or the character would
    // keep a pointer to a dead component.
    Object::Destroy(stun);
    Frames(1);
    EXPECT_FALSE(p.cc->HasBehavioralEffect(BehavioralEffectType::Stun));
}

}  // namespace
}  // namespace tt
