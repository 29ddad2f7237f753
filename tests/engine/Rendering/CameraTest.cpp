/*
 * Checks how cameras and mesh renderers agree on what is seen, and in what order cameras draw. The
 * helpers put a camera or a one-unit box on an object made through the harness, so every test
 * declares its own Harness before calling them. Visibility is asked by three routes that must
 * agree: IsVisible() on a renderer, Cull() on a camera, and the pipeline's pass over several
 * cameras. These answers come on request from the current scene; the test of drawing order is the
 * one that steps a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Objects/Mesh.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "engine/Rendering/RenderPipeline.h"
#include "engine/Rendering/RenderTexture.h"
#include "engine/Testing/Harness.h"

namespace Engine {
namespace {

// The far plane is fixed at 100 so that tests can place boxes at known distances on either side of
// it, such as 10 and 120. The name matters too: the drawing-order test reads it back to tell the
// cameras apart.
Camera* MakeCamera(const std::string& name, const Vector3& position, const Vector3& lookAt) {
    SceneObject* o = Testing::Harness::CreateObject(name);
    o->GetTransform()->SetPosition(position);
    o->GetTransform()->LookAt(lookAt);
    auto* camera = o->AddComponent<Camera>();
    camera->farClipPlane = 100.0f;
    return camera;
}

MeshRenderer* MakeBox(const std::string& name, const Vector3& position) {
    SceneObject* o = Testing::Harness::CreateObject(name);
    o->GetTransform()->SetPosition(position);
    o->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMeshes::Box({1, 1, 1}));
    return o->AddComponent<MeshRenderer>();
}

TEST(CameraTest, RendererIsVisibleOnlyInsideTheFrustum) {
    Testing::Harness h;
    MakeCamera("Camera", {0, 0, 0}, {0, 0, 1});
    // A box reaches 0.5 from its centre. At x = 5.9 it spans 5.4 to 6.4 and must count as visible
    // although part of it is outside. At z = 120 it begins at 119.5, past the far plane of 100,
    // and at z = -0.6 it ends at -0.1, still behind the camera.
    struct Case {
        const char* what;
        Vector3 position;
        bool visible;
    } cases[] = {
        {"straight ahead", {0, 0, 10}, true},
        {"off to the side but straddling the edge", {5.9f, 0, 10}, true},
        {"far off to the side", {30, 0, 10}, false},
        {"behind", {0, 0, -10}, false},
        {"beyond the far plane", {0, 0, 120}, false},
        {"closer than the near plane", {0, 0, -0.6f}, false},
        {"above the view", {0, 20, 10}, false},
    };
    // No frame is stepped, so IsVisible() has to answer from the transforms as they stand. Boxes
    // of earlier cases stay in the scene, but each check asks its own renderer.
    for (const Case& c : cases) EXPECT_EQ(MakeBox(c.what, c.position)->IsVisible(), c.visible) << c.what;
}

TEST(CameraTest, VisibilityFollowsCamerasAndRendererFlags) {
    Testing::Harness h;
    MeshRenderer* north = MakeBox("North", {0, 0, 20});
    MeshRenderer* south = MakeBox("South", {0, 0, -20});
    EXPECT_FALSE(north->IsVisible()) << "no camera, nothing is seen";

    Camera* front = MakeCamera("Front", {0, 1, 0}, {0, 1, 10});
    Camera* back = MakeCamera("Back", {0, 1, 0}, {0, 1, -10});
    EXPECT_TRUE(north->IsVisible());
    EXPECT_TRUE(south->IsVisible()) << "any one camera is enough";

    back->SetEnabled(false);
    EXPECT_FALSE(south->IsVisible()) << "a disabled camera sees nothing";
    // Back is enabled again first, so that the next check depends on its inactive object alone.
    back->SetEnabled(true);
    back->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(south->IsVisible()) << "nor does one on an inactive object";

    north->forceRenderingOff = true;
    EXPECT_FALSE(north->IsVisible()) << "forced off: in view, but no camera draws it";
    north->forceRenderingOff = false;
    north->SetEnabled(false);
    EXPECT_FALSE(north->IsVisible());
    north->SetEnabled(true);

    north->GetSceneObject()->SetLayer(5);
    // The mask clears bit 5 and keeps the other bits, so North is hidden by its move to layer 5.
    // Back cannot make up for it: it is still inactive and faces the other way.
    front->cullingMask = ~(1u << 5);
    EXPECT_FALSE(north->IsVisible()) << "a camera does not see layers it leaves out";
}

TEST(CameraTest, VisibilityPassAgreesWithIsVisibleAndTracksMovement) {
    Testing::Harness h;
    Camera* a = MakeCamera("A", {0, 0, 0}, {0, 0, 1});
    Camera* b = MakeCamera("B", {0, 0, 0}, {1, 0, 0});
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 36; ++i) {
        // The factor turns degrees into radians. Box 0 lands at (0, 0, 15), ahead of A, and box 9,
        // at 90 degrees, at about (15, 0, 0), ahead of B. Boxes near 225 degrees lie behind both
        // cameras, so the comparison below covers unseen boxes too.
        const float angle = i * 10.0f * 0.0174533f;
        boxes.push_back(MakeBox("Box" + std::to_string(i), {std::sin(angle) * 15, 0, std::cos(angle) * 15}));
    }
    std::vector<std::vector<Renderer*>> visible;
    RenderPipeline::VisibilityPass({a, b}, visible);
    ASSERT_EQ(visible.size(), 2u);
    EXPECT_FALSE(visible[0].empty());
    EXPECT_FALSE(visible[1].empty());
    for (MeshRenderer* box : boxes) {
        bool inPass = false;
        for (const auto& list : visible)
            for (Renderer* r : list) inPass |= r == box;
        EXPECT_EQ(inPass, box->IsVisible()) << box->GetSceneObject()->GetName();
    }
    std::vector<Renderer*> culled;
    // Vector equality compares position by position, so Cull() must return the same renderers as
    // the pass and in the same order.
    a->Cull(culled);
    EXPECT_EQ(culled, visible[0]);

    MeshRenderer* ahead = boxes[0];
    ahead->GetTransform()->SetPosition({0, 0, -15});
    // The same vector is passed in again, so Cull() has to replace its contents. Appending would
    // leave this box's earlier entry in place and the search would find it.
    a->Cull(culled);
    EXPECT_EQ(std::find(culled.begin(), culled.end(), ahead), culled.end()) << "moved behind camera A";
}

TEST(CameraTest, MainCameraIsTheTaggedOne) {
    Testing::Harness h;
    MakeCamera("Untagged", {0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* tagged = MakeCamera("Tagged", {0, 0, 0}, {0, 0, 1});
    tagged->GetSceneObject()->SetTag(Camera::MainCameraTag);
    EXPECT_EQ(Camera::Main(), tagged);
    // The untagged camera is still enabled here, yet Main() returns null instead of falling back
    // to it.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(CameraTest, CamerasRenderByDepthAfterTheirCallback) {
    Testing::Harness h;
    Camera* late = MakeCamera("Late", {0, 0, 0}, {0, 0, 1});
    // Late is created first but has the higher depth, so creation order and depth order disagree
    // and the expected sequence must come from depth.
    late->depth = 5;
    Camera* early = MakeCamera("Early", {0, 0, 0}, {0, 0, 1});
    early->depth = -1;
    early->targetTexture = std::make_shared<RenderTexture>(64, 32, 16);

    struct Listener : Object {
        std::vector<std::string> order;
        void On(Camera& c) { order.push_back(c.GetSceneObject()->GetName()); }
    } listener;
    const auto& order = listener.order;
    Delegate<void(Camera&)> handler(&listener, &Listener::On);
    RenderPipeline::BeginCameraRendering().Add(handler);
    h.Step();
    // The handler points at a local object, so it has to leave the pipeline's event before the
    // test ends. With it gone, the direct Render() below must not add a third name.
    RenderPipeline::BeginCameraRendering().Remove(handler);

    EXPECT_EQ(order, (std::vector<std::string>{"Early", "Late"}));
    EXPECT_EQ(early->RenderCount(), 1);
    EXPECT_EQ(early->targetTexture->WriteCount(), 1);
    EXPECT_FLOAT_EQ(early->Aspect(), 2.0f) << "a target texture sets the aspect";

    late->Render();
    EXPECT_EQ(late->RenderCount(), 2) << "Render() draws at once, outside the frame too";
    EXPECT_EQ(order.size(), 2u) << "the callback was removed";
}

TEST(CameraTest, BadClipValuesStillGiveAFiniteView) {
    Testing::Harness h;
    Camera* c = MakeCamera("Camera", {0, 0, 0}, {0, 0, 1});
    // Used as they stand, a zero near plane, a NaN far plane and a negative angle would give a
    // degenerate or non-finite projection. The camera has to substitute usable values when it
    // culls and when it builds the matrix.
    c->nearClipPlane = 0;
    c->farClipPlane = std::nanf("");
    c->fieldOfView = -20;
    MeshRenderer* box = MakeBox("Box", {0, 0, 10});
    EXPECT_TRUE(box->IsVisible());
    const Matrix4x4 p = c->ProjectionMatrix();
    for (float v : p.m) EXPECT_TRUE(std::isfinite(v));
}

TEST(CameraTest, WorldBoundsFollowRotationAndScale) {
    Testing::Harness h;
    MeshRenderer* box = MakeBox("Box", {1, 2, 3});
    // The box has half sizes of 0.5. Scaling makes the one on local X 1.0, and the quarter turn
    // about Y carries it onto Z, leaving 0.5 on world X. The centre stays at the object's
    // position.
    box->GetTransform()->SetLocalScale({2, 1, 1});
    box->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
    const Bounds b = box->WorldBounds();
    EXPECT_NEAR(b.center.x, 1, 1e-5f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-5f) << "the long side turned onto Z";
}

}  // namespace
}  // namespace Engine
