// The geometry of every MeshKind: primitives and the store's props, built
// from MeshBuilder parts. Sizes and pivots are listed with MeshKind
// (engine/mesh_renderer.h). Called once per kind when the mesh cache first
// needs it; no GL here.
#pragma once
#include "engine/mesh_renderer.h"
#include "render/mesh_builder.h"

namespace tt::render {

MeshData BuildMesh(MeshKind kind);

}  // namespace tt::render
