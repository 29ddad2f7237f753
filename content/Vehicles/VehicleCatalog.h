#pragma once

#include <string_view>
#include <vector>

#include "content/Vehicles/VehicleDescription.h"

namespace Content {

// The six vehicles of the content, in the order of the vehicle list: hatch, saloon, estate, suv,
// van, truck.
const std::vector<VehicleDescription>& VehicleCatalog();
// nullptr for an unknown id.
const VehicleDescription* FindVehicleDescription(std::string_view id);

}  // namespace Content
