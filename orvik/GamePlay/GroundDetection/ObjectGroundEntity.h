#pragma once

#include "orvik/GamePlay/GroundDetection/GroundType.h"
#include "orvik/GamePlay/GroundDetection/IGroundEntity.h"

namespace Orvik {

// A whole object of one ground type.
class ObjectGroundEntity : public IGroundEntity {
public:
    // Designer-set.
    Orvik::GroundType GroundType = Orvik::GroundType::Default;

    std::shared_ptr<const GroundConfig> GetGroundConfig(const Engine::Vector3& position) const override;
};

}  // namespace Orvik
