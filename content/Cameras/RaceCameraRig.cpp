/*
 * Reads the chase camera's rig from its asset and reports too few profiles or a shared state name.
 * The names come through the loaded profile references, so the list is read before the check.
 */
#include "content/Cameras/RaceCameraRig.h"

#include <algorithm>

#include "content/Cameras/RaceCameraProfile.h"
#include "engine/Core/Log.h"
#include "engine/Storage/EditorValues.h"

namespace Content {

std::vector<std::string> RaceCameraRig::StateNames() const {
    std::vector<std::string> names;
    // An empty reference is skipped, so the result can be shorter than the camera list and its
    // indices can differ.
    for (const auto& c : cameras)
        if (c) names.push_back(c->state);
    return names;
}

void RaceCameraRig::LoadEditorValues(const nlohmann::json& data) {
    const Engine::EditorValues v(*this, data);
    v.ReadAssets("cameras", cameras);
    v.Read("priority", priority);
    v.Read("stateBlendSeconds", stateBlendSeconds);
    v.Read("brainBlendSeconds", brainBlendSeconds);
    std::vector<std::string> names = StateNames();
    // Sorting puts equal names side by side, which is what adjacent_find detects: A, B, A becomes
    // A, A, B. This is a copy, so the camera order stays.
    std::sort(names.begin(), names.end());
    const bool repeated = std::adjacent_find(names.begin(), names.end()) != names.end();
    if (static_cast<int>(cameras.size()) < DistanceTypes || repeated)
        Engine::Log::Error("Data asset \"" + GetName() + "\": \"cameras\" needs " + std::to_string(DistanceTypes) +
                           " profiles with their own animator states (Close, Mid, Far), has " + std::to_string(cameras.size()) +
                           (repeated ? " sharing a state" : "") + "; a vehicle of a distance with no camera keeps the camera shown");
}

}  // namespace Content
