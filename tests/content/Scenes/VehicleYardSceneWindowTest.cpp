// The vehicle yard as the player sees it through the chase camera with the trailer hitched,
// a few metres down the lane (a fresh copy lands in build/screenshots/vehicle-yard.png).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Window.h"
#include "engine/Testing/FrameGrab.h"
#include "engine/UI/Button.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "orvik/Balance/GameSettings.h"
#include "tests/Support/VehicleYardScene.h"

namespace {

using Engine::Testing::FrameGrab;

TEST(VehicleYardSceneWindow, ShowsTheCarWithItsTrailerHitchedBehindIt) {
    YardTesting::VehicleYardScene yard;
    ASSERT_TRUE(yard.Complete());
    std::string error;
    if (!FrameGrab::OpenTestWindow(960, 540, error)) GTEST_SKIP() << "no window: " << error;
    // The walker gets in as the player would: up to the car's side and the enter key.
    using Scene = YardTesting::VehicleYardScene;
    Scene::Press("<Keyboard>/w");
    yard.harness.StepSeconds(0.8);
    Scene::Press("<Keyboard>/w", 0);
    Scene::Press("<Keyboard>/f");
    yard.harness.Step();
    Scene::Press("<Keyboard>/f", 0);
    yard.harness.Step();
    ASSERT_EQ(yard.player->Vehicle(), yard.car);
    yard.input->ConnectTrailer();
    yard.harness.StepSeconds(2.5);
    ASSERT_EQ(yard.car->ConnectedTrailer(), yard.trailer);
    Scene::Press("<Keyboard>/w");
    yard.harness.StepSeconds(2.5);
    Scene::Press("<Keyboard>/w", 0);
    yard.harness.Step(10);

    FrameGrab frame;
    ASSERT_TRUE(frame.Grab());
    const auto dir = std::filesystem::path(KORVANTA_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(frame.Save(dir / "vehicle-yard.png", error)) << error;

    const Engine::Camera& camera = *Engine::Camera::Main();
    const Engine::Vector3 bed = yard.trailer->GetTransform()->TransformPoint({0, 0.3f, -0.5f});
    const FrameGrab::Rgb trailer = frame.AtWorld(camera, bed);
    EXPECT_GT(trailer.r, trailer.b + 60) << "the orange trailer's bed is in view behind the car";
    const FrameGrab::Rgb car = frame.AtWorld(camera, yard.car->GetTransform()->TransformPoint(yard.car->Bounds().center));
    EXPECT_GT(car.r, car.g + 40) << "the red hatch ahead of it";
    Engine::Window::Close();
}

TEST(VehicleYardSceneWindow, OnAPhoneThePanelSlidesDownOverTheYardWithTheWalkersSticks) {
    Orvik::GameSettings::IsMobilePlatform = true;
    YardTesting::VehicleYardScene yard;
    std::string error;
    if (!FrameGrab::OpenTestWindow(960, 540, error)) {
        Orvik::GameSettings::IsMobilePlatform = false;
        GTEST_SKIP() << "no window: " << error;
    }
    yard.harness.Step();  // laid out for the window's size
    Engine::Button* open = nullptr;
    for (Engine::Button* b : Engine::FindObjectsOfType<Engine::Button>())
        if (b->GetSceneObject()->GetName() == "Controls") open = b;
    ASSERT_NE(open, nullptr);
    const Engine::Vector2 handle = open->GetComponent<Engine::RectTransform>()->WorldRect().Center();
    Engine::EventSystem::Click(handle, 0);
    yard.harness.StepSeconds(0.6);

    FrameGrab frame;
    ASSERT_TRUE(frame.Grab());
    const auto dir = std::filesystem::path(KORVANTA_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(frame.Save(dir / "vehicle-yard-phone.png", error)) << error;
    // The strip's buttons are light panels; where the first of them now sits there is no sky.
    Engine::Button* lights = nullptr;
    for (Engine::Button* b : Engine::FindObjectsOfType<Engine::Button>())
        if (b->GetSceneObject()->GetName() == "Lights") lights = b;
    ASSERT_NE(lights, nullptr);
    const Engine::Vector2 at = lights->GetComponent<Engine::RectTransform>()->WorldRect().Center();
    const FrameGrab::Rgb pixel = frame.At(static_cast<int>(at.x), frame.Height() - 1 - static_cast<int>(at.y));  // rects count from the bottom
    EXPECT_GT(pixel.Brightness(), 600) << "the opened strip is in view";
    Orvik::GameSettings::IsMobilePlatform = false;
    Engine::Window::Close();
}

}  // namespace
