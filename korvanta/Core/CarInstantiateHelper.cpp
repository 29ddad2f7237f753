/*
 * Connects a vehicle's asset reference to the general instantiate helper, folding the two optional
 * callbacks into the single one passed to it.
 */
#include "korvanta/Core/CarInstantiateHelper.h"

#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"

namespace Korvanta {

CarInstantiateHelper::CarInstantiateHelper(const VehicleDatabaseSO& vehicleDatabase, Engine::Transform* position,
                                           InstanceCallback before, InstanceCallback after) {
    addressableInstantiateHelper = std::make_unique<Helper::AddressableInstantiateHelper>(
        Engine::AssetReference(vehicleDatabase.AssetReference()), position,
        [before = std::move(before), after = std::move(after)](Engine::AsyncOperationHandle<Engine::SceneObject> handle) {
            Engine::SceneObject* instance = handle.Result();
            // Calling an empty std::function throws, so each callback is tested first. The
            // after-callback sees whatever the before-callback did to the instance.
            if (before) before(instance);
            if (after) after(instance);
        });
}

void CarInstantiateHelper::ReleaseInstance() {
    // The helper pointer is public and may have been reset, in which case there is nothing to
    // release.
    if (addressableInstantiateHelper) addressableInstantiateHelper->ReleaseInstance();
}

}  // namespace Korvanta
