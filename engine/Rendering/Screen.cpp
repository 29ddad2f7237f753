/*
 * Holds the drawable size and the full-screen flag as process-wide values; SetSize raises each
 * side to at least 1, so an aspect ratio never divides by zero.
 */
#include "engine/Rendering/Screen.h"

#include <algorithm>

namespace Engine {

namespace {
int g_width = Screen::DefaultWidth;
int g_height = Screen::DefaultHeight;
bool g_fullScreen = false;
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
bool Screen::FullScreen() { return g_fullScreen; }

void Screen::SetSize(int width, int height) {
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}

void Screen::SetFullScreenFlag(bool fullScreen) { g_fullScreen = fullScreen; }

}  // namespace Engine
