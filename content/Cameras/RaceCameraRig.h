#pragma once

#include <string>
#include <vector>

#include "engine/Objects/Ref.h"
#include "engine/Storage/ScriptableObject.h"

namespace Content {

class RaceCameraProfile;

// The race's chase camera as a designer sets it: one profile per camera distance of the vehicles,
// in the order of CameraDistanceType (Close, Mid, Far), the priority among the race's cameras, and
// the blends. Fewer profiles than distances, or two with one state name, is reported when the asset
// loads (one line naming it): a vehicle of a distance with no camera then keeps the camera shown.
class RaceCameraRig : public Engine::ScriptableObject {
public:
    static constexpr int DistanceTypes = 3;  // Close, Mid, Far

    // Editor-set.
    std::vector<Engine::Ref<RaceCameraProfile>> cameras;
    int priority = 10;                // above the intro cameras once they drop (9), below the finish camera (11)
    float stateBlendSeconds = 0.6f;   // between two distances, eased in and out
    float brainBlendSeconds = 1.0f;   // between the race's cameras, eased in and out

    // The animator states, in camera order.
    std::vector<std::string> StateNames() const;

    void LoadEditorValues(const nlohmann::json& data) override;
};

}  // namespace Content
