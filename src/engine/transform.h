// Transform: position, rotation and scale of a GameObject relative to its
// parent, and the ordered list of children (sibling order is draw and event
// order for UI). Every GameObject has exactly one, as its first component.
// World-space values are kept from one query to the next and worked out
// again only after this transform or one above it changed: a change marks the
// subtree below it stale (a stale transform's subtree is always stale too).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace tt {

class Transform : public Component {
public:
    const char* TypeName() const override { return "Transform"; }

    // Local space.
    const Vec3& LocalPosition() const { return localPosition; }
    const Quat& LocalRotation() const { return localRotation; }
    const Vec3& LocalScale() const { return localScale; }
    void SetLocalPosition(const Vec3& p) {
        localPosition = p;
        MarkStale();
    }
    void SetLocalRotation(const Quat& q) {
        localRotation = q;
        MarkStale();
    }
    void SetLocalScale(const Vec3& s) {
        localScale = s;
        MarkStale();
    }
    void SetLocalEulerAngles(const Vec3& deg) {
        localRotation = math::Euler(deg);
        MarkStale();
    }

    // World space.
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    Mat4 LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

    Vec3 Forward() const { return Rotation() * math::Forward(); }
    Vec3 Right() const { return Rotation() * math::Right(); }
    Vec3 Up() const { return Rotation() * math::Up(); }
    void LookAt(const Vec3& worldTarget, const Vec3& up = math::Up());
    void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

    // Moves on each time the world placement goes stale (this transform or
    // one above it changed, or it moved to another parent). A reader that
    // keeps something worked out from the placement reads the count, then
    // queries the placement (which refreshes it and every transform above):
    // from then on any change to them moves the count again.
    std::uint32_t ChangeCount() const { return changeCount; }

    // Hierarchy.
    Transform* parent() const { return parentTransform; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int i) const { return children[static_cast<size_t>(i)]; }
    const std::vector<Transform*>& Children() const { return children; }
    // Room for n children, for a parent that takes and gives back objects in
    // play (a carry point): parenting them then never grows the list.
    void ReserveChildren(std::size_t n) { children.reserve(n); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Transform* root();
    // Child by name path "A/B/C" below this transform.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;

private:
    friend class World;
    friend class GameObject;
    void DetachFromParent();
    void MarkStale();
    void Refresh() const;
    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
    // World values as of the last Refresh: a point p of this space is at
    // worldPosition + worldLinear * p.
    mutable glm::mat3 worldLinear{1.0f};
    mutable Vec3 worldPosition{0, 0, 0};
    mutable Quat worldRotation{1, 0, 0, 0};
    mutable Vec3 worldScale{1, 1, 1};
    mutable bool stale = true;
    std::uint32_t changeCount = 0;
};

}  // namespace tt
