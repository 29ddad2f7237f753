#include "content/Vehicles/VehicleCatalog.h"

#include <map>
#include <memory>
#include <mutex>

#include "content/Vehicles/VehicleTuningReader.h"
#include "engine/Storage/Resources.h"

namespace Content {

namespace {

struct Catalog {
    std::vector<VehicleDescription> readable;
    std::map<std::string, std::string, std::less<>> errors;  // by id
};

// One catalogue per content root, kept for the whole run: callers hold references into it across
// engine resets, and a test that points the resources elsewhere gets that folder's vehicles.
const Catalog& CurrentCatalog() {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::unique_ptr<Catalog>> byRoot;
    const std::filesystem::path root = Engine::Resources::ContentRoot();
    std::lock_guard lock(mutex);
    std::unique_ptr<Catalog>& slot = byRoot[root];
    if (!slot) {
        slot = std::make_unique<Catalog>();
        for (const std::string& id : VehicleIds()) {
            std::string error;
            if (auto d = VehicleTuningReader::Load(root, id, error)) {
                slot->readable.push_back(std::move(*d));
            } else {
                slot->errors[id] = error;
            }
        }
    }
    return *slot;
}

}  // namespace

const std::vector<std::string>& VehicleIds() {
    static const std::vector<std::string> ids{"hatch", "saloon", "estate", "suv", "van", "truck"};
    return ids;
}

const std::vector<VehicleDescription>& VehicleCatalog() { return CurrentCatalog().readable; }

// Compares the bare id exactly, case included: "hatch" is found, "Hatch" and "Vehicle_hatch" are
// not.
const VehicleDescription* FindVehicleDescription(std::string_view id) {
    // Iterates by reference because the address of the entry is returned; a copy would leave the
    // pointer dangling.
    for (const VehicleDescription& d : VehicleCatalog())
        if (d.id == id) return &d;
    return nullptr;
}

std::string VehicleTuningError(std::string_view id) {
    const Catalog& catalog = CurrentCatalog();
    auto it = catalog.errors.find(id);
    return it == catalog.errors.end() ? std::string() : it->second;
}

}  // namespace Content
