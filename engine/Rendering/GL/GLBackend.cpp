/*
 * Draws cameras, sun shadows, trails, particles, interface lists and texture blits with OpenGL.
 * BeginFrame resets the per-frame state, RenderCamera, Blit and DrawScreenUI draw, and FinishFrame
 * closes the frame. For a camera, the renderers it sees become DrawItems and the shadow map is
 * filled; then sky, opaque surfaces, transparent surfaces, trails with particles and world
 * interface follow, with an optional sample resolve and grading pass last. One State holds the GL
 * objects, the mesh cache and the lists that carry data from step to step, so the steps depend on
 * RenderCamera's order. A current GL context is needed throughout, including destruction.
 */
#include "engine/Rendering/GL/GLBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/GL/GLInstance.h"
#include "engine/Rendering/GL/GLMeshCache.h"
#include "engine/Rendering/GL/GLProgram.h"
#include "engine/Rendering/GL/GLQuadRenderer.h"
#include "engine/Rendering/GL/GLRenderTargets.h"
#include "engine/Rendering/GL/GLShaderSources.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/QualitySettings.h"
#include "engine/Rendering/RenderPipelineAsset.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/Rendering/RenderTexture.h"
#include "engine/Rendering/Shader.h"
#include "engine/Rendering/Texture2D.h"
#include "engine/Rendering/TrailRenderer.h"
#include "engine/Rendering/UIDrawList.h"
#include "engine/Rendering/UIRenderQueue.h"
#include "engine/Rendering/Volume.h"

namespace Engine::GL {

namespace {

// Source of backend ids. It is incremented before use, so the first backend gets 1.
unsigned g_nextOwner = 0;

// One copy of a mesh to draw, with what decides which copies can share a call.
struct DrawItem {
    // Borrowed from the mesh cache. The shadow pass fetches more meshes between collecting and
    // drawing, so the pointer has to survive later Get calls within the frame.
    const GLMeshCache::GpuMesh* mesh = nullptr;
    // GL texture name; 0 means untextured, and DrawBatches then turns uTextured off.
    unsigned texture = 0;
    bool unlit = false;
    float distance = 0;  // metres from the camera, for sorting transparent surfaces
    InstanceData instance;
};

// Compares what is set once per draw call. Tint, emission and model matrix travel in the instance
// data, so copies that differ only in those still share a call.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.texture == b.texture && a.unlit == b.unlit;
}

void Store(float out[4], const Color& c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// Seven tightly packed floats, 28 bytes. The attribute pointers set in Build rely on this layout,
// with the colour starting 12 bytes in.
struct ColouredVertex {
    float position[3];
    float colour[4];
};

// Emits the triangles a-b-c and a-c-d, so the corners must go round the outline in order. The edge
// a-b takes ca and the edge c-d takes cb, which blends the colour from one end to the other.
void PushQuad(std::vector<ColouredVertex>& out, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
              const Color& ca, const Color& cb) {
    auto v = [](const Vector3& p, const Color& col) { return ColouredVertex{{p.x, p.y, p.z}, {col.r, col.g, col.b, col.a}}; };
    out.push_back(v(a, ca));
    out.push_back(v(b, ca));
    out.push_back(v(c, cb));
    out.push_back(v(a, ca));
    out.push_back(v(c, cb));
    out.push_back(v(d, cb));
}

// Replaces NaN and infinities before a value is clamped: std::clamp hands NaN straight back, and
// it would then spread through the matrices and uniforms.
float Usable(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

// Everything one backend owns. The steps below talk to each other through its lists rather than
// through return values, so a step may read what an earlier one left behind.
struct GLBackend::State {
    // Stamped on the render textures this backend gives GL objects to, so that ReleaseTexture can
    // tell its own from another backend's.
    unsigned owner = ++g_nextOwner;
    GLProgram lit, depth, coloured, blit, sky;
    GLQuadRenderer quads;
    unsigned instanceBuffer = 0;
    unsigned colouredArray = 0, colouredBuffer = 0;
    unsigned emptyArray = 0;  // the full-screen pass makes its vertices from their index
    std::unique_ptr<GLMeshCache> meshes;
    RenderTargets::ShadowMap shadowMap;
    RenderTargets::ColourBuffer postBuffer;
    RenderTargets::MultisampleBuffer multisample;
    int samples = 1;  // per pixel of the window's frame
    int drawableWidth = 1, drawableHeight = 1;
    // Set by BindTarget when the window is bound. It tells DrawScreenUI and FinishFrame whether
    // the window still holds old pixels.
    bool windowDrawn = false;
    int drawCalls = 0, drawCallsLastFrame = 0;

    // Reused every camera to spare allocations.
    std::vector<Renderer*> visible;
    // The first two are filled by CollectDrawItems and the last by RenderShadowMap. The list of
    // visible renderers outlives collecting, because DrawTrailsAndParticles walks it again.
    std::vector<DrawItem> opaque, transparent, casters;
    // Holds the copies of one batch at a time, refilled for each draw call.
    std::vector<InstanceData> instances;
    std::vector<ColouredVertex> colouredVertices;

    bool Build(std::string& error);
    void Release();

    // Steps of one camera's render.
    void CollectDrawItems(const Camera& camera, const Vector3& eye);
    bool RenderShadowMap(const Camera& camera, Matrix4x4& lightViewProjection, float& normalBias, float& depthBias);
    void SetLitUniforms(const Camera& camera, bool shadows, const Matrix4x4& lightViewProjection, float normalBias, float depthBias);
    void DrawBatches(std::vector<DrawItem>& items, GLProgram& program, bool oneByOne);
    void DrawTrailsAndParticles(const Camera& camera);
    void DrawColoured(const Matrix4x4& viewProjection);
    void DrawWorldInterface(const Camera& camera, int width, int height);
    void FullScreenPass(unsigned sourceTexture, int mode, float offset);
    void DrawSky(const Camera& camera);
    bool BindTarget(RenderTexture* target, int& width, int& height);
};

// Builds the programs first, then the buffers. Whatever can report failure comes before the first
// buffer or vertex array made here, so Create can drop a failed State without calling Release.
bool GLBackend::State::Build(std::string& error) {
    namespace S = ShaderSources;
    if (!lit.Build("lit", S::LitVertex, S::LitFragment, error) || !depth.Build("depth", S::DepthVertex, S::DepthFragment, error) ||
        !coloured.Build("coloured", S::ColouredVertex, S::ColouredFragment, error) ||
        !blit.Build("blit", S::FullScreenVertex, S::BlitFragment, error) || !sky.Build("sky", S::SkyVertex, S::SkyFragment, error) ||
        !quads.Build(error))
        return false;
    glGenBuffers(1, &instanceBuffer);
    // The cache is given the instance buffer's name, so the buffer has to exist first. DrawBatches
    // later refills that same buffer and never replaces its name.
    meshes = std::make_unique<GLMeshCache>(instanceBuffer);

    glGenVertexArrays(1, &colouredArray);
    glGenBuffers(1, &colouredBuffer);
    glBindVertexArray(colouredArray);
    glBindBuffer(GL_ARRAY_BUFFER, colouredBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColouredVertex), nullptr);
    // Colour sits at attribute 2 and attribute 1 stays unused; these locations have to match the
    // coloured shader's inputs.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ColouredVertex), reinterpret_cast<void*>(3 * sizeof(float)));
    glGenVertexArrays(1, &emptyArray);
    glBindVertexArray(0);
    // Asks for 4 samples per pixel. With a result of 1, RenderCamera draws the window without the
    // multisample buffer.
    samples = RenderTargets::SupportedSamples(4);
    return true;
}

// Frees the GL objects by hand, since plain names have no destructor. Call it once, while the GL
// context is still current.
void GLBackend::State::Release() {
    meshes.reset();
    RenderTargets::FreeShadowMap(shadowMap);
    RenderTargets::FreeColourBuffer(postBuffer);
    RenderTargets::FreeMultisampleBuffer(multisample);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteBuffers(1, &colouredBuffer);
    glDeleteVertexArrays(1, &colouredArray);
    glDeleteVertexArrays(1, &emptyArray);
}

std::unique_ptr<GLBackend> GLBackend::Create(std::string& error) {
    auto state = std::make_unique<State>();
    if (!state->Build(error)) return nullptr;
    return std::unique_ptr<GLBackend>(new GLBackend(std::move(state)));
}

GLBackend::GLBackend(std::unique_ptr<State> state) : _state(std::move(state)) {}

GLBackend::~GLBackend() { _state->Release(); }

// Must come before the frame's first draw. Sizes are raised to at least 1, so a window reported as
// 0 by 0 still gives a valid viewport and buffer size.
void GLBackend::BeginFrame(int drawableWidth, int drawableHeight) {
    _state->drawableWidth = std::max(1, drawableWidth);
    _state->drawableHeight = std::max(1, drawableHeight);
    _state->windowDrawn = false;
    _state->drawCalls = 0;
    _state->meshes->BeginFrame();
}

// Ends the frame after the last draw. A frame in which nothing reached the window is cleared to
// black, so stale pixels are not shown.
void GLBackend::FinishFrame() {
    State& s = *_state;
    if (!s.windowDrawn) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, s.drawableWidth, s.drawableHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Runs once drawing is over, when no DrawItem still needs its mesh pointer.
    s.meshes->Collect();
    // Published only here, so a reader in the middle of a frame gets the last full count rather
    // than a partial one.
    s.drawCallsLastFrame = s.drawCalls;
}

int GLBackend::DrawCallsLastFrame() const { return _state->drawCallsLastFrame; }
int GLBackend::MeshUploadsLastFrame() const { return _state->meshes->UploadsLastFrame(); }
int GLBackend::Samples() const { return _state->samples; }

void GLBackend::ReleaseTexture(RenderTexture& texture) {
    // A texture whose GL objects came from another backend is left alone: its names mean something
    // else there, and freeing them here could delete unrelated objects.
    if (texture.native.owner == _state->owner) RenderTargets::Free(texture);
}

// Binds the target, or the window when it is null, reports its size and sets the viewport to cover
// it. On false nothing was bound and width and height are unchanged, so callers must stop.
bool GLBackend::State::BindTarget(RenderTexture* target, int& width, int& height) {
    if (target) {
        if (!RenderTargets::Ensure(*target, owner)) return false;
        glBindFramebuffer(GL_FRAMEBUFFER, target->native.frameBuffer);
        width = target->Width();
        height = target->Height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        width = drawableWidth;
        height = drawableHeight;
        windowDrawn = true;
    }
    glViewport(0, 0, width, height);
    return true;
}

// Turns the mesh renderers this camera sees into draw items, split into opaque and transparent and
// sorted for drawing. Other renderer kinds stay in the visible list for later steps. A renderer
// without a filter or an uploaded mesh is skipped.
void GLBackend::State::CollectDrawItems(const Camera& camera, const Vector3& eye) {
    opaque.clear();
    transparent.clear();
    camera.Cull(visible);
    const int colourId = Shader::PropertyToID("_Color");
    const int baseColourId = Shader::PropertyToID("_BaseColor");
    const int emissionId = Shader::PropertyToID("_EmissionColor");
    for (Renderer* r : visible) {
        auto* mr = dynamic_cast<MeshRenderer*>(r);
        if (!mr || r->forceRenderingOff) continue;
        MeshFilter* filter = mr->Filter();
        if (!filter) continue;
        const GLMeshCache::GpuMesh* gpu = meshes->Get(filter->SharedMesh());
        const Material* material = r->SharedMaterial().get();
        if (!gpu) continue;
        DrawItem item;
        item.mesh = gpu;
        std::memcpy(item.instance.model, r->GetTransform()->LocalToWorldMatrix().Data(), sizeof item.instance.model);
        // Without a material the mesh is drawn magenta, so the gap is easy to spot.
        Color tint = material ? material->color : Color(1, 0, 1, 1);
        Color emission = material ? material->emissionColor : Color::black();
        const MaterialPropertyBlock& block = r->PropertyBlock();
        if (auto c = block.FindColor(colourId)) tint = *c;
        // Checked after _Color, so when a block sets both names, _BaseColor wins.
        if (auto c = block.FindColor(baseColourId)) tint = *c;
        if (auto c = block.FindColor(emissionId)) emission = *c;
        Store(item.instance.tint, tint);
        Store(item.instance.emission, emission);
        if (material) {
            item.unlit = material->unlit;
            if (auto t2d = std::dynamic_pointer_cast<Texture2D>(material->mainTexture)) item.texture = meshes->Texture(t2d);
            else if (auto rt = std::dynamic_pointer_cast<RenderTexture>(material->mainTexture))
                item.texture = RenderTargets::Ensure(*rt, owner) ? rt->native.colour : 0;
        }
        // Decided after the property block is applied, so an override can move a single renderer
        // to the blended pass. With an opaque material, an alpha of 0.5 blends, while 0.9995 still
        // counts as opaque.
        const bool isTransparent = (material && material->transparent) || tint.a < 0.999f;
        // Measured to the centre of the bounds, so large or interlocking transparent surfaces are
        // ordered only approximately.
        item.distance = Vector3::Distance(eye, r->WorldBounds().center);
        (isTransparent ? transparent : opaque).push_back(item);
    }
    // Batches need their copies side by side; front to back within a batch order does not matter.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        // The keys are the same three that SameBatch compares. Leaving one out would scatter equal
        // items and break batches into more draw calls.
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.texture != b.texture) return a.texture < b.texture;
        return a.unlit < b.unlit;
    });
    // Farthest first, because blending mixes each surface with what is already behind it.
    std::sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

// Draws the depth of shadow casters as seen from the sun. It returns false when there is no sun,
// its shadows are off, the distance is not positive or the map cannot be made. Those exits come
// before the outputs are written, so the caller's defaults stay.
bool GLBackend::State::RenderShadowMap(const Camera& camera, Matrix4x4& lightViewProjection, float& normalBias,
                                       float& depthBias) {
    Light* sun = Light::Sun();
    const RenderPipelineAsset& pipeline = *QualitySettings::RenderPipeline();
    const float distance = Usable(pipeline.shadowDistance, 0.0f);
    if (!sun || !sun->shadows || distance <= 0.0f) return false;
    GLint maxSize = 4096;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // Keeps the map between 256 and 4096 texels a side, or less if the driver's limit is lower. A
    // setting of 100 becomes 256, and 8192 becomes at most 4096.
    const int size = std::clamp(pipeline.mainLightShadowmapResolution, 256, std::min(4096, static_cast<int>(maxSize)));
    if (!RenderTargets::EnsureShadowMap(shadowMap, size)) return false;

    // A sphere around the part of the view that gets shadows, seen along the sunlight.
    const Transform* eye = camera.GetTransform();
    const float reach = std::min(distance, camera.SafeFar());
    const float halfHeight = reach * std::tan(camera.SafeFieldOfView() * 0.5f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * camera.Aspect();
    // Distance from the middle of the view's axis to a far corner. With a reach of 100 m, 60
    // degrees and an aspect of 16:9, the half height is 57.7, the half width 102.6 and the radius
    // about 128 m. The camera, 50 m from the centre, lies inside too.
    const float radius = std::sqrt(reach * reach * 0.25f + halfHeight * halfHeight + halfWidth * halfWidth);
    const Vector3 centre = eye->Position() + eye->Forward() * (reach * 0.5f);
    const Vector3 direction = sun->GetTransform()->Forward();
    const float back = radius + 100.0f;  // room for casters behind the sphere (tall buildings)
    // An up vector parallel to the view direction gives no defined rotation. When the light is
    // within about 8 degrees of vertical, world forward serves as up instead.
    const Quaternion facing = Quaternion::LookRotation(direction, std::fabs(direction.y) > 0.99f ? Vector3::forward() : Vector3::up());
    const Matrix4x4 view = Matrix4x4::Rotate(Quaternion::Inverse(facing)) * Matrix4x4::Translate(-(centre - direction * back));
    // The light's eye sits `back` metres before the centre, so depth runs from 0 there to the far
    // side of the sphere. For a radius of 128 m that is 228 + 128 = 356 m.
    lightViewProjection = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.0f, back + radius) * view;
    // World width of one shadow texel: a 256 m span over 2048 texels is 0.125 m. The normal bias
    // is scaled by it, so it grows as the map gets coarser.
    const float texel = 2.0f * radius / static_cast<float>(size);
    normalBias = std::max(0.0f, Usable(pipeline.shadowNormalBias, 1.0f)) * texel;
    depthBias = std::max(0.0f, Usable(pipeline.shadowDepthBias, 1.0f)) * 0.0005f;

    casters.clear();
    const Frustum lightFrustum = Frustum::FromViewProjection(lightViewProjection);
    // Goes through all enabled renderers rather than the visible list, because an object outside
    // the camera's view can still cast a shadow into it. The light's own frustum does the culling.
    for (Renderer* r : Renderer::AllEnabled()) {
        auto* mr = dynamic_cast<MeshRenderer*>(r);
        if (!mr || r->forceRenderingOff || !r->castShadows) continue;
        const Material* m = r->SharedMaterial().get();
        if (m && (m->transparent || m->unlit)) continue;
        MeshFilter* filter = mr->Filter();
        if (!filter || !lightFrustum.Intersects(r->WorldBounds())) continue;
        DrawItem item;
        item.mesh = meshes->Get(filter->SharedMesh());
        if (!item.mesh) continue;
        std::memcpy(item.instance.model, r->GetTransform()->LocalToWorldMatrix().Data(), sizeof item.instance.model);
        casters.push_back(item);
    }
    // Texture and unlit keep their defaults in casters, so sorting by mesh alone is enough to put
    // batches side by side.
    std::sort(casters.begin(), casters.end(), [](const DrawItem& a, const DrawItem& b) { return a.mesh < b.mesh; });

    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap.frameBuffer);
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on steep slopes, so that surfaces do not
    // shade themselves. It is switched off again below, or it would shift the camera's own
    // triangles.
    glPolygonOffset(1.5f, 3.0f);
    glDisable(GL_CULL_FACE);  // thin and open meshes still cast
    depth.Use();
    glUniformMatrix4fv(depth.Uniform("uLightViewProjection"), 1, GL_FALSE, lightViewProjection.Data());
    DrawBatches(casters, depth, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    return true;
}

// Loads what stays the same for a camera's lit draws. It leaves the lit program in use and texture
// unit 0 active, and DrawBatches depends on both.
void GLBackend::State::SetLitUniforms(const Camera& camera, bool shadows, const Matrix4x4& lightViewProjection,
                                      float normalBias, float depthBias) {
    lit.Use();
    const RenderSettings& settings = RenderSettings::Current();
    glUniformMatrix4fv(lit.Uniform("uViewProjection"), 1, GL_FALSE, camera.ViewProjectionMatrix().Data());
    glUniformMatrix4fv(lit.Uniform("uLightViewProjection"), 1, GL_FALSE, lightViewProjection.Data());
    glUniform1f(lit.Uniform("uNormalBias"), shadows ? normalBias : 0.0f);
    glUniform1f(lit.Uniform("uDepthBias"), depthBias);
    glUniform1i(lit.Uniform("uShadows"), shadows ? 1 : 0);
    glUniform1i(lit.Uniform("uShadowMap"), 1);
    glUniform1i(lit.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE1);
    // The shadow map lives on unit 1, so the per-batch texture binds on unit 0 do not disturb it.
    // Without shadows the unit is emptied.
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap.depth : 0);
    glActiveTexture(GL_TEXTURE0);

    Light* sun = Light::Sun();
    const Vector3 sunDirection = sun ? sun->GetTransform()->Forward() : Vector3::down();
    // Without a sun the colour is black, so the fallback direction adds no light. A negative or
    // non-finite intensity also counts as 0.
    const Color sunColour = sun ? sun->color * std::max(0.0f, Usable(sun->intensity, 0.0f)) : Color::black();
    glUniform3f(lit.Uniform("uSunDirection"), sunDirection.x, sunDirection.y, sunDirection.z);
    glUniform3f(lit.Uniform("uSunColour"), sunColour.r, sunColour.g, sunColour.b);
    glUniform3f(lit.Uniform("uAmbient"), settings.ambientLight.r, settings.ambientLight.g, settings.ambientLight.b);
    const Vector3 eye = camera.GetTransform()->Position();
    glUniform3f(lit.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
    glUniform1i(lit.Uniform("uFog"), settings.fog ? 1 : 0);
    glUniform3f(lit.Uniform("uFogColour"), settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
    glUniform2f(lit.Uniform("uFogRange"), Usable(settings.fogStartDistance, 0.0f), Usable(settings.fogEndDistance, 1000.0f));

    // The local lights nearest the camera.
    std::vector<Light*> locals;
    for (Light* l : Light::AllEnabled())
        if (l->type != LightType::Directional) locals.push_back(l);
    std::sort(locals.begin(), locals.end(), [&](Light* a, Light* b) {
        return Vector3::Distance(a->GetTransform()->Position(), eye) < Vector3::Distance(b->GetTransform()->Position(), eye);
    });
    // Only the nearest lights fit the shader's fixed arrays; those beyond MaxLocalLights are
    // dropped for this camera.
    const int count = std::min(static_cast<int>(locals.size()), Light::MaxLocalLights);
    // Zero-filled because the whole arrays are uploaded, whatever the count.
    float positionRange[4 * Light::MaxLocalLights] = {}, colour[4 * Light::MaxLocalLights] = {},
          directionCos[4 * Light::MaxLocalLights] = {};
    for (int i = 0; i < count; ++i) {
        const Light& l = *locals[i];
        const Vector3 p = l.GetTransform()->Position(), d = l.GetTransform()->Forward();
        const float intensity = std::max(0.0f, Usable(l.intensity, 0.0f));
        positionRange[i * 4 + 0] = p.x;
        positionRange[i * 4 + 1] = p.y;
        positionRange[i * 4 + 2] = p.z;
        positionRange[i * 4 + 3] = std::max(0.0f, Usable(l.range, 0.0f));
        Store(&colour[i * 4], l.color * intensity);
        directionCos[i * 4 + 0] = d.x;
        directionCos[i * 4 + 1] = d.y;
        directionCos[i * 4 + 2] = d.z;
        // The cosine of half the cone angle: a 30 degree spot stores cos 15 = 0.966. Other local
        // lights store -2, which is below every possible cosine and so stands for no cone limit.
        directionCos[i * 4 + 3] = l.type == LightType::Spot
                                      ? std::cos(std::clamp(Usable(l.spotAngle, 30.0f), 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad)
                                      : -2.0f;
    }
    glUniform1i(lit.Uniform("uLocalCount"), count);
    glUniform4fv(lit.Uniform("uLocalPositionRange"), Light::MaxLocalLights, positionRange);
    glUniform4fv(lit.Uniform("uLocalColour"), Light::MaxLocalLights, colour);
    glUniform4fv(lit.Uniform("uLocalDirectionCos"), Light::MaxLocalLights, directionCos);
}

// Draws runs of neighbouring items that match, one instanced call per run. The items must already
// be sorted and the program in use. With oneByOne each item gets its own call, which keeps the
// far-to-near order exact.
void GLBackend::State::DrawBatches(std::vector<DrawItem>& items, GLProgram& program, bool oneByOne) {
    const bool isLit = &program == &lit;
    size_t i = 0;
    while (i < items.size()) {
        size_t end = i + 1;
        if (!oneByOne)
            while (end < items.size() && SameBatch(items[i], items[end])) ++end;
        instances.clear();
        for (size_t k = i; k < end; ++k) instances.push_back(items[k].instance);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // Respecifies the whole buffer for each batch, so the driver can supply fresh storage
        // instead of waiting for the previous draw to finish reading.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)), instances.data(),
                     GL_STREAM_DRAW);
        // Set only for the lit program; the shadow pass draws depth and needs no texture.
        if (isLit) {
            glUniform1i(program.Uniform("uUnlit"), items[i].unlit ? 1 : 0);
            glUniform1i(program.Uniform("uTextured"), items[i].texture ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, items[i].texture);
        }
        glBindVertexArray(items[i].mesh->vertexArray);
        glDrawElementsInstanced(GL_TRIANGLES, items[i].mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(instances.size()));
        ++drawCalls;
        i = end;
    }
    glBindVertexArray(0);
}

// Gathers trails and particles as coloured quads and draws them in one call. It reads the visible
// list left by CollectDrawItems and expects blending on and culling off. The quads are blended in
// list order, not by distance.
void GLBackend::State::DrawTrailsAndParticles(const Camera& camera) {
    colouredVertices.clear();
    for (Renderer* r : visible) {
        auto* trail = dynamic_cast<TrailRenderer*>(r);
        if (!trail || r->forceRenderingOff || trail->PositionCount() < 2) continue;
        // Floored at a millisecond, so the division by it below is defined for a trail time of 0.
        const float life = std::max(Usable(trail->time, 0.0f), 0.001f);
        for (int i = 0; i + 1 < trail->PositionCount(); ++i) {
            const Vector3 a = trail->GetPosition(i), b = trail->GetPosition(i + 1);
            Vector3 along = b - a;
            // The ribbon's width is laid out horizontally, so only the horizontal direction
            // matters. Points less than 0.1 mm apart on the ground plane give no usable direction,
            // and that segment is skipped.
            along.y = 0;
            if (along.SqrMagnitude() < 1e-8f) continue;
            const Vector3 side = Vector3::Cross(Vector3::up(), along).Normalized();
            // Age as a share of the trail's life: a point 0.5 s old in a 2 s trail gives 0.25.
            // Width and colour are both looked up with it.
            const float shareA = std::clamp(trail->PointAge(i) / life, 0.0f, 1.0f);
            const float shareB = std::clamp(trail->PointAge(i + 1) / life, 0.0f, 1.0f);
            const Vector3 lift{0, 0.02f, 0};  // just above the road, so it does not flicker into it
            const Vector3 sa = side * (trail->WidthAt(shareA) * 0.5f), sb = side * (trail->WidthAt(shareB) * 0.5f);
            PushQuad(colouredVertices, a - sa + lift, a + sa + lift, b + sb + lift, b - sb + lift, trail->ColorAt(shareA),
                     trail->ColorAt(shareB));
        }
    }
    const Transform* eye = camera.GetTransform();
    const Vector3 right = eye->Right(), up = eye->Up();
    for (ParticleSystem* ps : ParticleSystem::AllEnabled()) {
        // Particle systems do not pass through Cull, so the layer mask is applied here. No frustum
        // test is made; clipping removes what lies outside.
        if (!(camera.cullingMask & (1u << ps->GetSceneObject()->Layer()))) continue;
        for (const ParticleSystem::Particle& p : ps->Particles()) {
            Color c = p.color;
            if (ps->fadeOut) c.a *= 1.0f - std::clamp(p.AgeShare(), 0.0f, 1.0f);
            // Built from the camera's own right and up axes, so each particle faces the camera
            // squarely.
            const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            PushQuad(colouredVertices, p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, c, c);
        }
    }
    if (!colouredVertices.empty()) DrawColoured(camera.ViewProjectionMatrix());
}

void GLBackend::State::DrawColoured(const Matrix4x4& viewProjection) {
    coloured.Use();
    glUniformMatrix4fv(coloured.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.Data());
    glBindVertexArray(colouredArray);
    glBindBuffer(GL_ARRAY_BUFFER, colouredBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(colouredVertices.size() * sizeof(ColouredVertex)),
                 colouredVertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(colouredVertices.size()));
    ++drawCalls;
    glBindVertexArray(0);
}

void GLBackend::State::DrawWorldInterface(const Camera& camera, int width, int height) {
    for (const auto& list : UIRenderQueue::WorldLists()) {
        // The range is checked first, since shifting a 32-bit value by a negative amount or by 32
        // and more is undefined.
        if (list->layer < 0 || list->layer > 31 || !(camera.cullingMask & (1u << list->layer))) continue;
        drawCalls += quads.Draw(*list, camera.ViewProjectionMatrix(), width, height, *meshes, owner);
    }
}

// Runs the blit shader over the whole bound framebuffer, so the caller binds target and viewport
// first. Blit passes mode 0 or 1, and the grading step passes 2. Depth test, blending and culling
// are left off afterwards.
void GLBackend::State::FullScreenPass(unsigned sourceTexture, int mode, float offset) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    blit.Use();
    glUniform1i(blit.Uniform("uSource"), 0);
    glUniform1i(blit.Uniform("uMode"), mode);
    glUniform1f(blit.Uniform("uOffset"), std::isfinite(offset) ? offset : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sourceTexture);
    glBindVertexArray(emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
    glBindVertexArray(0);
}

void GLBackend::State::DrawSky(const Camera& camera) {
    const RenderSettings& settings = RenderSettings::Current();
    if (!settings.skyGradient) return;
    Matrix4x4 inverse;
    // Without an inverse no view ray can be rebuilt, so the cleared background colour stays as the
    // sky.
    if (!camera.ViewProjectionMatrix().TryInverse(inverse)) return;
    glDisable(GL_DEPTH_TEST);
    // The sky must leave the cleared depth alone, or it could hide the scene drawn after it.
    // Writing is turned back on at the end.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky.Use();
    glUniformMatrix4fv(sky.Uniform("uInverseViewProjection"), 1, GL_FALSE, inverse.Data());
    const Vector3 eye = camera.GetTransform()->Position();
    glUniform3f(sky.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
    const Color& h = settings.skyHorizonColor;
    const Color& z = settings.skyZenithColor;
    glUniform3f(sky.Uniform("uHorizon"), h.r, h.g, h.b);
    glUniform3f(sky.Uniform("uZenith"), z.r, z.g, z.b);
    glBindVertexArray(emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Renders one camera from collecting to grading. Each call clears its whole target, so of two
// cameras on the same target, the later one replaces the earlier picture.
void GLBackend::RenderCamera(Camera& camera, RenderTexture* target) {
    State& s = *_state;
    const Vector3 eye = camera.GetTransform()->Position();
    s.CollectDrawItems(camera, eye);

    Matrix4x4 lightViewProjection = Matrix4x4::identity();
    float normalBias = 0, depthBias = 0;
    // Comes before the target is bound, because the shadow pass changes both framebuffer and
    // viewport.
    const bool shadows = s.RenderShadowMap(camera, lightViewProjection, normalBias, depthBias);

    int width = 0, height = 0;
    if (!s.BindTarget(target, width, height)) return;
    // Post-processing draws the scene into a buffer first and grades it into the target; the
    // window's frame is drawn with several samples per pixel and resolved into that (or the window).
    const bool post = camera.renderPostProcessing && Volume::AnyActive() &&
                      RenderTargets::EnsureColourBuffer(s.postBuffer, width, height);
    const unsigned finalFrameBuffer = target ? target->native.frameBuffer : 0;
    // The scene passes through up to three buffers: multisample, then post, then the final target.
    // Each stage that is off, or whose buffer cannot be made, drops out and the one before writes
    // straight to the next.
    const unsigned sceneTarget = post ? s.postBuffer.frameBuffer : finalFrameBuffer;
    const bool multisample =
        !target && s.samples > 1 && RenderTargets::EnsureMultisampleBuffer(s.multisample, width, height, s.samples);
    glBindFramebuffer(GL_FRAMEBUFFER, multisample ? s.multisample.frameBuffer : sceneTarget);
    glViewport(0, 0, width, height);

    const Color sky = camera.backgroundColor;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    // glClear obeys the depth mask, so writing must be on for the depth buffer to be cleared.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    s.DrawSky(camera);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Faces whose (b - a) x (c - a) points at the viewer wind clockwise in our left-handed view.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    s.SetLitUniforms(camera, shadows, lightViewProjection, normalBias, depthBias);
    s.DrawBatches(s.opaque, s.lit, false);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against opaque depth but write none, so they do not
    // block the blended things drawn after them.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // The lit program and its uniforms are still set from the opaque pass; a draw with another
    // program in between would break this call.
    s.DrawBatches(s.transparent, s.lit, true);
    s.DrawTrailsAndParticles(camera);
    s.DrawWorldInterface(camera, width, height);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // Has to precede grading, which samples the post buffer and needs the resolved picture in it.
    if (multisample) RenderTargets::Resolve(s.multisample, sceneTarget);
    if (post) {
        glBindFramebuffer(GL_FRAMEBUFFER, finalFrameBuffer);
        glViewport(0, 0, width, height);
        s.FullScreenPass(s.postBuffer.colour, 2, 0.0f);
    }
}

void GLBackend::DrawScreenUI(const UIDrawList& list) {
    State& s = *_state;
    if (list.Empty()) return;
    // Read before BindTarget, which sets the flag itself.
    const bool firstOnWindow = !s.windowDrawn;
    int width = 0, height = 0;
    if (!s.BindTarget(nullptr, width, height)) return;
    if (firstOnWindow) {
        // No camera drew this frame: the interface goes over black, not last frame's pixels.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    s.drawCalls += s.quads.Draw(list, Matrix4x4::identity(), width, height, *s.meshes, s.owner);
}

// Copies a texture over the whole destination, or over the window when that is null. A material
// whose shader is named "Blur" selects the blur mode; other materials, or none, give mode 0.
void GLBackend::Blit(const Texture* source, RenderTexture* destination, const Material* material) {
    State& s = *_state;
    unsigned sourceTexture = 0;
    if (auto* rt = dynamic_cast<const RenderTexture*>(source)) {
        auto* writable = const_cast<RenderTexture*>(rt);  // its frame buffer is made on first use
        // Done before the destination is bound, so that preparing the source cannot disturb that
        // binding. When the source is null or of another kind, the texture name stays 0.
        if (RenderTargets::Ensure(*writable, s.owner)) sourceTexture = rt->native.colour;
    } else if (auto* t2d = dynamic_cast<const Texture2D*>(source)) {
        // The cache keys images by their shared owner; a bare pointer is uploaded for this call only.
        std::shared_ptr<Texture2D> borrowed(std::shared_ptr<Texture2D>(), const_cast<Texture2D*>(t2d));
        sourceTexture = s.meshes->Texture(borrowed);
    }
    int width = 0, height = 0;
    if (!s.BindTarget(destination, width, height)) return;
    const bool blur = material && material->shader == "Blur";
    s.FullScreenPass(sourceTexture, blur ? 1 : 0, Shader::GetGlobalFloat("_offset"));
}

}  // namespace Engine::GL
