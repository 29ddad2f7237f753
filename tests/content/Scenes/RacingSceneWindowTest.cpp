// A race on each base track as the player sees it through the race camera, a few seconds after the
// start with the intro skipped, in a window of the size of the pictures in docs/ (fresh copies land in
// build/screenshots/).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/Drivers/AutopilotDriver.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Window.h"
#include "engine/Testing/FrameGrab.h"
#include "tests/Support/GameRace.h"
#include "tests/Support/TestDataDirectory.h"

namespace {

using Engine::Testing::FrameGrab;
using Engine::Vector3;
using RaceTesting::GameRace;

struct Shot {
    const char* race;
    const char* place;
    double seconds;  // of driving before the picture
};

void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.race << " in " << shot.place; }

class RaceShot : public ::testing::TestWithParam<Shot> {
protected:
    void SetUp() override {
        std::string error;
        if (!FrameGrab::OpenTestWindow(960, 540, error)) GTEST_SKIP() << "no window: " << error;
    }
    void TearDown() override { Engine::Window::Close(); }

    Engine::Testing::Harness harness;
    GameRace game{harness, TestSupport::TestDataDirectory("RaceShot")};
    FrameGrab frame;
};

TEST_P(RaceShot, ShowsTheCarFromBehindOnTheRoadOfItsPlace) {
    const Shot shot = GetParam();
    ASSERT_TRUE(game.Start(shot.race));
    GameRace::SkipIntro();
    GameRace::Car()->GetSceneObject()->AddComponent<Content::AutopilotDriver>();
    // Few drawn frames: the physics keeps its fixed step whatever the frame's length.
    harness.SetFrameDelta(0.2);
    harness.StepSeconds(shot.seconds);
    harness.ResetFrameDelta();
    harness.Step(3);
    ASSERT_TRUE(frame.Grab());
    const auto dir = std::filesystem::path(KORVANTA_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(frame.Save(dir / (std::string("race-") + shot.place + ".png"), error)) << error;

    const Engine::Camera& camera = *Engine::Camera::Main();
    const Engine::Transform& car = *GameRace::Car()->GetTransform();
    const FrameGrab::Rgb body = frame.AtWorld(camera, car.Position() + Vector3(0, 0.9f, 0));
    EXPECT_GT(body.r - body.b, 60) << "the hatch's red body " << body.r << "," << body.g << "," << body.b;
    const FrameGrab::Rgb road = frame.AtWorld(camera, car.Position() + car.Right() * 2.5f - car.Up() * 0.3f);
    EXPECT_LT(std::abs(road.r - road.b), 30) << "grey asphalt beside the car " << road.r << "," << road.g << "," << road.b;
    const FrameGrab::Rgb sky = frame.At(frame.Width() * 3 / 5, 4);
    EXPECT_GT(sky.Brightness(), road.Brightness() + 150) << "the bright sky above the road";
}

INSTANTIATE_TEST_SUITE_P(Places, RaceShot,
                         ::testing::Values(Shot{"Beginner_1", "Canyon", 8}, Shot{"Beginner_2", "Forest", 9},
                                           Shot{"Beginner_3", "Bridge", 10}, Shot{"Beginner_4", "Cliff", 7}),
                         [](const auto& info) { return std::string(info.param.place); });

}  // namespace
