#pragma once

#include <cstdint>
#include <vector>

#include "engine/Objects/Ref.h"

namespace Engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;
class RectTransform;
class SceneObject;

// The objects below a root canvas in drawing order (depth first, parents before children) with
// the interface components each carries, so that laying out, drawing and casting pointers walk a
// flat list instead of searching components every frame. Made again only after a hierarchy
// changed anywhere (an object or component added, removed, activated or moved). Inactive objects
// are in it too; the walks skip them.
class CanvasTree {
public:
    struct Node {
        Ref<SceneObject> object;
        Ref<RectTransform> rect;
        Ref<Canvas> nested;  // a canvas on this object below the root
        Ref<RectMask2D> mask;
        std::vector<Ref<CanvasGroup>> groups;
        std::vector<Ref<Graphic>> graphics;
        bool layoutController = false;  // an enabled-or-not layout group or fitter is on it
        bool layoutGroup = false;
        int end = 0;                    // index just past this node's descendants
    };

    // The nodes of `root`'s hierarchy, up to date.
    const std::vector<Node>& Nodes(const Canvas& root);

private:
    void Add(const SceneObject& object);

    std::vector<Node> _nodes;
    std::uint64_t _version = 0;
};

}  // namespace Engine
