#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/Window.h"
#include "engine/Testing/FrameGrab.h"
#include "tests/Support/PlayerOnTestTrack.h"

namespace PlayerDrive {

namespace {

using Engine::Testing::FrameGrab;

// Share of the pixels in the middle fifth of the frame (each way) whose leading colour channel
// is the paint's, by a clear margin: the car drawn where a driver looks.
float PaintShareAtTheCentre(const FrameGrab& frame, const Engine::Color& paint) {
    const int lead = paint.r >= paint.g && paint.r >= paint.b ? 0 : (paint.g >= paint.b ? 1 : 2);
    int hits = 0, total = 0;
    for (int y = frame.Height() * 2 / 5; y < frame.Height() * 3 / 5; ++y) {
        for (int x = frame.Width() * 2 / 5; x < frame.Width() * 3 / 5; ++x, ++total) {
            const FrameGrab::Rgb p = frame.At(x, y);
            const int c[3] = {p.r, p.g, p.b};
            if (c[lead] > c[(lead + 1) % 3] + 40 && c[lead] > c[(lead + 2) % 3] + 40) ++hits;
        }
    }
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

TEST(ChaseCameraRigWindow, TheCarStaysInTheMiddleOfTheFrameWhileItIsDriven) {
    PlayerOnTestTrack t;
    std::string error;
    if (!FrameGrab::OpenTestWindow(480, 270, error)) GTEST_SKIP() << "no window: " << error;
    ASSERT_NE(t.car, nullptr);
    auto* body = t.car->GetTransform()->Find("Body")->GetSceneObject()->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(body, nullptr);
    const Engine::Color paint = body->SharedMaterial()->color;

    t.Press("<Keyboard>/w");
    t.Seconds(3);
    t.Press("<Keyboard>/d");  // and into a bend, where the view has to swing round
    t.Seconds(2);
    FrameGrab frame;
    ASSERT_TRUE(frame.Grab());
    const auto dir = std::filesystem::path(KORVANTA_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(frame.Save(dir / "test-track-driving.png", error)) << error;
    Engine::Window::Close();

    EXPECT_GT(t.car->CurrentSpeed(), 5.0f);
    const float share = PaintShareAtTheCentre(frame, paint);
    ::testing::Test::RecordProperty("paint_share_at_centre", std::to_string(share));
    EXPECT_GT(share, 0.25f) << "paint in the middle of the frame";
}

}  // namespace

}  // namespace PlayerDrive
