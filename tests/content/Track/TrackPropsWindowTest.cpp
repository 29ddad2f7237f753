// The props of the races as the player sees them through the race camera, the car stopped on the
// road before them, in a window of the size of the pictures in docs/ (fresh copies land in
// build/screenshots/).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Window.h"
#include "engine/Testing/FrameGrab.h"
#include "korvanta/Obstacle/ExplosiveMine.h"
#include "korvanta/Obstacle/ObstacleBox.h"
#include "korvanta/Obstacle/ObstacleBoxGroup.h"
#include "korvanta/Obstacle/RagdollMainModule.h"
#include "korvanta/Obstacle/SpawnObjects.h"
#include "tests/Support/GameRace.h"
#include "tests/Support/TestDataDirectory.h"

namespace {

using Engine::Testing::FrameGrab;
using Engine::Vector3;
using RaceTesting::GameRace;

struct Shot {
    const char* race;
    const char* name;
    // The prop the car stops before, and the world point on it whose colour the picture shows.
    std::function<const Engine::Transform*()> prop;
    Vector3 look;  // m above the prop's position
    float behind;  // m the car stops before it
    float side;    // m the car stands to the right of the prop's line along the road
    std::function<bool(const FrameGrab::Rgb&)> colour;
    const char* what;
};

void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.race << " " << shot.name; }

template <typename T>
const Engine::Transform* First() {
    T* found = Engine::FindObjectOfType<T>();
    return found ? found->GetTransform() : nullptr;
}

class PropShot : public ::testing::TestWithParam<Shot> {
protected:
    void SetUp() override {
        std::string error;
        if (!FrameGrab::OpenTestWindow(960, 540, error)) GTEST_SKIP() << "no window: " << error;
    }
    void TearDown() override { Engine::Window::Close(); }

    Engine::Testing::Harness harness;
    GameRace game{harness, TestSupport::TestDataDirectory("PropShot")};
    FrameGrab frame;
};

TEST_P(PropShot, ShowsThePropAheadOfTheCar) {
    const Shot& shot = GetParam();
    ASSERT_TRUE(game.Start(shot.race));
    GameRace::SkipIntro();
    const Engine::Transform* prop = shot.prop();
    ASSERT_NE(prop, nullptr);
    // The car the prop's distance along the road before it, beside it by `side`.
    Orvik::CarController* car = GameRace::Car();
    const Engine::Quaternion heading = Engine::Quaternion::Euler(0, prop->Rotation().EulerAngles().y, 0);
    const Vector3 forward = heading * Vector3::forward();
    const Vector3 across = heading * Vector3::right();
    const Vector3 onRoad = prop->Position() - across * Vector3::Dot(prop->LocalPosition(), Vector3::right());
    car->GetTransform()->SetPositionAndRotation(onRoad - forward * shot.behind + across * shot.side + Vector3{0, 0.6f, 0}, heading);
    car->RB()->SetVelocity({});
    harness.SetFrameDelta(0.2);
    harness.StepSeconds(2.0);
    harness.ResetFrameDelta();
    harness.Step(3);
    ASSERT_TRUE(frame.Grab());
    const auto dir = std::filesystem::path(KORVANTA_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(frame.Save(dir / (std::string("prop-") + shot.name + ".png"), error)) << error;
    const FrameGrab::Rgb seen = frame.AtWorld(*Engine::Camera::Main(), prop->Position() + shot.look);
    EXPECT_TRUE(shot.colour(seen)) << shot.what << ": " << seen.r << "," << seen.g << "," << seen.b;
}

const Engine::Transform* WallBox() {
    auto* wall = Engine::FindObjectOfType<Korvanta::ObstacleBoxGroup>();
    return wall && !wall->obstacleBoxes.empty() ? wall->obstacleBoxes.front()->GetTransform() : nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Props, PropShot,
    ::testing::Values(
        Shot{"Professional_1", "BoxWall", WallBox, {0, 0, 0}, 14, 0,
             [](const FrameGrab::Rgb& c) { return c.r - c.b > 60 || c.Brightness() > 600; }, "a red or white box of the wall"},
        Shot{"Professional_1", "Ragdoll", First<Korvanta::RagdollMainModule>, {0, 1.2f, 0}, 10, -7,
             [](const FrameGrab::Rgb& c) { return c.r > 150 && c.b < 90; }, "the figure's orange suit"},
        Shot{"Master_1", "MineField", First<Korvanta::ExplosiveMine>, {0, 0.05f, 0}, 9, 2.5f,
             [](const FrameGrab::Rgb& c) { return c.r > 150 && c.g < 130; }, "the mine glowing red on the road"},
        Shot{"Beginner_1", "BarrelDrop", First<SpawnObjects>, {0, 2.0f, 0}, 18, 0,
             [](const FrameGrab::Rgb& c) { return c.r > c.b; }, "the timber tower"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
