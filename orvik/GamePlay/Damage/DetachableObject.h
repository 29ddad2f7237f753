#pragma once

#include <utility>
#include <vector>

#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "orvik/GamePlay/Damage/PartJoint.h"

namespace Engine {
class Collider;
class HingeJoint;
class Rigidbody;
class Transform;
}

namespace Orvik {

class DamageableObject;
class VehicleController;
class VehicleDamageController;

// A body panel that crashes can tear off: door, hood, boot lid, bumper. Attached, it is part of the
// vehicle's body. Damage wears down its loosening threshold; loose, it gets a body of its own and
// hangs on one of its hinges; it is thrown free when the hinge breaks, is pulled more than 0.5 m out
// of place, or the vehicle drives fast enough in the hinge's direction for long enough. Content keeps
// these panels as direct, unrotated, unscaled children of the vehicle root: the hinge's connected
// anchor is taken from the panel's local position on that assumption.
class DetachableObject : public Engine::Component {
public:
    // --- designer-set ---
    float Mass = 0.1f;          // kg of the panel's own body once loose, taken off the vehicle's body
    float Drag = 0.0f;          // 1/s
    float AngularDrag = 0.05f;  // 1/s
    float LooseForce = 1.0f;    // damage to loosen it; 0: loose from the start; below 0: never by damage
    float BreakForce = 25.0f;   // N, break force of the hinge
    std::vector<PartJoint> Joints;  // one is chosen at random on loosening
    std::vector<Engine::Vector3> DamageCheckPoints{Engine::Vector3{}};  // metres, part-local
    bool UseLoseHealth = true;  // damage adds up; else only one hit of at least LooseForce counts
    bool DisableCollidersBeetwenLoseAndDetach = false;

    // --- entry points ---
    void SetDamageForce(float force);
    void SetAsLoose();
    void RestoreObject();

    // --- run-time state ---
    bool IsLoose() const { return _isLoose; }
    bool IsDetached() const { return _isDetached; }
    Engine::HingeJoint* Hinge() const { return _hinge.Get(); }
    const Engine::Vector3& InitialPos() const { return _initialPos; }  // metres, parent space
    float LooseHealth() const { return _looseHealth; }
    float DetachTimer() const { return _detachTimer; }                  // s
    bool ChildsIsDestroyed() const { return _childsIsDestroyed; }
    const PartJoint& ChosenJoint() const { return _chosenJoint; }
    Engine::Rigidbody* RB() const { return _rb.Get(); }
    Engine::Rigidbody* ParentBody() const { return _parentBody.Get(); }
    const Engine::Vector3& OnStartJointPos() const { return _onStartJointPos; }  // metres, parent space

    void Start() override;
    void Update() override;
    void OnJointBreak(float breakForce) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    // Thrown free: the engine broke the hinge, it was pulled apart, or the speed rule fired.
    void Detach();
    bool HingePulledApart() const;
    // The hinge spring and detach timer that follow the vehicle's speed; detaches when due.
    void ApplySpeedRule(bool broken);
    void AttachHinge();

    bool _childsIsDestroyed = false;
    std::vector<Engine::Ref<DamageableObject>> _destroyableChilds;
    std::vector<std::pair<Engine::Ref<Engine::Collider>, bool>> _collidersWithState;  // start-up enabled flags
    Engine::Ref<Engine::Transform> _tr;
    Engine::Ref<Engine::Rigidbody> _rb;
    Engine::Ref<Engine::Rigidbody> _parentBody;
    Engine::Ref<VehicleDamageController> _vehicleDamageController;
    Engine::Ref<VehicleController> _vehicle;
    Engine::Vector3 _onStartJointPos;
    float _looseHealth = 0.0f;
    bool _isLoose = false;
    bool _isDetached = false;
    Engine::Ref<Engine::HingeJoint> _hinge;
    Engine::Vector3 _initialPos;
    PartJoint _chosenJoint;
    float _detachTimer = 0.0f;      // s
    Engine::Quaternion _initialRot;
    Engine::Ref<Engine::Transform> _initialParent;
    float _parentMassFloor = 0.0f;  // kg: loosening parts never take the body below a tenth of its mass
};

}  // namespace Orvik
