#pragma once

#include <vector>

#include "engine/Core/Vector2.h"

namespace Engine {

class Graphic;

// Which graphics lie under a screen point. Only enabled screen canvases are hit, the highest
// sorting order first, and within one the graphic drawn last; graphics without raycastTarget,
// under a disabled canvas, behind a canvas group that lets pointers through, or outside a clipping
// viewport are passed over. World canvases are not hit.
class GraphicRaycaster {
public:
    static Graphic* Raycast(const Vector2& screenPoint);
    // Every graphic hit, topmost first.
    static std::vector<Graphic*> RaycastAll(const Vector2& screenPoint);
};

}  // namespace Engine
