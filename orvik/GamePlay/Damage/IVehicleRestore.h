#pragma once

namespace Orvik {

// The repair side of a vehicle's damage controller: what the vehicle body calls to restore the
// vehicle. The damage controller on the vehicle's root implements it.
class IVehicleRestore {
public:
    virtual ~IVehicleRestore() = default;
    // Every part, panel and mesh back to how it was built.
    virtual void RestoreCar() = 0;
};

}  // namespace Orvik
