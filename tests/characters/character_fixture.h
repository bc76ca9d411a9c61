// Builds characters the way a blueprint would: the object inactive while its
// parts are added, a skin child with an Animator, a path follower, walking,
// a skin controller and the character controller, then activated.
#pragma once
#include <concepts>

#include "characters/basic_animation_controller.h"
#include "characters/basic_character_controller.h"
#include "characters/basic_skin_controller.h"
#include "characters/upgradable_character_controller.h"
#include "characters/walk_move_controller.h"
#include "core/core_fixture.h"
#include "engine/animator.h"
#include "engine/path_follower.h"
#include "engine/resources.h"

namespace tt::test {

class CharacterTest : public CoreTest {
protected:
    CharacterTest() { Resources::ClearCache(); }
    ~CharacterTest() override { Resources::ClearCache(); }

    struct Parts {
        GameObject* go = nullptr;
        BasicCharacterController* cc = nullptr;
        WalkMoveController* walk = nullptr;
        PathFollower* follower = nullptr;
        Animator* animator = nullptr;
        GameObject* skin = nullptr;
    };

    // extra(go) adds brains, boosters ... before the object activates.
    template <class Controller = BasicCharacterController, class Extra>
    requires std::invocable<Extra&, GameObject*> Parts Make(const CharacterData& data, Extra&& extra,
                                                            const Vec3& at = Vec3(0.0f)) {
        Parts p;
        p.go = GameObject::Create("Character");
        p.go->SetActive(false);
        p.go->transform()->SetPosition(at);
        p.skin = GameObject::Create("Skin", p.go->transform());
        p.animator = p.skin->AddComponent<Animator>();
        p.skin->AddComponent<BasicAnimationController>();
        p.follower = p.go->AddComponent<PathFollower>();
        p.walk = p.go->AddComponent<WalkMoveController>();
        p.go->AddComponent<BasicSkinController>();
        extra(p.go);
        p.cc = p.go->AddComponent<Controller>();
        p.cc->SetCharacterData(&data);
        p.go->SetActive(true);
        return p;
    }
    template <class Controller = BasicCharacterController>
    Parts Make(const CharacterData& data, const Vec3& at = Vec3(0.0f)) {
        return Make<Controller>(
            data, [](GameObject*) {}, at);
    }
};

}  // namespace tt::test
