/*
 * Registers three race camera classes with Engine::Resources, under strings that repeat the class
 * names and must be changed separately if a class is renamed.
 */
#include "content/Cameras/CameraDataClasses.h"

#include "content/Cameras/RaceCameraEffects.h"
#include "content/Cameras/RaceCameraProfile.h"
#include "content/Cameras/RaceCameraRig.h"
#include "engine/Storage/Resources.h"

namespace Content {

void RegisterCameraDataClasses() {
    Engine::Resources::RegisterClass<RaceCameraRig>("RaceCameraRig");
    Engine::Resources::RegisterClass<RaceCameraProfile>("RaceCameraProfile");
    Engine::Resources::RegisterClass<RaceCameraEffects>("RaceCameraEffects");
}

}  // namespace Content
