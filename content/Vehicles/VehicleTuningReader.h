#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "content/Vehicles/VehicleDescription.h"

namespace Content {

// Reads a vehicle's tuning from content/data/Vehicles/<id>.tuning.json: dimensions, masses,
// wheels, curves, engine, gearbox, brakes and steering. Every member's name ends in its unit
// ("mass_kg", "spring_NPerM", "MaxRPM_rpm"; "_share" for a plain factor, "_ratio" for a gear or
// slip ratio; a curve "<name>_<time unit>_<value unit>" is a list of [time, value] keys with flat
// tangents). Every member must be there, and no other: a designer sees every number the car uses.
class VehicleTuningReader {
public:
    VehicleTuningReader() = delete;

    // File of the vehicle `id` below the content root.
    static std::filesystem::path TuningFile(const std::filesystem::path& contentRoot, std::string_view id);

    // The description of the vehicle `id`, or nothing with one line in `error` naming the vehicle,
    // its file and the first member that is missing, unknown or out of its range.
    static std::optional<VehicleDescription> Load(const std::filesystem::path& contentRoot, std::string_view id,
                                                  std::string& error);
    // The same from the file's text; `file` only names it in the error.
    static std::optional<VehicleDescription> Parse(std::string_view id, std::string_view json, const std::string& file,
                                                   std::string& error);
};

}  // namespace Content
