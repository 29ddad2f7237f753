// The race camera in a window: the player's car drawn in the lower middle of the frame at speed on
// a real track, in the camera's paint colour (a fresh screenshot lands in build/screenshots/).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Window.h"
#include "engine/Testing/FrameGrab.h"
#include "orvik/GamePlay/CarController.h"
#include "tests/Support/ThrottleDriver.h"
#include "tests/content/Cameras/RaceOnTrack.h"

namespace CameraContent {
namespace {

using Engine::Testing::FrameGrab;

TEST(RaceCameraWindow, TheCarAtSpeedIsDrawnInTheLowerMiddleOfTheFrame) {
    RaceOnTrack t("Beginner_1");
    ASSERT_TRUE(t.track && t.track->loaded);
    Orvik::CarController* car = t.track->PlaceCar("hatch");
    ASSERT_NE(car, nullptr);
    auto* driver = car->GetSceneObject()->AddComponent<DriverTesting::ThrottleDriver>();
    car->SetCarControl(driver);
    driver->value = 1;
    t.Frame(60 * 4);
    // The window opens once the car is up to speed: only the last frames are drawn.
    std::string error;
    if (!FrameGrab::OpenTestWindow(960, 540, error)) GTEST_SKIP() << "no window: " << error;
    t.Frame(2);
    FrameGrab frame;
    ASSERT_TRUE(frame.Grab());
    const auto dir = std::filesystem::path(KORVANTA_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(frame.Save(dir / "race-camera.png", error)) << error;

    const Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Vector3 centre = car->GetTransform()->Position() + Engine::Vector3(0, 0.6f, 0);
    const Engine::Vector3 onScreen = camera->WorldToScreenPoint(centre);
    EXPECT_NEAR(onScreen.x / static_cast<float>(camera->PixelWidth()), 0.5f, 0.05f);
    EXPECT_LT(onScreen.y / static_cast<float>(camera->PixelHeight()), 0.5f) << "below the middle: the camera looks down on it";
    auto* body = car->GetTransform()->Find("Body")->GetSceneObject()->GetComponent<Engine::MeshRenderer>();
    const Engine::Color paint = body->SharedMaterial()->color;
    const FrameGrab::Rgb drawn = frame.AtWorld(*camera, centre);
    EXPECT_NEAR(drawn.r, paint.r * 255, 90);
    EXPECT_NEAR(drawn.g, paint.g * 255, 90);
    EXPECT_NEAR(drawn.b, paint.b * 255, 90);
    Engine::Window::Close();
}

}  // namespace
}  // namespace CameraContent
