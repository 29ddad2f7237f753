#pragma once

#include <vector>

#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "korvanta/ScriptableObjects/VehicleBodyType.h"

namespace Korvanta::Obstacle {

// Puts its object at the local position the designer gave for the body type of the race's vehicle,
// once, when it is made; a body type without an entry leaves it where it stands.
class PositionSetterByVehicleType : public Engine::Component {
public:
    struct PositionData {
        VehicleBodyType vehicleBodyType = VehicleBodyType::B;
        Engine::Vector3 position;  // m, local position for that body type
    };

    // Designer-set.
    bool isActive = false;
    std::vector<PositionData> positionData;  // the first entry of the body type counts

    void Awake() override;
};

}  // namespace Korvanta::Obstacle
