// Staff placement from the pools (real shopping staff data): one worker stands
// exactly at the parent, a group scatters within log2 of its size, and every
// placed worker is announced for the staff roster.
#include "ai/staff_spawn_point.h"

#include <cmath>
#include <vector>

#include "ai_fixture.h"

namespace tt::test {

// Two parents stand at different spots, one for owned staff and one for new staff, so a worker
// placed under the wrong one is noticed. The listener is attached before a test spawns anyone,
// since an announcement made earlier would be missed.
class StaffSpawnTest : public AiTest {
protected:
    StaffSpawnTest() {
        GameObject* go = GameObject::Create("StaffSpawnPoint");
        point = go->AddComponent<StaffSpawnPoint>();
        owned = GameObject::Create("Owned", go->transform())->transform();
        owned->SetPosition(Vec3(2.0f, 0.0f, 2.0f));
        fresh = GameObject::Create("New", go->transform())->transform();
        fresh->SetPosition(Vec3(-3.0f, 0.0f, 1.0f));
        point->ownedStaffsParent = owned;
        point->newStaffParent = fresh;
        // Ids are kept in arrival order, and a null controller is counted instead of failing here,
        // so the test body can check both after spawning.
        point->StaffSpawned.Subscribe([this](int id, ICharacterController* cc) {
            announced.push_back(id);
            if (!cc) ++withoutController;
        });
    }
    StaffSpawnPoint* point = nullptr;
    Transform* owned = nullptr;
    Transform* fresh = nullptr;
    std::vector<int> announced;
    int withoutController = 0;
};

TEST_F(StaffSpawnTest, WorkersScatterAroundTheirParentWithinLog2OfTheGroup) {
    struct Case {
        int count;
        bool isNew;
    };
    for (const Case c : {Case{1, false}, Case{3, true}, Case{2, false}}) {
        // Each case compares the whole list with its own ids, so entries from the previous case
        // must go first.
        announced.clear();
        std::vector<SpawnedStaffVariables> request;
        for (int i = 0; i < c.count; ++i) request.emplace_back(PoolType::ShoppingStaff, 100 + i);
        const auto placed = point->SpawnStaff(request, c.isNew);
        ASSERT_EQ(static_cast<int>(placed.size()), c.count);
        Transform* parent = c.isNew ? fresh : owned;
        // log2(1) is 0, which pins a lone worker to the parent itself. Two workers may stand up to
        // 1 away and three up to about 1.58.
        const float radius = std::log2(static_cast<float>(c.count));
        for (ICharacterController* cc : placed) {
            Transform* t = dynamic_cast<Component*>(cc)->transform();
            EXPECT_EQ(t->parent(), parent);
            // Measured relative to the parent, so the same limit works for both parents wherever
            // they stand.
            const Vec3 local = t->LocalPosition();
            EXPECT_FLOAT_EQ(local.y, 0.0f);
            EXPECT_LE(glm::length(Vec2(local.x, local.z)), radius + 1e-4f) << c.count;
            EXPECT_EQ(cc->GetCharacterValue<CharacterType>(CharacterDataType::CharacterType),
                      CharacterType::ShoppingStaff);
        }
        std::vector<int> ids;
        for (int i = 0; i < c.count; ++i) ids.push_back(100 + i);
        EXPECT_EQ(announced, ids);
        for (ICharacterController* cc : placed)
            PoolingSystem::Instance()->Destroy(PoolType::ShoppingStaff,
                                               dynamic_cast<Component*>(cc)->gameObject());
    }
    EXPECT_EQ(withoutController, 0);
}

}  // namespace tt::test
