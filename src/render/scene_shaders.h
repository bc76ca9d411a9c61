// GLSL ES 3.00 sources of the scene passes (shared by desktop GL ES 3 and
// WebGL 2). Attribute locations are fixed here and in MeshCache: 0 position,
// 1 normal, 2 vertex colour, 3-6 model matrix columns, 7 instance tint,
// 8 instance material. Loaded by SceneRenderer::Init.
#pragma once

namespace tt::render::shaders {

extern const char* const SCENE_VERTEX;
extern const char* const SCENE_FRAGMENT;
extern const char* const SHADOW_VERTEX;
extern const char* const SHADOW_FRAGMENT;

}  // namespace tt::render::shaders
