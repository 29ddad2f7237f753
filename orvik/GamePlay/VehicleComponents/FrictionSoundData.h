#pragma once

#include "engine/Objects/Ref.h"

namespace Engine {
class AudioSource;
}

namespace Orvik {

// One scrape loop of the vehicle sound and when its last contact was (run time).
struct FrictionSoundData {
    Engine::Ref<Engine::AudioSource> Source;
    float LastFrictionTime = 0.0f;  // seconds of scaled game time
};

}  // namespace Orvik
