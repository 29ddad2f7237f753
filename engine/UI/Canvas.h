#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Core/Vector2.h"
#include "engine/Objects/Component.h"

namespace Engine {

class CanvasTree;
class RectTransform;
class SceneObject;
class UIDrawList;

enum class RenderMode {
    ScreenSpaceOverlay,  // over the window after the 3D scene, fitted to the screen
    WorldSpace,          // placed by its Transform, drawn in the 3D pass with the depth test
};

// The root of an interface: every Graphic below it is laid out and drawn with it. A screen
// canvas is laid out for its reference resolution and scaled to the window, so a screen made for
// 1920x1080 fills 640x360 and 4K alike; its world units are then screen pixels from the
// bottom-left corner. A Canvas below another canvas is nested: drawn in its place within the
// root, and when disabled it hides its part. Disabled, a canvas is neither drawn nor hit.
class Canvas : public Component {
public:
    // Designer-set.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;                      // root screen canvases draw from the lowest up; the highest takes the pointer first
    Vector2 referenceResolution{1920, 1080};   // pixels the screen is laid out for
    float matchWidthOrHeight = 0.5f;           // 0: scale by the width's ratio, 1: the height's, between: their geometric blend
    float worldPixelsPerUnit = 100.0f;         // world canvases: glyph pixels per unit of text size

    // Screen pixels per reference pixel for a screen of `screen` pixels.
    static float ScaleFactorFor(const Vector2& screen, const Vector2& reference, float matchWidthOrHeight);
    // Run time: screen pixels per canvas unit (1 on a world canvas until drawn).
    float ScaleFactor() const { return _scaleFactor; }
    // Pixels a unit of this canvas covers on the screen, which text is rasterised for.
    float PixelsPerUnit() const;

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    RectTransform* GetRectTransform();

    // Enabled root canvases: screen canvases by sorting order (equal orders by when enabled), then
    // world canvases.
    static std::vector<Canvas*> RootCanvases();
    // Lays every enabled canvas out now: screen fit, rectangles, enabled layout groups and fitters.
    // The frame does it before the pointers are handled and before drawing.
    static void ForceUpdateCanvases();
    // An object by a path of names ("Garage/PlayButton") under the enabled root canvases: the first
    // name is a root canvas's own object or a child of it. Inactive objects are found too.
    static SceneObject* Find(std::string_view path);

    // Fits a root screen canvas to the screen (run by the layout pass).
    void FitToScreen();
    // What the window draws of this canvas; built each frame while a window draws.
    const std::shared_ptr<UIDrawList>& DrawList();
    // The objects below it in drawing order with their interface components.
    CanvasTree& Tree();

    Canvas();
    ~Canvas() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _scaleFactor = 1.0f;
    long long _enableOrder = 0;
    std::shared_ptr<UIDrawList> _drawList;
    std::unique_ptr<CanvasTree> _tree;
    mutable std::uint64_t _rootVersion = 0;  // hierarchy version at which _isRoot was found
    mutable bool _isRoot = true;
};

}  // namespace Engine
