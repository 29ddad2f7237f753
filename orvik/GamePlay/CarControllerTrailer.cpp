// The car's side of the trailer hitch: a trailer connector in reach by trigger, hitched and
// unhitched on request.

#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/TrailerController.h"
#include "orvik/Utils/ActionExtentions.h"
#include "orvik/Utils/MaskExtentions.h"

namespace Orvik {

VehicleController* CarController::ConnectedTrailer() const { return _ConnectedTrailer.Get(); }

void CarController::TryConnectDisconnectTrailer() {
    if (TrailerController* trailer = _ConnectedTrailer.Get()) {
        trailer->ConnectVehicle(nullptr);
        _ConnectedTrailer = nullptr;
    } else if (_CanConnectTrailer) {
        // A connector body without a trailer leaves nothing to hitch; the request is still announced.
        _ConnectedTrailer = _NearestTrailer;
        if (TrailerController* nearest = _NearestTrailer.Get()) nearest->ConnectVehicle(this);
    } else {
        return;
    }
    ActionExtentions::SafeInvoke(OnConnectTrailer);
}

void CarController::OnTriggerEnter(Engine::Collider& other) {
    if (!MaskExtentions::LayerInMask(TrailerConnectorMask, other.GetSceneObject()->Layer())) return;
    Engine::Rigidbody* body = other.AttachedRigidbody();
    if (!body) return;
    _CanConnectTrailer = true;
    _NearestTrailer = body->GetComponent<TrailerController>();
}

void CarController::OnTriggerExit(Engine::Collider& other) {
    if (!MaskExtentions::LayerInMask(TrailerConnectorMask, other.GetSceneObject()->Layer())) return;
    // A towed trailer stays hitched however far its connector swings.
    if (_ConnectedTrailer) return;
    _NearestTrailer = nullptr;
    _CanConnectTrailer = false;
}

}  // namespace Orvik
