#pragma once

namespace Engine {
class RenderTexture;
}

namespace Engine::GL {

// Frame buffers behind render textures, the sun's shadow map and the post-processing buffer.
// Window backend only.
namespace RenderTargets {

// Makes the frame buffer of `texture` when it has none from backend `owner`; false when the
// driver refuses it.
bool Ensure(RenderTexture& texture, unsigned owner);
void Free(RenderTexture& texture);

struct ShadowMap {
    unsigned frameBuffer = 0, depth = 0;
    int size = 0;  // pixels per side
};
// (Re)makes the map when its size changes.
bool EnsureShadowMap(ShadowMap& map, int size);
void FreeShadowMap(ShadowMap& map);

struct ColourBuffer {
    unsigned frameBuffer = 0, colour = 0, depth = 0;
    int width = 0, height = 0;
};
bool EnsureColourBuffer(ColourBuffer& buffer, int width, int height);
void FreeColourBuffer(ColourBuffer& buffer);

}  // namespace RenderTargets
}  // namespace Engine::GL
