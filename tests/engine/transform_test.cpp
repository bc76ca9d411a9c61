// World values are kept between queries: every way a transform or one above
// it can change must bring its children's world values up to date, and the
// kept answer must agree with the full matrix chain.
#include "engine/transform.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/game_object.h"
#include "harness.h"

namespace tt::test {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The world point as the full matrix chain puts it, computed afresh.
Vec3 ByMatrix(const Transform* t, const Vec3& local = Vec3(0.0f)) {
    // The w of 1 lets the translation part of the matrix act on the point; with 0 it would be
    // treated as a direction.
    return Vec3(t->LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, ChildrenFollowEveryChangeAboveThem) {
    struct Case {
        const char* name;
        // The leaf is not passed in, so whatever happens to its world values comes from the
        // objects above it.
        std::function<void(Transform* root, Transform* mid, Transform* other)> change;
    };
    const Case cases[] = {
        {"root moved",
         [](Transform* r, Transform*, Transform*) {
             r->SetPosition({3, 0, -2});
         }},
        {"root moved locally",
         [](Transform* r, Transform*, Transform*) {
             r->SetLocalPosition({-1, 2, 5});
         }},
        {"root turned",
         [](Transform* r, Transform*, Transform*) {
             r->SetLocalEulerAngles({0, 90, 0});
         }},
        {"root turned in world",
         [](Transform* r, Transform*, Transform*) {
             r->SetRotation(math::Euler({30, 0, 0}));
         }},
        {"root scaled unevenly",
         [](Transform* r, Transform*, Transform*) {
             // Traced for the leaf: 0.5 times the middle's 1.5 plus its offset gives (0.75, 1, 2)
             // in root space, and this scale makes it (1.5, 1, 1) before the root's turn and
             // position are applied.
             r->SetLocalScale({2, 1, 0.5f});
         }},
        {"middle moved",
         [](Transform*, Transform* m, Transform*) {
             m->SetLocalPosition({0, 4, 0});
         }},
        {"middle moved to another parent",
         [](Transform*, Transform* m, Transform* o) { m->SetParent(o, false); }},
        {"middle moved keeping its place",
         [](Transform*, Transform* m, Transform* o) { m->SetParent(o, true); }},
        {"middle made a root", [](Transform*, Transform* m, Transform*) { m->SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = GameObject::Create("Root");
        GameObject* mid = GameObject::Create("Mid", root->transform());
        GameObject* leaf = GameObject::Create("Leaf", mid->transform());
        GameObject* other = GameObject::Create("Other");
        root->transform()->SetLocalPosition({1, 0, 1});
        root->transform()->SetLocalEulerAngles({0, 45, 0});
        mid->transform()->SetLocalPosition({0, 1, 2});
        mid->transform()->SetLocalScale({1.5f, 1, 1});
        leaf->transform()->SetLocalPosition({0.5f, 0, 0});
        other->transform()->SetLocalPosition({-4, 0, 7});
        other->transform()->SetLocalEulerAngles({0, -30, 10});
        // Read first, so the kept values are there to go stale.
        (void)leaf->transform()->Position();
        (void)leaf->transform()->Rotation();
        // For the reparenting cases the checks below ask for agreement with the current chain, not
        // for a particular place, so both values of SetParent's flag go through the same
        // expectations.
        c.change(root->transform(), mid->transform(), other->transform());
        ExpectNear(leaf->transform()->Position(), ByMatrix(leaf->transform()));
        // A point away from the origin also brings in the leaf's own axes and the scale above it,
        // which Position alone would not show.
        ExpectNear(leaf->transform()->TransformPoint({1, 2, 3}), ByMatrix(leaf->transform(), {1, 2, 3}));
        const Quat q = leaf->transform()->Rotation();
        // Rotations multiply from the outermost inwards. When the middle has become a root there
        // is no parent to ask, so the identity, written w first, takes its place.
        const Quat expected =
            (mid->transform()->parent() ? mid->transform()->parent()->Rotation() : Quat(1, 0, 0, 0)) *
            mid->transform()->LocalRotation() * leaf->transform()->LocalRotation();
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped. The tolerance lets through a difference of about 1.6 degrees.
        EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace tt::test
