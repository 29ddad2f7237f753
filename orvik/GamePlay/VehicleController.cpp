/*
 * Holds the state and events that the parts of a vehicle share. Awake sets up the body and
 * measures the bounds, from which the AI detection box is built. Each physics step then refreshes
 * speed, travel angle and ground contact, which the query methods read. Parts find their vehicle
 * through OfPart and hook its actions, through which collisions and resets are passed on to them.
 */
#include "orvik/GamePlay/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Core/Quaternion.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Runtime/Time.h"
#include "korvanta/Core/EventManager.h"
#include "orvik/Balance/B.h"
#include "orvik/Balance/GameSettings.h"
#include "orvik/GamePlay/Damage/IVehicleRestore.h"
#include "orvik/GamePlay/VehicleComponents/VehicleSFX.h"
#include "orvik/GamePlay/Wheel.h"
#include "orvik/Utils/ActionExtentions.h"

namespace Orvik {

// Looks up the hierarchy for the vehicle a part belongs to. When there is none, the part is
// disabled and null comes back, so callers test the result before hooking anything.
VehicleController* VehicleController::OfPart(Engine::Component& part, const char* partName) {
    auto* vehicle = part.GetComponentInParent<VehicleController>();
    if (vehicle) return vehicle;
    Engine::Log::Error("[" + part.GetSceneObject()->GetName() + "] " + partName + " without VehicleController in parent");
    part.SetEnabled(false);
    return nullptr;
}

void VehicleController::Awake() {
    _RB = GetComponent<Engine::Rigidbody>();
    if (Engine::Rigidbody* rb = _RB.Get()) {
        rb->SetInterpolation(Engine::RigidbodyInterpolation::Interpolate);
        if (Engine::Transform* com = COM.Get()) rb->SetCenterOfMass(com->LocalPosition());
    }
    // Bounds are measured along the vehicle's own axes, so the body is turned upright for it.
    Engine::Transform* t = GetTransform();
    // World bounds follow the world axes, so a turned body would measure too large: a 4 x 2 m
    // outline at 45 degrees would come out about 4.2 m both ways.
    const Engine::Quaternion savedRotation = t->Rotation();
    t->SetRotation(Engine::Quaternion::identity());
    MeasureBounds();
    CreateAiDetectionCollider();
    t->SetRotation(savedRotation);
}

void VehicleController::MeasureBounds() {
    const auto renderers = GetComponentsInChildren<Engine::MeshRenderer>();
    // Views that are already set are kept; only an empty list is filled, with the largest renderer
    // found below.
    const bool chooseBaseView = BaseViews.empty();
    if (renderers.empty()) {
        // Nothing to measure: an empty box at the origin, and no view to test for visibility.
        _Bounds = Engine::Bounds();
        _Size = 0.0f;
        return;
    }
    // Starts from a real renderer's box, since growing an empty one would pull the world origin
    // into the result.
    Engine::Bounds all = renderers.front()->WorldBounds();
    Engine::MeshRenderer* largest = nullptr;
    // Below any possible size, so that even a renderer with an empty box can be chosen.
    float largestSize = -1.0f;  // square metres, squared length of the size vector
    for (Engine::MeshRenderer* r : renderers) {
        const Engine::Bounds b = r->WorldBounds();
        all.Encapsulate(b);
        const float size = b.Size().SqrMagnitude();
        if (size > largestSize) {
            largestSize = size;
            largest = r;
        }
    }
    // The centre is stored in the vehicle's space, so that it stays valid once the rotation is put
    // back.
    _Bounds.center = GetTransform()->InverseTransformPoint(all.center);
    _Bounds.extents = all.extents;
    const Engine::Vector3 size = all.Size();
    _Size = std::max(size.x, std::max(size.y, size.z));
    if (chooseBaseView && largest) BaseViews = {Engine::Ref<Engine::MeshRenderer>(largest)};
}

// Needs _Bounds, so it runs after MeasureBounds. The child sits at the vehicle's origin without
// rotation, which lets the box take the bounds' centre and size as they are. As a trigger it
// detects overlaps without pushing anything.
void VehicleController::CreateAiDetectionCollider() {
    Engine::SceneObject* detector = Engine::SceneObject::Create(AiDetectionColliderName, GetTransform());
    Engine::Transform* dt = detector->GetTransform();
    dt->SetLocalPositionAndRotation(Engine::Vector3::zero(), Engine::Quaternion::identity());
    const GameSettings* settings = B::GameSettings();
    detector->SetLayer(settings ? settings->LayerForAiDetection.value : 0);
    auto* box = detector->AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(_Bounds.Size());
    box->SetCenter(_Bounds.center);
}

void VehicleController::FixedUpdate() {
    Engine::Rigidbody* rb = _RB.Get();
    if (!rb) return;
    const Engine::Vector3 velocity = rb->Velocity();
    _CurrentSpeed = velocity.Magnitude();
    // Saved before the new angle overwrites it, so the two always span one physics step.
    _PrevVelocityAngle = _VelocityAngle;
    Engine::Vector3 local = GetTransform()->InverseTransformDirection(velocity);
    local.y = 0.0f;
    // Angle between the nose and the direction of travel on the vehicle's own ground plane: 0 is
    // straight ahead, near 180 is reversing. Below 0.1 m/s (0.01 squared) the direction is mostly
    // noise, so 0 is used.
    _VelocityAngle = local.SqrMagnitude() > 0.01f
                         ? Engine::Vector3::SignedAngle(Engine::Vector3::forward(), local.Normalized(), Engine::Vector3::up())
                         : 0.0f;
    // One wheel on the ground is enough.
    _VehicleIsGrounded = false;
    for (const auto& wheel : Wheels) {
        if (wheel && wheel->IsGrounded()) {
            _VehicleIsGrounded = true;
            break;
        }
    }
}

float VehicleController::SpeedInHour() const {
    const GameSettings* settings = B::GameSettings();
    const bool miles = settings && settings->EnumMeasurementSystem == MeasurementSystem::Mile;
    // 10 m/s reads as 36 km/h or about 22.4 mph. Without settings the result is in km/h.
    return _CurrentSpeed * (miles ? 2.2369363f : 3.6f);
}

int VehicleController::VehicleDirection() const {
    // Tested first because the angle is also 0 at rest, which would otherwise read as driving
    // forward. Above 1 m/s, 30 degrees gives 1 and 150 degrees gives -1.
    if (_CurrentSpeed < 1.0f) return 0;
    return std::fabs(_VelocityAngle) < 90.0f ? 1 : -1;
}

bool VehicleController::VehicleIsVisible() {
    const float now = Engine::Time::GameTime();
    // The views are tested at most once per interval and the answer is kept in between, so it can
    // lag by that long. One visible view is enough; with no views the answer is false.
    if (now - _LastCheckVisibleTime > VisibilityCheckInterval) {
        _VehicleIsVisible = false;
        for (const auto& view : BaseViews) {
            if (view && view->IsVisible()) {
                _VehicleIsVisible = true;
                break;
            }
        }
        _LastCheckVisibleTime = now;
    }
    return _VehicleIsVisible;
}

Orvik::VehicleSFX* VehicleController::VehicleSFX() {
    // Looked up on first use and again as long as none is found. The type is written with its
    // namespace because inside this class the plain name means this method.
    if (!_VehicleSFX) _VehicleSFX = GetComponentInChildren<Orvik::VehicleSFX>();
    return _VehicleSFX.Get();
}

void VehicleController::OnCollisionEnter(const Engine::Collision& collision) {
    ActionExtentions::SafeInvoke(CollisionAction, this, collision);
}

void VehicleController::OnCollisionStay(const Engine::Collision& collision) {
    ActionExtentions::SafeInvoke(CollisionStayAction, this, collision);
}

void VehicleController::ResetVehicle() {
    // Raised while the vehicle is still in its old place, so that parts can let go of what is tied
    // to it, as the skid trails do. Velocity is cleared before the move, so the vehicle drops from
    // 2 m up without its old motion. The upright rotation also discards the heading.
    ActionExtentions::SafeInvoke(BeforeResetVehicleAction);
    ResetVelocity();
    Engine::Transform* t = GetTransform();
    t->SetPosition(t->Position() + Engine::Vector3::up() * 2.0f);
    t->SetRotation(Engine::Quaternion::identity());
    ActionExtentions::SafeInvoke(AfterResetVehicleAction);
}

void VehicleController::ResetVelocity() {
    if (Engine::Rigidbody* rb = _RB.Get()) {
        rb->SetVelocity(Engine::Vector3::zero());
        rb->SetAngularVelocity(Engine::Vector3::zero());
    }
}

// Unlike ResetVehicle, this leaves the velocity as it is and raises no reset action.
void VehicleController::ResetPosition(const Engine::Vector3& position) {
    GetTransform()->SetPositionAndRotation(position, Engine::Quaternion::identity());
}

void VehicleController::RestoreVehicle() {
    IVehicleRestore* damage = GetComponent<IVehicleRestore>();
    if (!damage) {
        Engine::Log::Error("VehicleDamageController component not found");
        return;
    }
    damage->RestoreCar();
    // Announced only once the restore has run; without a restore component nothing is announced.
    Korvanta::EventManager::VehicleRepaired();
}

}  // namespace Orvik
