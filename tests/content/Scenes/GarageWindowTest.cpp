/*
 * Runs the showroom in a real 960 by 540 window, one test checking what a crash looks like on
 * screen and the other how the mouse moves the camera. Both open the window first, then register
 * the content, build the garage scene and call the manager's Init; after that, time passes only
 * through the harness's steps. The crash test waits for the first dent, grabs a frame and compares
 * its pixels with where the objects are in the world. The camera test puts SDL events in the queue
 * and steps the harness so that they take effect.
 */
#include <gtest/gtest.h>
#include <SDL.h>

#include <filesystem>
#include <string>

#include "content/Content.h"
#include "content/Scenes/GarageScene.h"
#include "content/Templates/CrasherTemplates.h"
#include "engine/Objects/Scene.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Window.h"
#include "engine/Testing/FrameGrab.h"
#include "engine/Testing/Harness.h"
#include "engine/CameraRig/OrbitAim.h"
#include "korvanta/Camera/GarageCameraController.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "korvanta/Helper/CoroutineHelper.h"
#include "korvanta/Core/GarageCrashManager.h"
#include "korvanta/Core/GarageManager.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/Vehicle/VehicleManager.h"
#include "orvik/GamePlay/Damage/VehicleDamageController.h"
#include "tests/Support/VehicleDamageProbe.h"

namespace {

using Engine::Testing::FrameGrab;

// The channel that leads a colour: 0 red, 1 green, 2 blue.
int Lead(float r, float g, float b) { return r >= g && r >= b ? 0 : (g >= b ? 1 : 2); }

// The showroom in a window as the main menu shows it, its crash manager given one crasher: the
// frame just after the first dent shows the crasher in the vehicle it hits.
TEST(GarageWindow, ACrashInProgressShowsTheCrasherAtTheVehicle) {
    Engine::Testing::Harness harness;
    std::string error;
    // The skip returns from the test at once, so a machine without a display builds no scene.
    if (!FrameGrab::OpenTestWindow(960, 540, error)) GTEST_SKIP() << "no window: " << error;
    Content::RegisterAll();
    Korvanta::AllVehiclesHolderSO::Instance()->SetToDefaultValues();
    Korvanta::GlobalVariablesHolderSO::Instance()->SetSelectedVehicleId(1);  // the saloon
    Content::BuildGarageScene(Engine::Scene{});
    auto* crash = Engine::FindObjectOfType<Korvanta::GarageCrashManager>();
    ASSERT_NE(crash, nullptr);
    // Replaces the whole list before Init and the first step, so the crasher awaited below can
    // only come from this one key.
    crash->crashers = {Content::WreckingBallCrasherKey};
    Engine::FindObjectOfType<Korvanta::GarageManager>()->Init();
    // Stops at the first frame that has a crasher, or gives up after 120; the pointer is then null
    // and the assertion ends the test.
    for (int i = 0; i < 120 && !crash->InstantiatedCrasher(); ++i) harness.Step();
    Engine::SceneObject* crasher = crash->InstantiatedCrasher();
    ASSERT_NE(crasher, nullptr);
    auto* vehicle = crash->ShownVehicleManager();
    ASSERT_NE(vehicle, nullptr);
    const Orvik::VehicleDamageController& damage = *vehicle->VehicleDamageController();
    // Stepping one frame at a time catches the first dent as it happens, so the grab below falls a
    // fixed 12 frames after contact.
    for (int i = 0; i < 180 && DamageTesting::DamageOf(damage).movedVertices == 0; ++i) harness.Step();
    ASSERT_GT(DamageTesting::DamageOf(damage).movedVertices, 0) << "the ball reaches the vehicle";
    harness.Step(12);  // and is in its door, shoving the vehicle over

    FrameGrab frame;
    ASSERT_TRUE(frame.Grab());
    const auto dir = std::filesystem::path(KORVANTA_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(frame.Save(dir / "garage-crash.png", error)) << error;

    const Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto* ball = crasher->GetTransform()->Find("Wrecking Ball")->GetSceneObject()->GetComponent<Engine::MeshRenderer>();
    auto* body = vehicle->GetTransform()->Find("Body")->GetSceneObject()->GetComponent<Engine::MeshRenderer>();
    const FrameGrab::Rgb ballSeen = frame.AtWorld(*camera, ball->WorldBounds().center);
    EXPECT_LT(ballSeen.Brightness(), 3 * 90) << "the dark iron ball where it is";
    EXPECT_LT((ball->WorldBounds().center - body->WorldBounds().center).Magnitude(), 2.5f) << "at the vehicle";
    const Engine::Color paint = body->SharedMaterial()->color;
    // World bounds are aligned to the world's axes, so this point is the middle of the box's low-z
    // face, however the body is turned.
    const FrameGrab::Rgb paintSeen = frame.AtWorld(*camera, body->WorldBounds().center + Engine::Vector3{0, 0, -body->WorldBounds().extents.z});
    // Only the leading channel is compared, since light and shade change how bright the paint
    // looks. Lead settles ties in the order red, green, blue, so a pure grey counts as red.
    EXPECT_EQ(Lead(static_cast<float>(paintSeen.r), static_cast<float>(paintSeen.g), static_cast<float>(paintSeen.b)),
              Lead(paint.r, paint.g, paint.b))
        << "the vehicle's paint at its back: " << paintSeen.r << "," << paintSeen.g << "," << paintSeen.b;
    Engine::Window::Close();
}

// What the window's event pump hands the input: the mouse as SDL reports it.
void PushMouse(Uint32 type, int x, int y, int dx = 0, int wheel = 0) {
    SDL_Event e{};
    // The window comes from the current GL context, so the test window must be open before the
    // first call.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(window);
        e.motion.x = x;
        e.motion.y = y;
        // The movement is the caller's figure, not worked out from x, so both must agree: going
        // from 480 to 384 needs -96.
        e.motion.xrel = dx;
        e.motion.state = SDL_BUTTON_LMASK;
    } else if (type == SDL_MOUSEWHEEL) {
        e.wheel.windowID = SDL_GetWindowID(window);
        e.wheel.y = wheel;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    } else {
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    // This only queues the event; it is handled when a later step pumps the queue, in the order
    // pushed.
    SDL_PushEvent(&e);
}

// The showroom's camera with the show running: a drag across a tenth of the window turns it 20
// degrees round the stand, and the wheel widens and narrows its view only as far as its limits.
TEST(GarageWindow, AMouseDragTurnsTheGarageCameraAndTheWheelZoomsItWithinItsLimits) {
    Engine::Testing::Harness harness;
    std::string error;
    if (!FrameGrab::OpenTestWindow(960, 540, error)) GTEST_SKIP() << "no window: " << error;
    Content::RegisterAll();
    Korvanta::AllVehiclesHolderSO::Instance()->SetToDefaultValues();
    Engine::SceneObject::Create("CoroutineHelper")->AddComponent<Korvanta::Helper::CoroutineHelper>()->Init();
    Engine::SceneObject::Create("GlobalInputManager")->AddComponent<Korvanta::GlobalInputManager>()->Init();
    Content::BuildGarageScene(Engine::Scene{});
    Engine::FindObjectOfType<Korvanta::GarageManager>()->Init();
    auto* controller = Engine::FindObjectOfType<Korvanta::Camera::GarageCameraController>();
    ASSERT_NE(controller, nullptr);
    // Lets the camera settle, so that the angle and position read next are a resting start for the
    // comparison.
    harness.StepSeconds(2);
    const Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const float before = controller->Pov()->horizontalAxis.value;  // degrees
    const Engine::Vector3 eyeBefore = camera->GetTransform()->Position();

    // Puts the pointer at the window's centre with no movement before the press, so the drag
    // starts from a known place.
    PushMouse(SDL_MOUSEMOTION, 480, 270);
    PushMouse(SDL_MOUSEBUTTONDOWN, 480, 270);
    harness.Step();
    // 96 of the window's 960 pixels is the tenth that should give 20 degrees; going left lowers
    // the axis value.
    PushMouse(SDL_MOUSEMOTION, 384, 270, -96);
    harness.Step();
    PushMouse(SDL_MOUSEBUTTONUP, 384, 270);
    // A second after the release, the angle must still be exactly the drag's 20 degrees away, so
    // any drifting on would show.
    harness.StepSeconds(1);
    EXPECT_NEAR(controller->Pov()->horizontalAxis.value, before - 20.0f, 0.01f);
    EXPECT_GT((camera->GetTransform()->Position() - eyeBefore).Magnitude(), 1.0f) << "the camera went round the stand";

    float widest = 0, narrowest = 180;  // degrees of the window's view
    // Eight turns one way, then ten the other: the second run outweighs the first, 2000 against
    // 1600, so the view is driven from one limit right across to the other.
    for (int wheel : {200, 200, 200, 200, 200, 200, 200, 200, -200, -200, -200, -200, -200, -200, -200, -200, -200, -200}) {
        PushMouse(SDL_MOUSEWHEEL, 480, 270, 0, wheel);
        harness.Step(3);
        widest = std::max(widest, camera->fieldOfView);
        narrowest = std::min(narrowest, camera->fieldOfView);
    }
    // The extremes are gathered over all the samples, so a view that overshot in any of them would
    // fail even if it came back.
    EXPECT_NEAR(widest, 60.0f, 0.01f) << "zoomed out to the limit and no further";
    EXPECT_NEAR(narrowest, 30.0f, 0.01f) << "zoomed in to the limit and no further";
    ASSERT_TRUE(FrameGrab().Grab());
    Engine::Window::Close();
}

}  // namespace
