#pragma once

namespace Engine {

class Canvas;
class UIDrawList;

// The interface's part of every frame. Before the pointers are handled and again before drawing,
// the enabled canvases are laid out: screen canvases fitted to the screen, rectangles placed,
// and enabled layout groups and fitters applied. While a window draws, each enabled canvas then
// turns its graphics into a draw list for the renderer; headless nothing is drawn, and what the
// game reads back (rectangles, texts, states) is the same.
class CanvasUpdate {
public:
    static void LayoutAll();
    // The canvas's draw list made now from its graphics (the window does it every frame).
    static const UIDrawList& BuildDrawList(Canvas& canvas);
    // Lays out, builds every enabled canvas's list and hands them to the render queue.
    static void PrepareFrame();
};

}  // namespace Engine
