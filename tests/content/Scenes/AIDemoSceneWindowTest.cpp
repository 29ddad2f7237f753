// The AI demo as the player sees it a second into the scene: the pack of computer drivers setting
// off on the road beside the paddock (a fresh copy lands in build/screenshots/ai-demo.png).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Window.h"
#include "engine/Testing/FrameGrab.h"
#include "tests/Support/AIDemoOnCircuit.h"

namespace AIDemoTest {
namespace {

using Engine::Testing::FrameGrab;

TEST(AIDemoSceneWindow, ShowsThePackSettingOffBesideThePlayersCar) {
    AIDemoOnCircuit t;
    std::string error;
    if (!FrameGrab::OpenTestWindow(960, 540, error)) GTEST_SKIP() << "no window: " << error;
    t.harness.Step(60);
    FrameGrab frame;
    ASSERT_TRUE(frame.Grab());
    const auto dir = std::filesystem::path(KORVANTA_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(frame.Save(dir / "ai-demo.png", error)) << error;

    // Most of the pack's paints are bright or coloured, unlike the grey road they stand on.
    const Engine::Camera& camera = *Engine::Camera::Main();
    int coloured = 0;
    for (Orvik::RaceAIControl* r : t.racers) {
        const FrameGrab::Rgb c = frame.AtWorld(camera, r->GetTransform()->TransformPoint(r->Car()->Bounds().center));
        const int spread = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
        coloured += spread > 40 || c.Brightness() > 500 ? 1 : 0;
    }
    EXPECT_GE(coloured, 3) << "the pack is in view";
    const FrameGrab::Rgb player = frame.AtWorld(camera, t.player->GetTransform()->TransformPoint(t.player->Bounds().center));
    EXPECT_GT(player.r, player.g + 40) << "the red hatch the camera follows";
    Engine::Window::Close();
}

}  // namespace
}  // namespace AIDemoTest
