#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Korvanta {
class Culler;
}

namespace Korvanta::Culling {

// A designer's view of a culler's current cell while editing a scene. The game has no editor: while
// it runs, the component removes itself at once.
class CullerEditorPreview : public Engine::Component {
public:
    // editor
    Engine::Ref<Culler> culler;

    void Awake() override;
};

}  // namespace Korvanta::Culling
