#pragma once

#include <string>

#include "engine/Objects/Ref.h"
#include "orvik/GamePlay/GroundDetection/GroundType.h"

namespace Engine {
class SceneObject;
}

namespace Orvik {

// How one kind of ground feels and looks under a wheel (designer-set on the ground detection).
struct GroundConfig {
    std::string Caption;
    Orvik::GroundType GroundType = Orvik::GroundType::Default;
    Engine::Ref<Engine::SceneObject> IdleParticles;  // effect of a wheel rolling on this ground
    Engine::Ref<Engine::SceneObject> SlipParticles;  // effect of a wheel slipping on this ground
    bool TemperatureDependent = false;
    bool SpeedDependent = false;
    float WheelStiffness = 0.0f;  // factor on the tyre's friction stiffness, >= 0 (1 on asphalt)
};

}  // namespace Orvik
