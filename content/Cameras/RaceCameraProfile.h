#pragma once

#include <string>

#include "engine/Core/Vector3.h"
#include "engine/Objects/Ref.h"
#include "engine/Storage/ScriptableObject.h"

namespace Content {

class RaceCameraEffects;

// One race camera as a designer sets it, for one camera distance of the vehicles: where it sits
// behind the car, where it aims, its lens, and the effects it carries ("effects", a
// RaceCameraEffects asset by name). "state" is the animator state that shows it.
class RaceCameraProfile : public Engine::ScriptableObject {
public:
    // Editor-set.
    std::string state;
    float distance = 6.0f;       // metres behind the car, along its heading
    float height = 2.2f;         // metres above the car's origin
    float lookHeight = 0.9f;     // metres above the car's origin the camera aims at
    Engine::Vector3 damping{0.15f, 0.25f, 0.0f};  // seconds to follow across, up and along the heading (0: held)
    float aimDamping = 0.0f;     // seconds to turn onto the car
    float fieldOfView = 60.0f;   // degrees, vertical, before the effects
    float farClipPlane = 800.0f; // metres
    Engine::Ref<RaceCameraEffects> effects;

    // A profile without a state name, or a negative distance, is reported (one line naming the
    // asset) and its camera keeps the defaults of the missing values.
    void LoadEditorValues(const nlohmann::json& data) override;
};

}  // namespace Content
