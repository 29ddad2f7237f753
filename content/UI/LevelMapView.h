#pragma once

namespace Engine {
class Transform;
class View;
}  // namespace Engine

namespace Korvanta {
class ChallengeModeViewController;
}

namespace Content {

// The level map over the blurred showroom: the chosen category's races in a scrolled row of
// columns, two cards each, and the marker after the last one.
class LevelMapView {
public:
    static constexpr const char* Name = "SelectLevel";

    static Korvanta::ChallengeModeViewController* Build(Engine::Transform* canvas, Engine::View*& view);
};

}  // namespace Content
