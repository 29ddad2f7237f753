#pragma once

namespace Engine {
class Transform;
class View;
}  // namespace Engine

namespace Korvanta {
class RaceModesViewController;
}

namespace Content {

// The mode selection over the blurred showroom: one card per race category and the free-roam card.
class RaceModesView {
public:
    static constexpr const char* Name = "SelectMode";

    static Korvanta::RaceModesViewController* Build(Engine::Transform* canvas, Engine::View*& view);
};

}  // namespace Content
