#pragma once

#include "engine/Core/Color.h"
#include "orvik/GamePlay/GroundDetection/GroundType.h"

namespace Content {

// How each kind of ground looks, so a driver can tell from its colour what lies under the wheels.
struct GroundColours {
    static Engine::Color Of(Orvik::GroundType type);
};

}  // namespace Content
