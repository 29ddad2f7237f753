// The race camera as a player sees it: on a real track, the racing scene's chase camera behind and
// above the player's car at speed, looking at it, at the distance and height of the car's profile.

#include <gtest/gtest.h>

#include <cmath>

#include "content/Cameras/RaceCameraProfile.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Camera.h"
#include "engine/Testing/LogCapture.h"
#include "orvik/GamePlay/CarController.h"
#include "tests/Support/CameraViewFromCar.h"
#include "tests/Support/ThrottleDriver.h"
#include "tests/content/Cameras/RaceOnTrack.h"

namespace CameraContent {
namespace {

using Engine::Vector3;

using View = TestSupport::CameraView;

// Where the camera is, seen from the car's position, and how squarely it looks at the point its
// profile aims at, `lookHeight` metres above that.
View ViewOf(const Engine::Transform& eye, const Engine::Transform& car, float lookHeight) {
    return TestSupport::ViewFromCar(eye, car, car.Position(), car.Position() + Vector3::up() * lookHeight);
}

struct Drive {
    const char* race;
    const char* vehicle;
    const char* profile;
};

class RaceCameraAtSpeed : public ::testing::TestWithParam<Drive> {};

TEST_P(RaceCameraAtSpeed, SitsBehindAndAboveTheCarAsItsProfileSaysAndLooksAtIt) {
    const Drive d = GetParam();
    Engine::Testing::LogCapture log;
    RaceOnTrack t(d.race, d.vehicle);
    ASSERT_NE(t.cameras, nullptr);
    ASSERT_TRUE(t.track && t.track->loaded);
    const auto* profile = Engine::Resources::Load<Content::RaceCameraProfile>(d.profile);
    ASSERT_NE(profile, nullptr);

    Orvik::CarController* car = t.track->PlaceCar(d.vehicle);
    ASSERT_NE(car, nullptr);
    auto* driver = car->GetSceneObject()->AddComponent<DriverTesting::ThrottleDriver>();
    car->SetCarControl(driver);
    driver->value = 1;
    EXPECT_EQ(t.cameras->vehicleCameraController->VehicleManager(), car->GetComponent<Korvanta::VehicleManager>());
    for (int i = 0; i < 60 * 10 && car->CurrentSpeed() < 18; ++i) t.Frame();
    ASSERT_GE(car->CurrentSpeed(), 18) << "the car should reach 65 km/h on the first straight";
    t.Frame(30);  // half a second more at speed

    const View v = ViewOf(*t.Eye(), *car->GetTransform(), profile->lookHeight);
    EXPECT_NEAR(v.behind, profile->distance, 0.6f);
    EXPECT_NEAR(v.side, 0.0f, 0.3f);
    EXPECT_NEAR(v.above, profile->height, 0.3f);
    EXPECT_GT(v.aim, 0.995f);
    // The speed widens the view beyond the profile's own.
    EXPECT_GT(Engine::Camera::Main()->fieldOfView, profile->fieldOfView + 2.0f);
    EXPECT_LT(Engine::Camera::Main()->fieldOfView, profile->fieldOfView + 20.0f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Tracks, RaceCameraAtSpeed,
                         ::testing::Values(Drive{"Beginner_1", "hatch", "Cameras/RaceCameraClose"},
                                           Drive{"Beginner_3", "truck", "Cameras/RaceCameraFar"}),
                         [](const auto& info) { return std::string(info.param.vehicle); });

}  // namespace
}  // namespace CameraContent
