/*
 * Fills the four layer masks from the asset's content, handing each member to the mask reader
 * under the key that matches its name.
 */
#include "orvik/Balance/LayerSettings.h"

#include "orvik/Balance/LayerMaskReader.h"

namespace Orvik {

void LayerSettings::LoadEditorValues(const nlohmann::json& data) {
    LayerMaskReader::ReadMask(*this, data, "ResetCarTrigger", ResetCarTrigger);
    LayerMaskReader::ReadMask(*this, data, "RoadMask", RoadMask);
    LayerMaskReader::ReadMask(*this, data, "VehicleMask", VehicleMask);
    LayerMaskReader::ReadMask(*this, data, "TrailerConnectorMask", TrailerConnectorMask);
}

}  // namespace Orvik
