#pragma once

#include <functional>
#include <memory>

#include "korvanta/Helper/AddressableInstantiateHelper.h"

namespace Korvanta {

class VehicleDatabaseSO;

// Spawns a vehicle's addressable model at a transform. Once the instance exists, the
// before-callback and then the after-callback get it, in the same step; either may be left empty.
class CarInstantiateHelper {
public:
    using InstanceCallback = std::function<void(Engine::SceneObject* instance)>;

    CarInstantiateHelper(const VehicleDatabaseSO& vehicleDatabase, Engine::Transform* position,
                         InstanceCallback callBackMethodBeforeInstantiation,
                         InstanceCallback callBackMethodAfterInstantiation);

    void ReleaseInstance();

    std::unique_ptr<Helper::AddressableInstantiateHelper> addressableInstantiateHelper;
};

}  // namespace Korvanta
