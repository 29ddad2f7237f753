#pragma once

#include "engine/Core/Rect.h"
#include "engine/Objects/Component.h"

namespace Engine {

// Clips what its object's descendants draw, and where pointers can hit them, to its rectangle
// (the screen-aligned box its corners span): a scroll view's viewport.
class RectMask2D : public Component {
public:
    // Run time: the clipping box in world units (screen pixels on a screen canvas); empty without
    // a RectTransform.
    Rect WorldClipRect() const;
};

}  // namespace Engine
