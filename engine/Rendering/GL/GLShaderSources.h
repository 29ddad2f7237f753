#pragma once

// GLSL 3.30 sources of the window backend's programs.
namespace Engine::GL::ShaderSources {

// Meshes: per-instance model matrix and colours, the sun with a shadow map, up to 8 local lights,
// linear fog.
extern const char* const LitVertex;
extern const char* const LitFragment;
// Depth only, for the sun's shadow map.
extern const char* const DepthVertex;
extern const char* const DepthFragment;
// Pre-built world-space quads with vertex colours (trails, particles), blended.
extern const char* const ColouredVertex;
extern const char* const ColouredFragment;
// Interface quads: position, texture share and colour per vertex; untextured, tinted by an image,
// or tinted by a coverage mask (glyphs).
extern const char* const InterfaceVertex;
extern const char* const InterfaceFragment;
// Full-screen pass: copy, or a four-tap blur spread by "_offset" texels; grading for post-processing.
extern const char* const FullScreenVertex;
extern const char* const BlitFragment;
// The sky: a full-screen gradient by the height of each pixel's view direction.
extern const char* const SkyVertex;
extern const char* const SkyFragment;

}  // namespace Engine::GL::ShaderSources
