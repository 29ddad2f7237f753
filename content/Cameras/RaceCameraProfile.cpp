/*
 * Reads a race camera's designer values from its JSON asset, then reports a missing state name and
 * replaces a negative distance.
 */
#include "content/Cameras/RaceCameraProfile.h"

#include "content/Cameras/RaceCameraEffects.h"
#include "engine/Core/Log.h"
#include "engine/Storage/EditorValues.h"

namespace Content {

void RaceCameraProfile::LoadEditorValues(const nlohmann::json& data) {
    const Engine::EditorValues v(*this, data);
    v.Read("state", state);
    v.Read("distance", distance);
    v.Read("height", height);
    v.Read("lookHeight", lookHeight);
    v.Read("damping", damping);
    v.Read("aimDamping", aimDamping);
    v.Read("fieldOfView", fieldOfView);
    v.Read("farClipPlane", farClipPlane);
    v.ReadAsset("effects", effects);
    if (state.empty()) Engine::Log::Error("Data asset \"" + GetName() + "\": \"state\" names no animator state");
    if (distance < 0.0f) {
        Engine::Log::Error("Data asset \"" + GetName() + "\": \"distance\" is below 0 m; keeps its default");
        // The read has already overwritten the field, so the default (6 m) comes from a fresh
        // profile. A kept -2 would put the camera 2 m ahead of the car, because the rig builder
        // negates the distance.
        distance = RaceCameraProfile().distance;
    }
}

}  // namespace Content
