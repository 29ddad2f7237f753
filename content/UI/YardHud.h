#pragma once

namespace Engine {
class Transform;
}

namespace Orvik::UI {
class CarStateUI;
}

namespace Content {

// The vehicle package's heads-up widgets and demo menu on a screen canvas: the speed readout
// (bottom right), the frame counter, the frame-rate cap and quality switches (top right), and the
// scene menu that Escape shows and hides, with a line of help on desktop.
class YardHud {
public:
    static constexpr const char* SpeedName = "Speed";
    static constexpr const char* UnitsName = "Speed Units";
    static constexpr const char* MenuName = "Demo Menu";

    // Builds it under `canvas`; answers the speed readout, which the player binds to its vehicle.
    static Orvik::UI::CarStateUI* Build(Engine::Transform* canvas);
};

}  // namespace Content
