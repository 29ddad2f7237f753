#pragma once

#include <gtest/gtest.h>

#include "engine/Core/Rect.h"
#include "engine/Rendering/Screen.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/RectTransform.h"

namespace UITests {

// The headless screen at another size for one test; the default comes back after it.
class ScreenSize {
public:
    ScreenSize(int width, int height) { Engine::Screen::SetSize(width, height); }
    ~ScreenSize() { Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight); }
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;
};

// A suite on a fresh engine whose tests draw on one canvas of a 1920x1080 screen.
class CanvasTest : public ::testing::Test {
protected:
    Engine::Testing::Harness h;
    ScreenSize screen{1920, 1080};
    Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("Canvas");
};

// A rectangle under `parent` placed in one call.
inline Engine::RectTransform* Box(const char* name, Engine::Transform* parent, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                                  Engine::Vector2 position, Engine::Vector2 size, Engine::Vector2 pivot = {0.5f, 0.5f}) {
    Engine::RectTransform* rt = Engine::DefaultControls::CreateRect(name, parent);
    Engine::DefaultControls::Place(*rt, anchorMin, anchorMax, position, size, pivot);
    return rt;
}

// The centre of a rectangle on the screen, pixels.
inline Engine::Vector2 ScreenCentre(const Engine::RectTransform& rt) { return rt.WorldRect().Center(); }

inline bool SameRect(const Engine::Rect& a, const Engine::Rect& b, float tolerance = 1e-3f) {
    auto near = [tolerance](float x, float y) { return x - y <= tolerance && y - x <= tolerance; };
    return near(a.x, b.x) && near(a.y, b.y) && near(a.width, b.width) && near(a.height, b.height);
}

}  // namespace UITests
