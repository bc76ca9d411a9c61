// Doors on the real character data: the player walking through swings the
// door open and it closes behind her; customers and staff do not move it.
#include "ai/door_controller.h"

#include <string>

#include "ai_fixture.h"
#include "engine/box_collider.h"
#include "engine/capsule_collider.h"
#include "engine/rigidbody.h"

namespace tt::test {

// Each case builds a walker away from the door, moves it to the origin where the trigger volume
// is, then moves it out again, comparing the hinge's rotation with the expected one at both stops.
// The walkers in the loop share the one door the constructor builds, so each case has to end with
// it closed for the next to start clean.
class DoorTest : public AiTest {
protected:
    DoorTest() {
        GameObject* go = GameObject::Create("Door");
        // Kept inactive until the fields below are set, so the controller first becomes active
        // with its hinge, angles and time in place.
        go->SetActive(false);
        auto* volume = go->AddComponent<BoxCollider>();
        volume->IsTrigger = true;
        volume->Size = Vec3(2.0f, 2.0f, 2.0f);
        hinge = GameObject::Create("Hinge", go->transform())->transform();
        door = go->AddComponent<DoorController>();
        door->rotationPoint = hinge;
        door->openEulerY = 90.0f;
        door->closedEulerY = 0.0f;
        door->animationTime = 0.3f;
        go->SetActive(true);
    }
    Parts MakeWalker(const CharacterData& data, const char* tag = "Untagged") {
        Parts p = Make(
            data,
            [&](GameObject* go) {
                go->AddComponent<Rigidbody>()->IsKinematic = true;
                go->AddComponent<CapsuleCollider>();
                go->SetTag(tag);
            },
            Vec3(10.0f, 0.0f, 0.0f));
        return p;
    }
    bool HingeAt(float eulerY) const {
        // A quaternion and its negation are the same rotation, hence the absolute value. The limit
        // of 0.9999 lets the hinge be about 1.6 degrees off.
        return std::abs(glm::dot(hinge->LocalRotation(), math::Euler(0.0f, eulerY, 0.0f))) > 0.9999f;
    }

    DoorController* door = nullptr;
    Transform* hinge = nullptr;
};

TEST_F(DoorTest, OnlyThePlayerSwingsTheDoor) {
    struct Case {
        const char* data;
        const char* tag;
        bool opens;
    };
    // CustomerNormalData appears twice with different tags and opposite results: the tag decides,
    // not the character data.
    for (const Case c :
         {Case{"SalesWomanData", "Player", true}, Case{"CustomerNormalData", "Customer", false},
          Case{"ShoppingStaffData", "Untagged", false}, Case{"CashierStaffData", "Untagged", false},
          Case{"CustomerNormalData", DoorController::MAIN_CHARACTER_TAG, true}}) {
        Parts walker = MakeWalker(RealData(c.data), c.tag);
        Seconds(0.1f);
        walker.go->transform()->SetPosition(Vec3(0.0f));
        // Longer than the 0.3 second animationTime, so the swing is over when the angle is read.
        Seconds(0.5f);
        EXPECT_EQ(HingeAt(90.0f), c.opens) << c.data << " tagged " << c.tag;
        EXPECT_EQ(door->IsOpen(), c.opens) << c.data;
        walker.go->transform()->SetPosition(Vec3(10.0f, 0.0f, 0.0f));
        Seconds(0.5f);
        EXPECT_TRUE(HingeAt(0.0f)) << c.data << ": closed again once out";
        Object::Destroy(walker.go);
        Frames(1);
    }
}

}  // namespace tt::test
