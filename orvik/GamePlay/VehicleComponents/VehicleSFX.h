#pragma once

#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "orvik/GamePlay/VehicleComponents/GlassShardsType.h"

namespace Orvik {

// The vehicle's sound component. The parts reach it to sound their breakage; the engine, tyre and
// collision sounds are played from here as well.
class VehicleSFX : public Engine::Component {
public:
    // Glass breaking at a world point (metres).
    virtual void PlayGlassShards(GlassShardsType type, const Engine::Vector3& position) {
        (void)type;
        (void)position;
    }
};

}  // namespace Orvik
