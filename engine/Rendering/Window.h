#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

struct WindowOptions {
    int width = 1280;    // pixels
    int height = 720;    // pixels
    std::string title = "Korvanta";
    bool vsync = true;
    // Wait after each frame so the loop runs at Application::TargetFrameRate(); off for tests and
    // benchmarks, which must not sleep.
    bool paceFrames = true;
    bool hidden = false;  // no window on the desktop (tests), the frame is still drawn
};

// The game's SDL2 window with its OpenGL 3.3 core context. While open it pumps the window's events
// at the frame's input step (close -> Application::Quit, resize, F11 or Alt+Enter toggles full
// screen, every event handed on to WindowEvents), draws through the OpenGL backend and presents the
// frame at the end of it.
class Window {
public:
    // False with one line in `error` (no display, no OpenGL 3.3).
    static bool Open(const WindowOptions& options, std::string& error);
    static void Close();
    static bool IsOpen();

    static void SetFullScreen(bool fullScreen);
    static bool IsFullScreen();

    // Keep a copy of every presented frame, for screenshots and pixel tests.
    static void SetKeepFrames(bool keep);
    // The last presented frame as RGBA rows from the top; false when none was kept.
    static bool LastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);
    static bool SaveLastFrame(const std::filesystem::path& file, std::string& error);  // PNG

    // Samples per pixel the cameras draw the window's frame with: 4 where the driver offers
    // multisampling, else 1 (0 with no window).
    static int Samples();

    static int DrawCallsLastFrame();
    static int MeshUploadsLastFrame();
};

}  // namespace Engine
