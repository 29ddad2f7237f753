#pragma once

namespace Engine {
class RectTransform;
}

namespace Korvanta {

// The rule the garage's card list and the level map share to bring one entry to the middle of the
// view: the content moves so that its child at `childIndex` (the last child when the index is
// beyond it) sits at the viewport's origin, by at most half the content's width either way; its
// height is left alone.
class ScrollListCentring {
public:
    ScrollListCentring() = delete;
    static void CentreOn(const Engine::RectTransform& viewport, Engine::RectTransform& content, int childIndex);
};

}  // namespace Korvanta
