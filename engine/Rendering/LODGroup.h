#pragma once

#include <vector>

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {

class Renderer;

// Renderers that show one thing at several levels of detail, the most detailed first. Tools that
// judge renderers (the visibility bake) treat a group's renderers as one thing. Drawing does not
// switch between the levels: every level's renderers draw, so content keeps one level per group.
class LODGroup : public Component {
public:
    struct LOD {
        float screenRelativeTransitionHeight = 0.0f;  // share of the screen height (0..1) below which the next level shows
        std::vector<Ref<Renderer>> renderers;
    };

    // editor
    std::vector<LOD> lods;

    // Every renderer of every level that still exists, levels in order.
    std::vector<Renderer*> AllRenderers() const;
};

}  // namespace Engine
