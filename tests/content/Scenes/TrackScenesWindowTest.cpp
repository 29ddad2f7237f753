// Each base track as a player sees it at the start of one of its races, in a window of the size of
// the screenshots in docs/ (fresh copies land in build/screenshots/).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/Track/PlaceStyle.h"
#include "content/Visuals/SceneVisuals.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Window.h"
#include "engine/Testing/FrameGrab.h"
#include "tests/Support/RaceTrack.h"

namespace TrackTests {
namespace {

using Engine::Testing::FrameGrab;
using Engine::Vector3;

struct Shot {
    const char* race;
    const char* place;
    float at;  // m along the course: where the car stands
};

void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.race << " in " << shot.place; }

class TrackShot : public ::testing::TestWithParam<Shot> {
protected:
    void SetUp() override {
        std::string error;
        if (!FrameGrab::OpenTestWindow(960, 540, error)) GTEST_SKIP() << "no window: " << error;
    }
    void TearDown() override { Engine::Window::Close(); }

    Engine::Testing::Harness harness;
    FrameGrab frame;
};

TEST_P(TrackShot, ShowsTheRoadUnderTheSkyOfItsPlace) {
    const Shot shot = GetParam();
    RaceTrack t(harness, shot.race);
    ASSERT_TRUE(t.loaded);
    ASSERT_NE(t.PlaceCar("hatch", shot.at), nullptr);
    const Content::PlaceStyle& place = *Content::PlaceStyle::For(shot.place);
    Engine::Camera* camera =
        Content::SceneVisuals::AddMainCamera(t.line->PointAt(shot.at - 10, -2.5f, 3.4f), t.line->PointAt(shot.at + 14, 0, 1.2f), place.skyHorizon);
    harness.Step(45);
    ASSERT_TRUE(frame.Grab());
    const auto dir = std::filesystem::path(KORVANTA_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(frame.Save(dir / (std::string("track-") + shot.place + ".png"), error)) << error;

    // The sky darkens towards the zenith; the asphalt ahead of the car is the road's grey.
    const FrameGrab::Rgb top = frame.At(frame.Width() / 2, 2);
    EXPECT_LT(top.r, static_cast<int>(place.skyHorizon.r * 255) - 20) << "zenith bluer than the horizon";
    const FrameGrab::Rgb road = frame.AtWorld(*camera, t.line->PointAt(shot.at + 20, -2.5f));
    EXPECT_LT(std::abs(road.r - road.b), 25) << "grey asphalt " << road.r << "," << road.g << "," << road.b;
    EXPECT_LT(road.Brightness(), top.Brightness());
}

INSTANTIATE_TEST_SUITE_P(Places, TrackShot,
                         ::testing::Values(Shot{"Beginner_1", "Canyon", 560}, Shot{"Beginner_2", "Forest", 150},
                                           Shot{"Beginner_3", "Bridge", 260}, Shot{"Beginner_4", "Cliff", 260}),
                         [](const auto& info) { return std::string(info.param.place); });

}  // namespace
}  // namespace TrackTests
