#pragma once

#include <string>

namespace Korvanta::Camera {
class RacingCameraManager;
}

namespace Content {

class RaceCameraRig;

// The racing scene's cameras, built from the rig asset: the main camera with the brain (updated by
// hand, from the race's late step), the racing camera manager, and the race's chase camera: a
// state-driven camera with its animator and one child camera per profile, each following the car
// from behind and above, aiming at it, carrying its profile's effects.
namespace RaceCameraRigBuilder {

inline constexpr const char* RigAssetName = "Cameras/RaceCameraRig";

// Null when the rig asset cannot be loaded (its loader says why).
Korvanta::Camera::RacingCameraManager* Build(const std::string& rigAsset = RigAssetName);

}  // namespace RaceCameraRigBuilder
}  // namespace Content
