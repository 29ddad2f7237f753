#pragma once

#include "korvanta/InRace/RaceTriggerController.h"

namespace Korvanta {

// A place where the camera lets the vehicle go (it falls into the sea or off into the sky): every
// entry raises CameraUnfollow(true), and the sea also splashes.
class CameraUnfollowPointController : public RaceTriggerController {
public:
    enum class UnfollowMaterialType { Sea = 0, Sky = 1 };

    // Designer-set.
    UnfollowMaterialType unfollowMaterialType = UnfollowMaterialType::Sea;

    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Korvanta
