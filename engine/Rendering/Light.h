#pragma once

#include <vector>

#include "engine/Core/Color.h"
#include "engine/Objects/Component.h"

namespace Engine {

enum class LightType { Directional, Point, Spot };

// A light source; it shines along its object's +Z (directional and spot). Designer-set fields.
// The window draws the first enabled directional light as the sun (with shadows when asked) and
// the nearest point and spot lights (head and brake lights) up to MaxLocalLights.
class Light : public Component {
public:
    static constexpr int MaxLocalLights = 8;

    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;   // multiplier of color, >= 0
    float range = 10.0f;      // metres, point and spot: where the light has faded to nothing
    float spotAngle = 30.0f;  // degrees, spot: full cone angle
    bool shadows = false;     // directional only: casts the sun's shadow map

    // Enabled lights on active objects, in the order they were enabled.
    static const std::vector<Light*>& AllEnabled();
    static Light* Sun();  // the first enabled directional light, or null

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
