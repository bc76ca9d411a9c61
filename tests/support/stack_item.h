// MakeStackItemObject: a stackable carried item's object as the pooled
// blueprints build one - a JointStackNode on the root, a model, and the point
// 0.1 m up that the next node hangs from. Shared by the joint-stack tests and
// the carry benchmark.
#pragma once
#include "carry/joint_stack_node.h"
#include "engine/game_object.h"
#include "engine/mesh_renderer.h"
#include "engine/transform.h"

namespace tt::test {

inline GameObject* MakeStackItemObject(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    auto* node = go->AddComponent<JointStackNode>();
    GameObject* model = GameObject::Create("Model", go->transform());
    model->AddComponent<MeshRenderer>();
    GameObject* top = GameObject::Create("Top", go->transform());
    top->transform()->SetLocalPosition({0, 0.1f, 0});
    node->ObjectModel = model;
    node->InnerJointPoint = top->transform();
    go->SetActive(true);
    return go;
}

}  // namespace tt::test
