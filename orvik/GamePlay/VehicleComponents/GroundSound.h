#pragma once

#include <memory>

#include "engine/Objects/Ref.h"
#include "orvik/GamePlay/GroundDetection/GroundType.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Orvik {

// The wheel loops of one ground type. A designer lists the clips; the vehicle sound keeps one
// run-time copy per ground type under its wheels, with the source that plays it.
struct GroundSound {
    // Designer-set.
    Orvik::GroundType GroundType = Orvik::GroundType::Default;
    std::shared_ptr<Engine::AudioClip> IdleGroundClip;  // rolling
    std::shared_ptr<Engine::AudioClip> SlipGroundClip;  // skidding

    // Run-time state.
    Engine::Ref<Engine::AudioSource> Source;
    float Slip = 0.0f;    // largest normalised slip of this frame's wheels on the ground (1 at peak grip)
    int WheelsCount = 0;  // living wheels on the ground this frame
};

}  // namespace Orvik
