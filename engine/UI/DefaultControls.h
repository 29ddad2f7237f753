#pragma once

#include <string>

#include "engine/Core/Color.h"
#include "engine/Core/Vector2.h"

namespace Engine {

class Button;
class Canvas;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Transform;

// Builds the standard widgets as object hierarchies with the generated sprites, the way content
// makes its screens; each returns the widget's main component, its rectangle centred in the
// parent at a default size for the caller to place. Child objects carry fixed names ("Label",
// "Background", "Fill Area/Fill", "Handle Slide Area/Handle", "Viewport/Content") so a test can
// find them by path.
class DefaultControls {
public:
    // A root screen canvas (1920x1080 reference) on a new object.
    static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0);
    // An empty rectangle.
    static RectTransform* CreateRect(const std::string& name, Transform* parent);
    // A rounded panel, sliced, in `color`.
    static Image* CreatePanel(const std::string& name, Transform* parent, const Color& color);
    static Image* CreateImage(const std::string& name, Transform* parent, const std::string& spriteName = {});
    static Text* CreateText(const std::string& name, Transform* parent, const std::string& text, float fontSize = 36.0f);
    // A rounded button with a centred "Label" (360x120).
    static Button* CreateButton(const std::string& name, Transform* parent, const std::string& label);
    // A horizontal slider 0..1 with its track, fill and round handle (480x60).
    static Slider* CreateSlider(const std::string& name, Transform* parent);
    // A scroll view whose "Viewport" clips its "Content" (600x400; the content as large as the view).
    static ScrollRect* CreateScrollView(const std::string& name, Transform* parent);

    // Places a rectangle: anchors, pivot, anchored position and size delta in one call.
    static void Place(RectTransform& rect, const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& anchoredPosition,
                      const Vector2& sizeDelta, const Vector2& pivot = {0.5f, 0.5f});
    // Fills the parent, `inset` units in from each edge.
    static void Stretch(RectTransform& rect, float inset = 0);
};

}  // namespace Engine
