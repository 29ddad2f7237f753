/*
 * Releases the camera from the vehicle whenever the car's trigger collider enters.
 */
#include "korvanta/InRace/CameraUnfollowPointController.h"

#include "engine/Physics/Collider.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/InRace/RacingReferenceManager.h"
#include "korvanta/Vehicle/VehicleManager.h"

namespace Korvanta {

void CameraUnfollowPointController::OnTriggerEnter(Engine::Collider& other) {
    // Checks the tag without Arm, so the point works again on later entries. The splash is
    // optional: with no vehicle found, the event is still raised.
    if (!other.CompareTag(CarTriggerTag)) return;
    if (unfollowMaterialType == UnfollowMaterialType::Sea)
        if (RacingReferenceManager* refs = RacingReferenceManager::Instance())
            if (VehicleManager* vehicle = refs->VehicleManager()) vehicle->ShowWaterSplash();
    EventManager::CameraUnfollow(true);
}

}  // namespace Korvanta
