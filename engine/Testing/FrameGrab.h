#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Core/Color.h"
#include "engine/Core/Vector3.h"

namespace Engine {
class Camera;
}

namespace Engine::Testing {

// Pixels of the window's last frame, for tests that check what was drawn.
//
//   std::string why;
//   if (!FrameGrab::OpenTestWindow(320, 180, why)) GTEST_SKIP() << why;
//   harness.Step();
//   FrameGrab frame;
//   ASSERT_TRUE(frame.Grab());
//   EXPECT_GT(frame.AtWorld(*camera, carCentre).r, 150);
class FrameGrab {
public:
    struct Rgb {
        int r = 0, g = 0, b = 0;  // 0..255
        int Brightness() const { return r + g + b; }
        // Within `tolerance` (0..255) of `c` on every channel.
        bool Near(const Color& c, int tolerance) const;
    };

    // A hidden window that keeps its frames and never waits (no vsync, no frame pacing); false with
    // the reason when no window can be had.
    static bool OpenTestWindow(int width, int height, std::string& error);

    bool Grab();  // the last presented frame; false when there is none
    int Width() const { return _width; }
    int Height() const { return _height; }
    Rgb At(int x, int yFromTop) const;                            // clamped to the frame
    Rgb AtWorld(const Camera& camera, const Vector3& world) const;  // the pixel showing a world point
    bool Save(const std::filesystem::path& file, std::string& error) const;

private:
    std::vector<std::uint8_t> _rgba;
    int _width = 0, _height = 0;
};

}  // namespace Engine::Testing
