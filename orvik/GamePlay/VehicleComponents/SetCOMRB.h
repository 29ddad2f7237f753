#pragma once

#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"

namespace Orvik {

// Places the centre of mass of the object's rigid body.
class SetCOMRB : public Engine::Component {
public:
    // Designer-set.
    Engine::Vector3 ComPos;  // metres, the object's local space

    void Start() override;
};

}  // namespace Orvik
