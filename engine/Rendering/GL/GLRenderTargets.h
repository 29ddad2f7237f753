#pragma once

namespace Engine {
class RenderTexture;
}

namespace Engine::GL {

// Frame buffers behind render textures, the sun's shadow map, the post-processing buffer and the
// multisampled frame of the window.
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

// Several samples per pixel, resolved into a plain frame buffer when the drawing is done.
struct MultisampleBuffer {
    unsigned frameBuffer = 0, colour = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
};
bool EnsureMultisampleBuffer(MultisampleBuffer& buffer, int width, int height, int samples);
// Copies the averaged samples into `target` (0: the window).
void Resolve(const MultisampleBuffer& buffer, unsigned target);
void FreeMultisampleBuffer(MultisampleBuffer& buffer);
// Samples per pixel the driver allows for a multisampled buffer, at most `wanted`.
int SupportedSamples(int wanted);

}  // namespace RenderTargets
}  // namespace Engine::GL
