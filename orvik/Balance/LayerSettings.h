#pragma once

#include "engine/Storage/ScriptableObject.h"

namespace Orvik {

// Layer masks held as content for the scenes (bit n = layer n); the settings root does not refer
// to them.
class LayerSettings : public Engine::ScriptableObject {
public:
    // Designer-set.
    int ResetCarTrigger = 0;
    int RoadMask = 0;
    int VehicleMask = 0;
    int TrailerConnectorMask = 0;  // layers of the trailers' connector triggers, that cars hitch by

    void LoadEditorValues(const nlohmann::json& data) override;
};

}  // namespace Orvik
