/*
 * Treats the local values as the source and derives world values from them on demand. Setters
 * write local fields and call MarkStale; the world getters call Refresh, which recomputes from the
 * topmost stale ancestor down. World setters convert through the parent into local space first.
 * SetParent combines these: it reads the world pose, relinks the child lists, then writes the pose
 * back if asked.
 */
#include "engine/transform.h"

#include <algorithm>

#include "engine/game_object.h"

namespace tt {

// Multiplies local matrices up the parent chain on each call, without using the cached world
// values.
Mat4 Transform::LocalToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                 glm::scale(Mat4(1.0f), localScale);
    return parentTransform ? parentTransform->LocalToWorldMatrix() * local : local;
}

// Several changes with no query between them move changeCount once, since only Refresh clears the
// flag.
void Transform::MarkStale() {
    if (stale) return;  // its subtree is stale already
    stale = true;
    ++changeCount;
    for (Transform* c : children) c->MarkStale();
}

void Transform::Refresh() const {
    if (!stale) return;
    glm::mat3 linear = glm::mat3_cast(localRotation);
    linear[0] *= localScale.x;
    linear[1] *= localScale.y;
    linear[2] *= localScale.z;
    if (const Transform* p = parentTransform) {
        // The parent goes first, so a fresh transform has only fresh ancestors; MarkStale's early
        // return depends on that.
        p->Refresh();
        worldLinear = p->worldLinear * linear;
        worldPosition = p->worldPosition + p->worldLinear * localPosition;
        worldRotation = p->worldRotation * localRotation;
        // A per-axis product that ignores rotation between levels; worldLinear holds the full
        // combination, including skew.
        worldScale = p->worldScale * localScale;
    } else {
        worldLinear = linear;
        worldPosition = localPosition;
        worldRotation = localRotation;
        worldScale = localScale;
    }
    stale = false;
}

Vec3 Transform::Position() const {
    Refresh();
    return worldPosition;
}

Quat Transform::Rotation() const {
    Refresh();
    return worldRotation;
}

Vec3 Transform::LossyScale() const {
    Refresh();
    return worldScale;
}

void Transform::SetPosition(const Vec3& p) {
    // With a root parent at x = 10, scale 2 and no rotation, p.x = 16 is stored as (16 - 10) / 2 =
    // 3.
    localPosition = parentTransform ? parentTransform->InverseTransformPoint(p) : p;
    MarkStale();
}

void Transform::SetRotation(const Quat& q) {
    localRotation = parentTransform ? glm::normalize(glm::inverse(parentTransform->Rotation()) * q) : q;
    MarkStale();
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    Refresh();
    return worldPosition + worldLinear * local;
}

// The recursion undoes the topmost transform first. An axis with zero scale yields 0 instead of a
// division by zero.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    Vec3 inParent = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
    Vec3 d = glm::inverse(localRotation) * (inParent - localPosition);
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(d.x, localScale.x), safeDiv(d.y, localScale.y), safeDiv(d.z, localScale.z)};
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
    Vec3 dir = worldTarget - Position();
    if (glm::length(dir) < math::EPSILON) return;
    SetRotation(math::LookRotation(dir, up));
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == other) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (!parentTransform) return;
    auto& sib = parentTransform->children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parentTransform = nullptr;
    MarkStale();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    GameObject* go = gameObject();
    // The world pose must be read while the old parent is still linked; detaching changes what
    // these getters return.
    Vec3 pos = Position();
    Quat rot = Rotation();
    Vec3 scale = LossyScale();
    // A root that joins a hierarchy takes the scene of its new root.
    int oldScene = go->Scene();
    DetachFromParent();
    if (newParent) {
        parentTransform = newParent;
        newParent->children.push_back(this);
        // A former root needs this call, because DetachFromParent returns early without marking
        // it.
        MarkStale();
    } else {
        go->sceneId = oldScene;
    }
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vec3 ps = parentTransform ? parentTransform->LossyScale() : Vec3(1.0f);
        // A zero parent axis cannot be divided out, so the old world scale becomes the local one;
        // otherwise world 2 under parent 4 gives 0.5.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
        MarkStale();
    }
    bool parentActive = parentTransform ? parentTransform->gameObject()->activeInHierarchy() : true;
    bool shouldBeActive = parentActive && go->activeSelf();
    if (shouldBeActive != go->activeInHierarchy()) go->PropagateActive(shouldBeActive);
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform) return 0;
    auto& sib = parentTransform->children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parentTransform) return;
    auto& sib = parentTransform->children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The size is taken after the removal: among 3 siblings, index 5 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(1u << 30));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return t;
}

// Follows only the first child matching each name and never backs up to a same-named sibling. An
// empty path returns this transform, and a single trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

}  // namespace tt
