#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BakedSceneFixture.h"
#include "engine/Rendering/Window.h"
#include "engine/Testing/FrameGrab.h"

namespace BakedCulling {

namespace {

using Engine::Testing::FrameGrab;

// Share of the pixels that differ between two frames of one size by more than a little.
float ChangedShare(const FrameGrab& a, const FrameGrab& b) {
    int changed = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const FrameGrab::Rgb p = a.At(x, y), q = b.At(x, y);
            if (std::abs(p.r - q.r) > 6 || std::abs(p.g - q.g) > 6 || std::abs(p.b - q.b) > 6) ++changed;
        }
    return static_cast<float>(changed) / static_cast<float>(a.Width() * a.Height());
}

}  // namespace

// Each baked scene's first frame from its own camera (a track's from behind the start of its first
// race), culled and not: no more draw calls, the same picture; in the garage, fewer.
TEST(BakedCullingWindow, CullingCutsTheDrawCallsAndLeavesThePictureAsItWas) {
    for (const std::string& name : BakedScenes()) {
        const std::string company = Companies(name).front();
        Engine::Testing::Harness h;
        std::string error;
        if (!FrameGrab::OpenTestWindow(480, 270, error)) GTEST_SKIP() << "no window: " << error;
        BakedScene s;
        ASSERT_TRUE(s.Open(h, name, company)) << name;
        h.Step(3);
        FrameGrab culled, whole;
        const int on = Engine::Window::DrawCallsLastFrame();
        ASSERT_TRUE(culled.Grab());
        s.SwitchCullingOff();
        h.Step();
        const int off = Engine::Window::DrawCallsLastFrame();
        ASSERT_TRUE(whole.Grab());
        const auto dir = std::filesystem::path(KORVANTA_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(culled.Save(dir / (name + "-culled.png"), error)) << error;
        Engine::Window::Close();

        ::testing::Test::RecordProperty(name + "_draw_calls_culling_on", on);
        ::testing::Test::RecordProperty(name + "_draw_calls_culling_off", off);
        EXPECT_LE(on, off) << name;
        if (name == Content::GarageSceneKey) {
            EXPECT_LT(on, off) << name;
        }
        const float changed = ChangedShare(culled, whole);
        ::testing::Test::RecordProperty(name + "_changed_pixel_share", std::to_string(changed));
        EXPECT_LT(changed, 0.001f) << name << ": what culling hides was not in the picture";
    }
}

}  // namespace BakedCulling
