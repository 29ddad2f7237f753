#pragma once

namespace Engine {

// The size of what the game draws into: the window's drawable area, or a fixed size headless.
class Screen {
public:
    static int Width();   // pixels
    static int Height();  // pixels
    static bool FullScreen();
    // Set by the window when it opens or is resized; sizes below 1 are taken as 1.
    static void SetSize(int width, int height);
    static void SetFullScreenFlag(bool fullScreen);

    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;
};

}  // namespace Engine
