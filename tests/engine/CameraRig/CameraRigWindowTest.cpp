/*
 * Renders a small scene in a real window and checks the centre pixel, to show that the brain's
 * camera is the one the window draws. The test turns the orbit by writing its angles, steps the
 * harness so that the camera follows, then grabs the frame and judges its colour. Where no window
 * can be opened the test is skipped, not failed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/FramingBody.h"
#include "engine/CameraRig/OrbitAim.h"
#include "engine/CameraRig/VirtualCamera.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "engine/Rendering/Window.h"
#include "engine/Testing/FrameGrab.h"
#include "engine/Testing/Harness.h"

using namespace Engine;

namespace {

constexpr Color Red{0.85f, 0.1f, 0.1f, 1}, Blue{0.1f, 0.2f, 0.85f, 1};

// The box's own channel stands out, however it is lit.
bool Shows(const Testing::FrameGrab::Rgb& p, bool red) {
    // Channels are compared with each other, not with fixed levels, so shading does not matter.
    // Green gets a looser test for blue because that box has more green in it, 0.2 against 0.1.
    return red ? p.r > 2 * p.g && p.r > 2 * p.b : p.b > 2 * p.r && p.b > p.g;
}

void Box(const char* name, const Vector3& position, const Color& colour) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform()->SetPosition(position);
    o->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMeshes::Box({2, 2, 2}));
    o->AddComponent<MeshRenderer>()->SetSharedMaterials({std::make_shared<Material>(name, colour)});
}

// What the window draws is the brain's camera: an orbit camera round the origin between a red box on
// the west and a blue one on the east shows the red one looking east and the blue one looking west.
TEST(CameraRigWindowTest, TheWindowShowsThroughTheBrainsCamera) {
    Testing::Harness h;
    std::string error;
    if (!Testing::FrameGrab::OpenTestWindow(320, 180, error)) GTEST_SKIP() << "no window: " << error;
    Box("West", {-4, 0, 0}, Red);
    Box("East", {4, 0, 0}, Blue);
    SceneObject* eye = SceneObject::Create("Main Camera");
    eye->SetTag(Camera::MainCameraTag);
    eye->AddComponent<Camera>();
    eye->AddComponent<CameraBrain>()->defaultBlend = CameraBlendDefinition::Cut();
    SceneObject* pivot = SceneObject::Create("Pivot");
    auto* vcam = SceneObject::Create("Orbit")->AddComponent<VirtualCamera>();
    vcam->follow = pivot->GetTransform();
    vcam->GetSceneObject()->AddComponent<FramingBody>()->cameraDistance = 12.0f;
    auto* aim = vcam->GetSceneObject()->AddComponent<OrbitAim>();
    aim->horizontalAxis.maxSpeed = 0.0f;
    aim->verticalAxis.maxSpeed = 0.0f;

    Testing::FrameGrab frame;
    for (const auto& [heading, red, name] : {std::tuple{90.0f, true, "east"}, std::tuple{-90.0f, false, "west"}}) {
        aim->horizontalAxis.value = heading;
        aim->verticalAxis.value = 10.0f;
        // The brain is not set to manual here, so stepping alone moves the camera. At heading 90
        // and pitch 10 it stands near (-11.8, 2.1, 0); its centre ray passes x = -4 at height 4 *
        // tan 10 = 0.71 and so meets the west box first.
        h.Step(2);
        ASSERT_TRUE(frame.Grab());
        EXPECT_TRUE(Shows(frame.At(frame.Width() / 2, frame.Height() / 2), red)) << "looking " << name;
        // EXPECT does not end the test, so the picture is also written for a heading whose colour
        // was wrong.
        std::filesystem::create_directories(std::filesystem::path(KORVANTA_BINARY_DIR) / "screenshots");
        frame.Save(std::filesystem::path(KORVANTA_BINARY_DIR) / "screenshots" / (std::string("orbit-") + name + ".png"), error);
    }
    Window::Close();
}

}  // namespace
