// The geometry of every MeshKind: primitives and the store's props, built
// from MeshBuilder parts. Sizes and pivots are listed with MeshKind
// (engine/mesh_renderer.h). Called once per kind when the mesh cache first
// needs it; no GL here. Kinds with round parts also come in a lower detail
// (fewer sides and rings, the same size and colours) for what is drawn small.
#pragma once
#include "engine/mesh_renderer.h"
#include "render/mesh_builder.h"

namespace tt::render {

enum class MeshDetail { Full, Low };

// Low for a kind without a lower detail builds the full mesh.
MeshData BuildMesh(MeshKind kind, MeshDetail detail = MeshDetail::Full);
bool HasLowDetail(MeshKind kind);

}  // namespace tt::render
