/*
 * Carries a panel through three states: attached, loose and detached. Start records the pose,
 * parent and collider flags that RestoreObject puts back, so it has to run first. Enough damage
 * leads to SetAsLoose, which gives the panel its own body and, where it can, a hinge. From then on
 * Update or the engine's break callback decides when Detach throws it free, and the panel stays
 * disabled and without a parent until a restore.
 */
#include "orvik/GamePlay/Damage/DetachableObject.h"

#include <algorithm>
#include <limits>

#include "engine/Core/Mathf.h"
#include "engine/Core/Random.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/HingeJoint.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/Time.h"
#include "orvik/GamePlay/Damage/CollisionRecord.h"
#include "orvik/GamePlay/Damage/DamageableObject.h"
#include "orvik/GamePlay/Damage/VehicleDamageController.h"
#include "orvik/GamePlay/VehicleController.h"
#include "orvik/Utils/TransformExtensions.h"

namespace Orvik {

using Engine::Vector3;

namespace {

constexpr float kPulledApartSqr = 0.25f;  // m²: a hinge moved more than 0.5 m has torn
constexpr float kMassFloorShare = 0.1f;   // of the body's mass at start-up

}  // namespace

void DetachableObject::Start() {
    _tr = GetTransform();
    _destroyableChilds.clear();
    for (DamageableObject* part : GetComponentsInChildren<DamageableObject>()) _destroyableChilds.emplace_back(part);
    _collidersWithState.clear();
    for (Engine::Collider* c : GetComponentsInChildren<Engine::Collider>(true)) _collidersWithState.emplace_back(c, c->Enabled());

    _parentBody = TransformExtensions::GetTopmostParentComponent<Engine::Rigidbody>(*_tr);
    // Taken once here, so the floor does not sink as panels come off: a 1000 kg body keeps at
    // least 100 kg.
    _parentMassFloor = _parentBody ? _parentBody->Mass() * kMassFloorShare : 0.0f;
    _vehicleDamageController = GetComponentInParent<VehicleDamageController>();
    if (_vehicleDamageController) _vehicle = _vehicleDamageController->GetComponent<VehicleController>();

    _initialPos = _tr->LocalPosition();
    _initialRot = _tr->LocalRotation();
    _initialParent = _tr->Parent();

    _looseHealth = LooseForce;
    if (LooseForce == 0.0f) SetAsLoose();
}

void DetachableObject::SetDamageForce(float force) {
    // Thresholds of 0 and below stop here; such panels come loose only through a direct
    // SetAsLoose.
    if (_isLoose || !(LooseForce > 0.0f)) return;
    if (UseLoseHealth) {
        // With LooseForce 1, three hits of 0.4 leave 0.6, 0.2 and then -0.2, so the third loosens
        // the panel. Without UseLoseHealth none of them would.
        _looseHealth -= force;
        if (_looseHealth <= 0.0f) SetAsLoose();
    } else if (force >= LooseForce) {
        SetAsLoose();
    }
}

void DetachableObject::SetAsLoose() {
    if (_isLoose) return;
    _isLoose = true;
    _rb = GetComponent<Engine::Rigidbody>();
    if (!_rb) _rb = GetSceneObject()->AddComponent<Engine::Rigidbody>();
    _rb->SetMass(Mass);
    _rb->SetDrag(Drag);
    _rb->SetAngularDrag(AngularDrag);
    if (DisableCollidersBeetwenLoseAndDetach)
        for (auto& [collider, enabled] : _collidersWithState)
            if (collider) collider->SetEnabled(false);

    Engine::Rigidbody* parentBody = _parentBody.Get();
    if (!parentBody) {
        // No body to hang on means no hinge, which the next Update treats as broken and answers
        // with Detach.
        _tr->SetParent(nullptr);
        return;
    }
    // However many panels come off, the body keeps a sane mass for the solver.
    parentBody->SetMass(std::max(parentBody->Mass() - std::max(0.0f, Mass), _parentMassFloor));
    // The velocity at the panel's own position includes the body's spin, so the panel starts out
    // moving with the vehicle rather than being jerked by the hinge.
    _rb->SetVelocity(parentBody->GetPointVelocity(_tr->Position()));
    _rb->SetAngularVelocity(parentBody->AngularVelocity());
    if (Joints.empty()) return;  // hangs on nothing: detaches at its next frame
    _chosenJoint = Joints[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(Joints.size())))];
    AttachHinge();
}

void DetachableObject::AttachHinge() {
    auto* hinge = GetSceneObject()->AddComponent<Engine::HingeJoint>();
    hinge->SetAutoConfigureConnectedAnchor(false);
    hinge->SetConnectedBody(_parentBody.Get());
    hinge->SetAnchor(_chosenJoint.hingeAnchor);
    hinge->SetAxis(_chosenJoint.hingeAxis);
    // A panel at (1, 0, 0) with its hinge at (0, 0, 0.5) is anchored to the body at (1, 0, 0.5).
    hinge->SetConnectedAnchor(_initialPos + _chosenJoint.hingeAnchor);
    hinge->SetEnableCollision(false);
    hinge->SetUseLimits(_chosenJoint.useLimits);
    Engine::JointLimits limits;
    limits.min = _chosenJoint.minLimit;
    limits.max = _chosenJoint.maxLimit;
    limits.bounciness = _chosenJoint.bounciness;
    limits.bounceMinVelocity = 0.0f;
    hinge->SetLimits(limits);
    hinge->SetUseSpring(_chosenJoint.useSpring);
    hinge->SetSpring({_chosenJoint.springForce, _chosenJoint.springDamper, _chosenJoint.springTargetPosition});
    hinge->SetBreakForce(BreakForce);
    hinge->SetBreakTorque(std::numeric_limits<float>::infinity());
    _hinge = hinge;
    if (Engine::Transform* parent = _tr->Parent())
        _onStartJointPos = parent->InverseTransformPoint(_tr->TransformPoint(_chosenJoint.hingeAnchor));
}

void DetachableObject::Update() {
    if (!_isLoose) return;
    if (!_childsIsDestroyed) {
        // Parts on the panel die once per loosening, in the first Update after it; a restore
        // rearms this.
        for (auto& child : _destroyableChilds)
            if (child) child->Kill();
        _childsIsDestroyed = true;
    }
    const bool broken = !_hinge || HingePulledApart();
    if (_hinge && _chosenJoint.UseDetachSpeed && _vehicle) {
        ApplySpeedRule(broken);
        return;
    }
    if (broken) Detach();
}

bool DetachableObject::HingePulledApart() const {
    Engine::Transform* parent = _tr->Parent();
    if (!parent) return false;
    const Vector3 home = parent->TransformPoint(_onStartJointPos);
    const Vector3 now = _tr->TransformPoint(_hinge->Anchor());
    // Compared squared to spare a root: 0.4 m gives 0.16 and holds, 0.6 m gives 0.36 and counts as
    // torn.
    return (home - now).SqrMagnitude() > kPulledApartSqr;
}

void DetachableObject::ApplySpeedRule(bool broken) {
    const PartJoint& j = _chosenJoint;
    const float s = _vehicle->CurrentSpeed();
    // Share of the detach speed reached, with a zero limit kept out of the division. At 25 of 50
    // it is 0.5, so a spring going from 100 to 300 stands at 200.
    const float k = j.maxDetachSpeed == 0.0f ? 0.0f : Engine::Mathf::Clamp01(s / j.maxDetachSpeed);
    // Not negative when the vehicle moves in the hinge's direction, or when either direction is 0.
    const int dp = j.carDirection * _vehicle->VehicleDirection();
    Engine::JointSpring spring = _hinge->Spring();
    spring.spring = j.springForce + k * (j.springForceMaxSpeed - j.springForce);
    spring.targetPosition = dp >= 0 ? j.springTargetPositionMaxSpeed : j.springTargetPosition;
    // The spring edited above is a local copy, so the hinge changes only once it is handed back.
    _hinge->SetSpring(spring);
    _hinge->SetUseSpring(true);
    if (s > j.maxDetachSpeed && dp >= 0) {
        _detachTimer += Engine::Time::DeltaTime();
        if (broken || _detachTimer >= j.DetachTime) Detach();
        return;
    }
    // The time over the limit must be unbroken: with DetachTime 2, one slow frame after 1.9 s
    // starts the count again from 0.
    _detachTimer = 0.0f;
    if (broken) Detach();
}

// A hinge that a restore has already let go can still break in the step before the engine removes
// it; the part is back in place by then and must not be torn off again.
void DetachableObject::OnJointBreak(float) {
    if (_isLoose && !_isDetached) Detach();
}

void DetachableObject::Detach() {
    // A detached panel still counts as loose, so the check in Update would not hold it back;
    // disabling the component does.
    SetEnabled(false);
    _isDetached = true;
    if (Engine::HingeJoint* hinge = _hinge.Get()) {
        Engine::Destroy(hinge);
        _hinge = nullptr;
        if (_rb) _rb->SetVelocity(_rb->Velocity() * 0.5f);
    }
    for (auto& [collider, enabled] : _collidersWithState)
        if (collider) collider->SetEnabled(true);
    _tr->SetParent(nullptr);
}

void DetachableObject::RestoreObject() {
    if (Engine::HingeJoint* hinge = _hinge.Get()) Engine::Destroy(hinge);
    _hinge = nullptr;
    // A panel with LooseForce 0 goes loose again at the end of the restore, so its body is kept
    // for SetAsLoose to find.
    if (_rb && LooseForce > 0.0f) {
        Engine::Destroy(_rb.Get());
        _rb = nullptr;
    }
    SetEnabled(true);
    _detachTimer = 0.0f;
    _childsIsDestroyed = false;
    _isLoose = false;
    _tr->SetParent(_initialParent.Get(), false);
    _isDetached = false;
    for (auto& [collider, enabled] : _collidersWithState)
        if (collider) collider->SetEnabled(enabled);
    // Position and rotation were recorded relative to the original parent, so they are applied
    // after it is back.
    _tr->SetLocalPositionAndRotation(_initialPos, _initialRot);
    _looseHealth = LooseForce;
    if (LooseForce == 0.0f) SetAsLoose();
}

void DetachableObject::OnCollisionEnter(const Engine::Collision& collision) {
    // While attached its collisions are the vehicle body's own.
    if (_isDetached || !_isLoose) return;
    // A hanging panel has its own body but still counts as part of the vehicle, so its hits are
    // passed on until it detaches.
    if (_vehicleDamageController) _vehicleDamageController->OnCollision(CollisionRecord::FromCollision(collision), false);
    if (_vehicle) _vehicle->OnCollisionEnter(collision);
}

}  // namespace Orvik
