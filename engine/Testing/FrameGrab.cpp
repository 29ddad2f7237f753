/*
 * Copies the window's last frame into memory and looks up pixels in it. OpenTestWindow() turns on
 * frame keeping, and Grab() then fills the buffer that the lookups and Save() use.
 */
#include "engine/Testing/FrameGrab.h"

#include <algorithm>
#include <cmath>

#include "engine/Rendering/Camera.h"
#include "engine/Rendering/PngWriter.h"
#include "engine/Rendering/Window.h"

namespace Engine::Testing {

bool FrameGrab::Rgb::Near(const Color& c, int tolerance) const {
    // The float is scaled and rounded: 0.5 gives 127.5, then 128, so a tolerance of 2 accepts 126
    // to 130.
    auto close = [&](int v, float f) { return std::abs(v - static_cast<int>(std::lround(f * 255.0f))) <= tolerance; };
    return close(r, c.r) && close(g, c.g) && close(b, c.b);
}

bool FrameGrab::OpenTestWindow(int width, int height, std::string& error) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    options.paceFrames = false;
    if (!Window::Open(options, error)) return false;
    Window::SetKeepFrames(true);
    return true;
}

bool FrameGrab::Grab() { return Window::LastFrame(_rgba, _width, _height); }

FrameGrab::Rgb FrameGrab::At(int x, int yFromTop) const {
    if (_rgba.empty()) return {};
    x = std::clamp(x, 0, _width - 1);
    yFromTop = std::clamp(yFromTop, 0, _height - 1);
    // Four bytes per pixel: at width 320, x 10 and row 2 give (640 + 10) * 4 = 2600.
    const size_t i = (static_cast<size_t>(yFromTop) * _width + x) * 4;
    return {_rgba[i], _rgba[i + 1], _rgba[i + 2]};
}

FrameGrab::Rgb FrameGrab::AtWorld(const Camera& camera, const Vector3& world) const {
    const Vector3 s = camera.WorldToScreenPoint(world);
    // Flips y to count rows from the top: at height 180, y 0 is row 179.
    return At(static_cast<int>(s.x), _height - 1 - static_cast<int>(s.y));
}

bool FrameGrab::Save(const std::filesystem::path& file, std::string& error) const {
    return WritePng(file, _width, _height, _rgba, error);
}

}  // namespace Engine::Testing
