#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/Vehicles/VehicleDescription.h"

namespace Content {

// The six vehicles of the content, in the order of the vehicle list: hatch, saloon, estate, suv,
// van, truck. Their tuning is data (content/data/Vehicles/<id>.tuning.json), read once per content
// root on first use.
const std::vector<std::string>& VehicleIds();
// The vehicles whose tuning reads, in list order; a vehicle with a bad file is left out.
const std::vector<VehicleDescription>& VehicleCatalog();
// nullptr for an unknown id or a vehicle whose tuning does not read.
const VehicleDescription* FindVehicleDescription(std::string_view id);
// Why the vehicle `id` cannot be built: one line naming the vehicle, its file and the member; ""
// when its tuning reads or the id is not one of the content's vehicles.
std::string VehicleTuningError(std::string_view id);

}  // namespace Content
