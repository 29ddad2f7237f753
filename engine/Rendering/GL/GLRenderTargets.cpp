/*
 * Makes, reuses and frees the off-screen frame buffers with their colour and depth storage. Each
 * Ensure function returns early when the existing buffer still fits, by owner for a render texture
 * and by size for the rest, and otherwise builds one and ends in Complete. A build leaves frame
 * buffer 0 bound and an early return leaves the binding alone, so callers bind their target
 * themselves afterwards. The Free functions empty the struct as well, so calling them twice does
 * no harm. All of it needs a current GL context.
 */
#include "engine/Rendering/GL/GLRenderTargets.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Rendering/RenderTexture.h"

namespace Engine::GL::RenderTargets {

namespace {
// Leaves the new texture bound. The null data reserves storage with undefined contents, so it has
// to be cleared or fully drawn before it is read. The half-float format can hold values above 1,
// which the 8-bit one clamps.
unsigned MakeColourTexture(int width, int height, bool half) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, half ? GL_RGBA16F : GL_RGBA8, width, height, 0, GL_RGBA,
                 half ? GL_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps; with the single level made here the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// A renderbuffer serves the depth test but cannot be sampled by a shader, unlike the shadow map's
// depth texture.
unsigned MakeDepthBuffer(int width, int height) {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    return id;
}

bool Complete(const char* what) {
    // The check concerns the bound frame buffer, so it must come before the unbinding.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    Log::Error(std::string("OpenGL: the frame buffer of ") + what + " is incomplete (status " + std::to_string(status) + ")");
    return false;
}
}  // namespace

bool Ensure(RenderTexture& texture, unsigned owner) {
    // GL names mean something only to the backend that made them, so a frame buffer from another
    // owner does not count.
    if (texture.native.owner == owner && texture.native.frameBuffer) return true;
    texture.Create();
    // Names from another owner are dropped, not deleted: in this context the same numbers could
    // stand for other objects.
    texture.native = {};
    RenderTexture::Native& n = texture.native;
    glGenFramebuffers(1, &n.frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, n.frameBuffer);
    n.colour = MakeColourTexture(texture.Width(), texture.Height(),
                                 texture.Descriptor().colorFormat == RenderTextureFormat::ARGBHalf);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, n.colour, 0);
    // Without a depth attachment the depth test passes everywhere, so such a texture shows its
    // draws in the order they are made.
    if (texture.DepthBufferBits() > 0) {
        n.depth = MakeDepthBuffer(texture.Width(), texture.Height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, n.depth);
    }
    n.owner = owner;
    return Complete(("render texture '" + texture.GetName() + "'").c_str());
}

// The names must belong to the current context. Emptying the struct makes the next Ensure build
// anew.
void Free(RenderTexture& texture) {
    RenderTexture::Native& n = texture.native;
    if (n.frameBuffer) glDeleteFramebuffers(1, &n.frameBuffer);
    if (n.colour) glDeleteTextures(1, &n.colour);
    if (n.depth) glDeleteRenderbuffers(1, &n.depth);
    n = {};
}

bool EnsureShadowMap(ShadowMap& map, int size) {
    if (map.frameBuffer && map.size == size) return true;
    // Storage of the old size goes first; on an empty map this does nothing.
    FreeShadowMap(map);
    glGenTextures(1, &map.depth);
    glBindTexture(GL_TEXTURE_2D, map.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup answer with a comparison instead of a depth: 1 where the given depth is less
    // than or equal to the stored one, meaning lit. The sampler2DShadow in LitFragment depends on
    // this mode.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &map.frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, map.frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.depth, 0);
    // This frame buffer has no colour attachment. OpenGL 3.3 counts it as incomplete if a draw or
    // read buffer still names one.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    map.size = size;
    return Complete("the shadow map");
}

void FreeShadowMap(ShadowMap& map) {
    if (map.frameBuffer) glDeleteFramebuffers(1, &map.frameBuffer);
    if (map.depth) glDeleteTextures(1, &map.depth);
    map = {};
}

bool EnsureColourBuffer(ColourBuffer& buffer, int width, int height) {
    if (buffer.frameBuffer && buffer.width == width && buffer.height == height) return true;
    FreeColourBuffer(buffer);
    glGenFramebuffers(1, &buffer.frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, buffer.frameBuffer);
    // Always the 8-bit format, so values above 1 are clamped when drawn here.
    buffer.colour = MakeColourTexture(width, height, false);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, buffer.colour, 0);
    buffer.depth = MakeDepthBuffer(width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffer.depth);
    buffer.width = width;
    buffer.height = height;
    return Complete("the post-processing buffer");
}

void FreeColourBuffer(ColourBuffer& buffer) {
    if (buffer.frameBuffer) glDeleteFramebuffers(1, &buffer.frameBuffer);
    if (buffer.colour) glDeleteTextures(1, &buffer.colour);
    if (buffer.depth) glDeleteRenderbuffers(1, &buffer.depth);
    buffer = {};
}

bool EnsureMultisampleBuffer(MultisampleBuffer& buffer, int width, int height, int samples) {
    if (buffer.frameBuffer && buffer.width == width && buffer.height == height && buffer.samples == samples) return true;
    FreeMultisampleBuffer(buffer);
    glGenFramebuffers(1, &buffer.frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, buffer.frameBuffer);
    glGenRenderbuffers(1, &buffer.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.colour);
    // Colour and depth must have the same number of samples and size, or the frame buffer is
    // incomplete. Neither is sampled by a shader, so renderbuffers do.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffer.colour);
    glGenRenderbuffers(1, &buffer.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffer.depth);
    buffer.width = width;
    buffer.height = height;
    buffer.samples = samples;
    if (Complete("the multisampled frame")) return true;
    // Emptied on failure, so the early return above cannot take the refused buffer for a usable
    // one and the next call tries again.
    FreeMultisampleBuffer(buffer);
    return false;
}

void Resolve(const MultisampleBuffer& buffer, unsigned target) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, buffer.frameBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // Source and destination rectangles have the same size because GL does not scale while
    // resolving samples. Only colour is copied; the depth stays in the multisampled buffer.
    glBlitFramebuffer(0, 0, buffer.width, buffer.height, 0, 0, buffer.width, buffer.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Leaves the target bound for both drawing and reading, so later draws land on the resolved
    // picture.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

void FreeMultisampleBuffer(MultisampleBuffer& buffer) {
    if (buffer.frameBuffer) glDeleteFramebuffers(1, &buffer.frameBuffer);
    if (buffer.colour) glDeleteRenderbuffers(1, &buffer.colour);
    if (buffer.depth) glDeleteRenderbuffers(1, &buffer.depth);
    buffer = {};
}

int SupportedSamples(int wanted) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // With a limit of 8, wanting 4 gives 4; with a limit of 2 it gives 2. An answer of 1 means no
    // multisampling.
    return most >= 2 ? std::min(wanted, static_cast<int>(most)) : 1;
}

}  // namespace Engine::GL::RenderTargets
