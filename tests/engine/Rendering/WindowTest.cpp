/*
 * Draws small scenes into a real window and checks the pixels that come out, along with counts of
 * draw calls and mesh uploads. The fixture opens the window before each test and closes it
 * afterwards; a test builds its scene, steps the harness to draw a frame, calls Grab() to copy it,
 * and then reads pixels by screen position or by projecting a world point through the camera.
 * Pixel checks use tolerances or compare two places in one frame, since exact shades depend on
 * lighting and the driver. Reading pixels without a new Grab() would look at the previous frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Objects/Mesh.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Graphics.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "engine/Rendering/QualitySettings.h"
#include "engine/Rendering/RenderPipelineAsset.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/Rendering/RenderTexture.h"
#include "engine/Rendering/Shader.h"
#include "engine/Rendering/Texture2D.h"
#include "engine/Rendering/TrailRenderer.h"
#include "engine/Rendering/Window.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Testing/FrameGrab.h"
#include "engine/Testing/Harness.h"

namespace Engine {
namespace {

constexpr Color Sky{0.45f, 0.65f, 0.92f, 1};
constexpr Color Grass{0.35f, 0.55f, 0.30f, 1};
constexpr Color Paint{0.85f, 0.10f, 0.10f, 1};

using Pixel = Testing::FrameGrab::Rgb;

// The window for one test: skipped with a message when there is no display.
class WindowFixture : public ::testing::Test {
protected:
    // A skip here keeps the test body from running, but GoogleTest still calls TearDown(), so
    // Window::Close() is also reached when no window was opened. It is reached a second time by
    // the test that closes the window itself.
    void SetUp() override {
        std::string error;
        if (!Testing::FrameGrab::OpenTestWindow(320, 180, error)) GTEST_SKIP() << "no window: " << error;
    }
    void TearDown() override { Window::Close(); }

    // The size is taken from the captured frame and not from the requested 320 x 180, so positions
    // worked out from _width and _height fit what was captured. Both are 0 until the first grab. A
    // failed assertion leaves this method only; the calling test goes on.
    void Grab() {
        ASSERT_TRUE(_frame.Grab());
        _width = _frame.Width();
        _height = _frame.Height();
    }
    Pixel At(int x, int y) const { return _frame.At(x, y); }
    Pixel AtWorld(const Camera& camera, const Vector3& world) const { return _frame.AtWorld(camera, world); }
    static bool Near(const Pixel& p, const Color& c, int tolerance) { return p.Near(c, tolerance); }

    // As a member, the harness exists before SetUp() opens the window and is destroyed after
    // TearDown() has closed it.
    Testing::Harness _harness;
    Testing::FrameGrab _frame;
    int _width = 0, _height = 0;
};

// The mesh is taken as a shared pointer, so several shapes can use one mesh, as the four wheels
// do. Each shape gets a material of its own, which a test may replace afterwards.
MeshRenderer* AddShape(const std::string& name, std::shared_ptr<Mesh> mesh, const Vector3& position, const Color& colour) {
    SceneObject* o = Testing::Harness::CreateObject(name);
    o->GetTransform()->SetPosition(position);
    o->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({std::make_shared<Material>(name, colour)});
    return r;
}

// Ground, a red car-like box on four wheels, the sun low from -X, a camera behind and above.
Camera* BuildCarScene() {
    AddShape("Ground", PrimitiveMeshes::Plane(200, 200), {0, 0, 0}, Grass);
    AddShape("Body", PrimitiveMeshes::Box({2, 1, 4}), {0, 0.8f, 0}, Paint);
    // One mesh serves all four wheels. The loop's i picks the side by i % 2 and the end by i / 2:
    // 0 is (-1, -1.3), 1 is (1, -1.3), 2 is (-1, 1.3) and 3 is (1, 1.3) in x and z. A centre at
    // 0.35 with a radius of 0.35 rests the wheel on the ground.
    auto wheel = PrimitiveMeshes::Cylinder(0.35f, 0.25f);
    for (int i = 0; i < 4; ++i)
        AddShape("Wheel", wheel, {i % 2 ? 1.0f : -1.0f, 0.35f, i / 2 ? 1.3f : -1.3f}, Color(0.1f, 0.1f, 0.1f));
    SceneObject* sun = Testing::Harness::CreateObject("Sun");
    // The light travels down and towards +X at 45 degrees, so a point at height h casts its shadow
    // h further along +X. The body's top edge at x = 1, y = 1.3 therefore reaches x = 2.3 on the
    // ground, which the shadow checks depend on.
    sun->GetTransform()->SetRotation(Quaternion::LookRotation(Vector3(1, -1, 0).Normalized(), Vector3::up()));
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->shadows = true;
    SceneObject* eye = Testing::Harness::CreateObject("Camera");
    eye->SetTag(Camera::MainCameraTag);
    eye->GetTransform()->SetPosition({0, 5, -9});
    eye->GetTransform()->LookAt(Vector3(0, 0.6f, 0));
    auto* camera = eye->AddComponent<Camera>();
    camera->backgroundColor = Sky;
    return camera;
}

TEST_F(WindowFixture, CarSceneShowsSkyGroundBodyAndItsShadow) {
    Camera* camera = BuildCarScene();
    _harness.Step(2);
    Grab();
    // Screen rows count down from the top, so row 2 is sky and _height - 3 is ground close to the
    // camera.
    EXPECT_TRUE(Near(At(_width / 2, 2), Sky, 3)) << "sky at the top";
    const Pixel ground = At(_width / 2, _height - 3);
    EXPECT_GT(ground.g, ground.r) << "grass at the bottom";
    EXPECT_GT(ground.g, ground.b);
    // The body spans 0.3 to 1.3 in height and -2 to 2 in z, so this point lies on its top face.
    const Pixel body = AtWorld(*camera, {0, 1.3f, -1.0f});
    EXPECT_GT(body.r, 2 * body.g) << "the red body near the centre";
    EXPECT_GT(body.r, 2 * body.b);

    // Going back from x = 1.7 against the light reaches the body's side at x = 1 and a height of
    // 0.7, inside the body, so the point is shaded. The shadow starts at about x = -0.7, which
    // leaves x = -2.6 in full light.
    const Pixel shadowed = AtWorld(*camera, {1.7f, 0, -0.5f});
    const Pixel lit = AtWorld(*camera, {-2.6f, 0, -0.5f});
    EXPECT_LT(shadowed.Brightness() + 40, lit.Brightness()) << "the shadow beside the car is darker than the lit ground";
    EXPECT_GT(Window::DrawCallsLastFrame(), 0);
}

TEST_F(WindowFixture, PropertyBlockOverridesTheSharedMaterialAndForceOffHidesIt) {
    Camera* camera = BuildCarScene();
    auto shared = std::make_shared<Material>("Unlit lamp glass", Color(0.05f, 0.05f, 0.05f));
    MeshRenderer* left = AddShape("Lamp L", PrimitiveMeshes::Box({0.6f, 0.6f, 0.2f}), {-0.6f, 1.0f, -2.2f}, Color::black());
    MeshRenderer* right = AddShape("Lamp R", PrimitiveMeshes::Box({0.6f, 0.6f, 0.2f}), {0.6f, 1.0f, -2.2f}, Color::black());
    // Both lamps now share one material in place of the black ones from AddShape(). A glow on the
    // left lamp alone can then come only from its property block, and the shared material must
    // keep its black emission.
    left->SetSharedMaterials({shared});
    right->SetSharedMaterials({shared});
    MaterialPropertyBlock glow;
    glow.SetColor("_EmissionColor", Color(1, 0.8f, 0));
    left->SetPropertyBlock(glow);
    _harness.Step();
    Grab();
    // The lamps are 0.2 deep around z = -2.2, so z = -2.3 is the face turned to the camera.
    const Pixel lit = AtWorld(*camera, {-0.6f, 1.0f, -2.3f});
    const Pixel dark = AtWorld(*camera, {0.6f, 1.0f, -2.3f});
    EXPECT_GT(lit.r, 200) << "the block's emission";
    EXPECT_GT(lit.g, 150);
    EXPECT_LT(dark.Brightness(), 120) << "the other lamp keeps the shared dark glass";
    EXPECT_EQ(shared->emissionColor, Color::black());

    left->forceRenderingOff = true;
    _harness.Step();
    Grab();
    // The line from the camera through this point goes on to meet the body's front at z = -2 and a
    // height of about 0.8. With the lamp gone, the pixel must therefore be red.
    const Pixel behind = AtWorld(*camera, {-0.6f, 1.0f, -2.3f});
    EXPECT_GT(behind.r, 2 * behind.g) << "the red body shows where the lamp was";
    EXPECT_FALSE(left->IsVisible()) << "what no camera draws is not visible";
}

TEST_F(WindowFixture, QualityWithoutShadowsLeavesTheGroundLit) {
    Camera* camera = BuildCarScene();
    // A NaN distance has to act as no shadows at all. The two ground points are the ones that
    // differ by more than 40 in the car scene test; here they must agree within 12.
    QualitySettings::RenderPipeline()->shadowDistance = std::nanf("");
    _harness.Step();
    Grab();
    const Pixel besideCar = AtWorld(*camera, {1.7f, 0, -0.5f});
    const Pixel farGround = AtWorld(*camera, {-2.6f, 0, -0.5f});
    EXPECT_NEAR(besideCar.Brightness(), farGround.Brightness(), 12);
}

TEST_F(WindowFixture, SameSceneSameVisibilityAsHeadless) {
    // 320x180 has the headless screen's aspect, so both frusta are one.
    Camera* camera = BuildCarScene();
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 24; ++i) {
        const float a = i * 15.0f * 0.0174533f;
        boxes.push_back(AddShape("Box", PrimitiveMeshes::Box({1, 1, 1}), {std::sin(a) * 12, 0.5f, std::cos(a) * 12}, Paint));
    }
    std::vector<bool> windowed;
    // The answers are stored while the window is open, because closing it changes where the camera
    // gets its aspect from. Nothing in the scene changes between the two rounds, so a difference
    // could come only from the window.
    for (auto* b : boxes) windowed.push_back(b->IsVisible());
    Window::Close();
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i]->IsVisible(), windowed[i]) << i;
    EXPECT_EQ(camera->Aspect(), 320.0f / 180.0f);
}

TEST_F(WindowFixture, DeformedMeshIsUploadedOncePerChange) {
    BuildCarScene();
    auto* body = Testing::Harness::CreateObject("Dent")->AddComponent<MeshFilter>();
    body->SetSharedMesh(PrimitiveMeshes::Box({1, 1, 1}, 4));
    body->GetSceneObject()->AddComponent<MeshRenderer>()->SetSharedMaterials({std::make_shared<Material>("M", Paint)});
    // This first frame uploads the scene's meshes, so the counts below show nothing but the later
    // changes.
    _harness.Step();
    auto mesh = body->GetMesh();
    for (int frame = 0; frame < 3; ++frame) {
        // This is a copy: moving its vertex does nothing until SetVertices() hands it back. One
        // such call per frame must cost exactly one upload, and the unchanged meshes around it
        // none.
        auto v = mesh->Vertices();
        v[0].y -= 0.05f;
        mesh->SetVertices(std::move(v));
        _harness.Step();
        EXPECT_EQ(Window::MeshUploadsLastFrame(), 1) << "frame " << frame;
    }
    _harness.Step();
    EXPECT_EQ(Window::MeshUploadsLastFrame(), 0) << "an unchanged mesh stays on the GPU";
}

TEST_F(WindowFixture, BlurShaderMixesNeighboursAndCopyDoesNot) {
    // Left half red, right half blue, blitted through a render texture onto the window after the
    // cameras of the frame (there are none here).
    auto image = std::make_shared<Texture2D>(64, 64, "Halves");
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) image->SetPixel(x, y, x < 32 ? Color::red() : Color::blue());
    image->Apply();
    Material blur("Blur");
    blur.shader = "Blur";
    auto target = std::make_shared<RenderTexture>(64, 64, 0);
    // The hook captures this pointer by reference and reads it anew each frame, so setting it to
    // null later turns the blur into a plain copy without a second hook.
    const Material* pass = &blur;
    const int hook = FrameLoop::AddHook(FrameStage::Render, 10, [&] {
        Shader::SetGlobalFloat("_offset", 3.5f);
        Graphics::Blit(image.get(), target.get(), pass);
        // A null destination is the window and a null material a plain copy. This pass does not
        // add to the target's writes, so two frames end with a count of 2.
        Graphics::Blit(target.get(), nullptr, nullptr);
    });
    _harness.Step();
    Grab();
    // In a frame 320 wide, each of the 64 texels covers 5 pixels. Pixel 152 falls in texel 30, two
    // short of the seam at 32: red in the source, but close enough for the blur to bring in blue.
    const Pixel nearSeam = At(_width / 2 - 8, _height / 2);
    EXPECT_GT(nearSeam.b, 40) << "blue spread left over the seam";
    EXPECT_GT(nearSeam.r, 80);
    EXPECT_TRUE(Near(At(4, _height / 2), Color::red(), 3)) << "far from the seam it stays red";

    pass = nullptr;
    _harness.Step();
    Grab();
    EXPECT_TRUE(Near(At(_width / 2 - 8, _height / 2), Color::red(), 3)) << "a plain copy does not mix";
    // The hook refers to locals of this test and must be removed before they go out of scope.
    FrameLoop::RemoveHook(hook);
    EXPECT_EQ(target->WriteCount(), 2);
}

TEST_F(WindowFixture, ParticlesAndTrailsShareOneBlendedCall) {
    Camera* camera = BuildCarScene();
    auto* smoke = Testing::Harness::CreateObject("Smoke")->AddComponent<ParticleSystem>();
    smoke->GetTransform()->SetPosition({0, 2.5f, 0});
    smoke->GetTransform()->LookAt(Vector3(0, 10, 0));
    smoke->main.startColor = Color(1, 1, 1, 1);
    smoke->main.startSize = 1.5f;
    // Without fading, the particles stay fully white, which the brightness check on the first one
    // needs.
    smoke->fadeOut = false;
    smoke->emission.rateOverTime = 200;
    SceneObject* wheel = Testing::Harness::CreateObject("Skidding Wheel");
    wheel->GetTransform()->SetPosition({-3, 0, -4});
    auto* skid = wheel->AddComponent<TrailRenderer>();
    skid->startWidth = skid->endWidth = 0.6f;
    skid->startColor = skid->endColor = Color(0.02f, 0.02f, 0.02f, 1);
    skid->time = 10;
    for (int i = 0; i < 10; ++i) {
        // The wheel goes from x = -3 to 0 in ten moves with a frame after each, which lays a trail
        // long enough to sample at point 4. It stands still afterwards, so the frame after Clear()
        // has no trail to draw.
        wheel->GetTransform()->Translate({0.3f, 0, 0});
        _harness.Step();
    }
    const int withBoth = Window::DrawCallsLastFrame();
    Grab();
    const Pixel puff = AtWorld(*camera, smoke->Particles().front().position);
    EXPECT_GT(puff.Brightness(), 600) << "white quads face the camera";
    const Pixel mark = AtWorld(*camera, skid->GetPosition(4));
    EXPECT_LT(mark.Brightness(), 60) << "the skid mark lies dark on the grass";

    // Removing the particles must leave the count unchanged, and removing the trail as well must
    // lower it by one. Two separate calls would already drop it here.
    smoke->Stop(true);
    _harness.Step();
    EXPECT_EQ(Window::DrawCallsLastFrame(), withBoth) << "the trail alone still takes the one call";
    skid->Clear();
    _harness.Step();
    EXPECT_EQ(Window::DrawCallsLastFrame(), withBoth - 1);
}

// A camera at eye level looking along the level: the sky blends from the horizon's colour at the
// middle of the frame to the zenith's at the top; off, the frame is the camera's flat background.
TEST_F(WindowFixture, SkyGradientRunsFromTheHorizonToTheZenithBehindTheScene) {
    SceneObject* eye = Testing::Harness::CreateObject("Camera");
    eye->GetTransform()->SetPosition({0, 2, 0});
    auto* camera = eye->AddComponent<Camera>();
    camera->backgroundColor = Sky;
    camera->fieldOfView = 90;
    RenderSettings& settings = RenderSettings::Current();
    settings.skyHorizonColor = {0.95f, 0.8f, 0.6f, 1};
    settings.skyZenithColor = {0.1f, 0.3f, 0.8f, 1};
    // A box in front hides the sky where it stands: the sky lies behind the scene.
    AddShape("Box", PrimitiveMeshes::Box({2, 2, 2}), {0, 2, 10}, Paint);

    // The colours are set but the gradient is not switched on yet, so this frame must ignore them.
    _harness.Step();
    Grab();
    EXPECT_TRUE(Near(At(5, _height / 2 - 1), Sky, 3)) << "gradient off: the background colour";

    settings.skyGradient = true;
    _harness.Step();
    Grab();
    // The camera is level, so the horizon lies at mid-height. Column 5 keeps clear of the box,
    // which covers a small area around the centre.
    EXPECT_TRUE(Near(At(5, _height / 2 - 1), settings.skyHorizonColor, 8)) << "the horizon at eye level";
    EXPECT_TRUE(Near(At(_width / 2, _height - 3), settings.skyHorizonColor, 8)) << "below the horizon, still its colour";
    const Pixel top = At(_width / 2, 1), quarter = At(_width / 2, _height / 4);
    EXPECT_LT(top.r, quarter.r) << "redder towards the horizon";
    EXPECT_GT(top.b, quarter.b) << "bluer towards the zenith";
    // Red goes from about 242 at the horizon to about 26 at the zenith, with a midpoint near 134.
    // A value under 120 means the top row is more than halfway to the zenith's colour.
    EXPECT_LT(top.r, 120);
    // The box is 2 deep around z = 10, so its near face is at z = 9.
    const Pixel box = AtWorld(*camera, {0, 2, 9});
    EXPECT_GT(box.r, 2 * box.g) << "the box drawn over the sky";
}

// Where the driver gives several samples per pixel, a slanted edge shades off through blends of
// its two sides instead of stepping straight from one to the other.
TEST_F(WindowFixture, MultisampledFramesSmoothSlantedEdges) {
    ASSERT_GE(Window::Samples(), 1);
    if (Window::Samples() == 1) GTEST_SKIP() << "the driver offers no multisampled frame";
    EXPECT_EQ(Window::Samples(), 4);
    SceneObject* eye = Testing::Harness::CreateObject("Camera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->backgroundColor = Color::black();
    auto* box = AddShape("Slanted", PrimitiveMeshes::Box({6, 6, 0.1f}), {0, 0, 0}, Color::white());
    box->GetTransform()->SetRotation(Quaternion::Euler(0, 0, 17));
    // Unlit white on black leaves no shades of its own. Values between 30 and 225 can then come
    // only from pixels that mix both sides of an edge, whereas shading could have made the whole
    // face count.
    box->SharedMaterial()->unlit = true;
    _harness.Step();
    Grab();
    int between = 0;
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            const Pixel p = At(x, y);
            if (p.r > 30 && p.r < 225) ++between;
        }
    EXPECT_GT(between, 100) << "blended pixels along the box's edges";
}

}  // namespace
}  // namespace Engine
