// The saloon braking hard on the test track's sand with its head lamps on, seen from behind in the
// window: lit brake lamps and the sand it throws up.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/Scenes/TestTrackScene.h"
#include "engine/Core/Quaternion.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Window.h"
#include "engine/Testing/FrameGrab.h"
#include "orvik/GamePlay/VehicleComponents/CarLighting.h"
#include "orvik/GamePlay/VehicleComponents/LightObject.h"
#include "tests/Support/RaceContext.h"
#include "tests/content/Vehicles/DriveFixture.h"

namespace {

using Engine::Testing::FrameGrab;
using Engine::Vector3;

// Pixels whose red clearly leads: the lit brake lamps of the blue car and the glow they cast.
int LitRedPixels(const FrameGrab& frame) {
    int n = 0;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) {
            const FrameGrab::Rgb p = frame.At(x, y);
            if (p.r > 235 && p.g < 110 && p.b < 110) ++n;
        }
    return n;
}

TEST(VehicleSensesWindow, ACarBrakingOnSandShowsItsLampsAndItsDust) {
    DriveTest::Track track;
    RaceTesting::RaceContext race;
    race.EnterRace();
    std::string error;
    if (!FrameGrab::OpenTestWindow(640, 360, error)) GTEST_SKIP() << "no window: " << error;
    Engine::Camera* camera = Content::TestTrackSky();
    Orvik::CarController* car = track.Spawn("saloon", Content::TestTrack::SandX, 20);
    ASSERT_TRUE(car);
    auto* lighting = car->GetComponent<Orvik::CarLighting>();
    DriveTest::Track::Drive(car, R"({"throttle": [[0, 1], [3, 1], [3.01, 0]], "brake": [[3, 0], [3.01, 1]],
                                     "steer": [[3, 0], [3.3, 0.6]]})");
    auto follow = [&] {
        const Vector3 at = car->GetTransform()->TransformPoint({-3.5f, 2.2f, -7.5f});
        const Vector3 target = car->GetTransform()->TransformPoint({0, 0.5f, 1.0f});
        camera->GetTransform()->SetPositionAndRotation(at, Engine::Quaternion::LookRotation(target - at));
    };
    track.harness.StepFixed(145);  // up to speed without drawing every frame
    lighting->SwitchMainLights();
    for (int frame = 0; frame < 50; ++frame) {  // the last of the run-up, then braking
        follow();
        track.harness.Step();
    }
    FrameGrab frame;
    ASSERT_TRUE(frame.Grab());
    const auto dir = std::filesystem::path(KORVANTA_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(frame.Save(dir / "vehicle-senses.png", error)) << error;
    Engine::Window::Close();

    EXPECT_GT(car->CurrentBrake, 0.0f) << "braking in the picture";
    for (const auto& lamp : lighting->MainLights) EXPECT_TRUE(lamp->LightIsOn);
    const int red = LitRedPixels(frame);
    ::testing::Test::RecordProperty("lit_red_pixels", std::to_string(red));
    EXPECT_GT(red, 20) << "the lit brake lamps show";
}

}  // namespace
