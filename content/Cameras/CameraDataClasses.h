#pragma once

namespace Content {

// Registers the data-asset classes of the race cameras: "RaceCameraRig", "RaceCameraProfile" and
// "RaceCameraEffects".
void RegisterCameraDataClasses();

}  // namespace Content
