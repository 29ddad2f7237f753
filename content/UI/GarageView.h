#pragma once

namespace Engine {
class Transform;
class View;
}  // namespace Engine

namespace Korvanta {
class GarageViewController;
}

namespace Content {

// The garage over the showroom's stand: back, the chosen vehicle between the previous and next
// arrows, the list of vehicle cards along the bottom, and PLAY or, for a locked vehicle, UNLOCK
// with its watched count.
class GarageView {
public:
    static constexpr const char* Name = "Garage";

    static Korvanta::GarageViewController* Build(Engine::Transform* canvas, Engine::View*& view);
};

}  // namespace Content
