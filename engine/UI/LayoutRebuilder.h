#pragma once

namespace Engine {

class RectTransform;

// Runs the layout of one rectangle and everything below it: first the sizes each element asks
// for, children before parents, then the controllers set rectangles, parents before children;
// horizontal first, then vertical (so wrapped text knows its width before its height is asked).
// Only enabled layout components on active objects take part.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
};

}  // namespace Engine
