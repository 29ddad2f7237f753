/*
 * Answers the same config for every position by looking up its one type in the scene's table.
 */
#include "orvik/GamePlay/GroundDetection/ObjectGroundEntity.h"

#include "orvik/GamePlay/GroundDetection/GroundDetection.h"

namespace Orvik {

std::shared_ptr<const GroundConfig> ObjectGroundEntity::GetGroundConfig(const Engine::Vector3&) const {
    return GroundDetection::GetGroundConfig(GroundType);
}

}  // namespace Orvik
