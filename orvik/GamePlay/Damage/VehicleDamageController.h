#pragma once

#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "engine/Core/AnimationCurve.h"
#include "engine/Core/Event.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "orvik/GamePlay/Damage/CollisionRecord.h"
#include "orvik/GamePlay/Damage/DamageData.h"
#include "orvik/GamePlay/Damage/DamageMeshData.h"
#include "orvik/GamePlay/Damage/GizmoData.h"
#include "orvik/GamePlay/Damage/IVehicleRestore.h"
#include "orvik/GamePlay/Damage/DamageableObjectData.h"

namespace Engine {
class MeshCollider;
class MeshFilter;
class Rigidbody;
class Transform;
}

namespace Orvik {

class DetachableObject;
class MoveableDO;

// The collision damage model of one vehicle, on its root object next to the rigid body. Collisions
// become damage events in a bounded queue; a few are processed per physics step. Each event dents
// every deformable mesh (and mesh collider) within a radius that grows with the force, damages the
// parts whose centre lies inside it, pushes the movable parts and wears down the detachable ones.
// After the events of a step the changed meshes are written back once and the part damage (the
// largest per part over the step's events) is applied.
class VehicleDamageController : public Engine::Component, public IVehicleRestore {
public:
    VehicleDamageController();

    // --- designer-set ---
    float DamageFactor = 1.0f;             // global multiplier; 0 switches damage off
    float MaxCollisionMagnitude = 50.0f;   // event force clamp, and the force of the largest radius (m/s)
    float MaxImpulseMagnitude = 35.0f;     // clamp of a lasting contact's impulse x 0.001 (kN·s)
    float MaxDeformRadiusInMaxMag = 3.0f;  // metres: dent radius at MaxCollisionMagnitude
    float DeformMultiplier = 0.3f;         // scale of vertex and part displacement
    // Falloff of d²/r² in [0, 1); content sets it. Shared, so copied settings keep one curve.
    std::shared_ptr<Engine::AnimationCurve> DamageDistanceCurve;
    int MaxContactPoints = 3;              // contacts taken from one collision, events per queue check
    int MaxDamageQueueCount = 200;         // collisions are dropped while more events than this wait
    bool UseNoise = true;
    int NoiseSize = 10;                    // noise frequency per metre of mesh-local x and y
    bool CalculateNormals = true;
    bool MoveCarWhileRestoring = true;     // a restore lifts the body 1 m and levels it
    bool SmoothMeshRestore = true;         // RestoreCar blends the shape back over time
    Engine::AnimationCurve SmoothRestoreCurve;  // blend of the smooth restore over t in [0, 1]
    float SmoothRestoreSpeed = 2.0f;       // 1/s: the blend takes 1/speed seconds
    std::vector<Engine::Ref<Engine::MeshFilter>> IgnoreDeformMeshes;
    std::vector<Engine::Ref<Engine::MeshCollider>> IgnoreDeformColliders;
    std::vector<Engine::Ref<Engine::Transform>> IgnoreFindInChildsMeshesAndColliders;
    bool EnableLogAndGizmo = false;        // log each collision and keep the last 20 contacts

    // --- entry points ---
    // Turns one collision into up to MaxContactPoints queued events; a beginning collision is
    // processed at once, a lasting one waits for the next physics step.
    void OnCollision(const CollisionRecord& col, bool fromStayCollistion);
    // Up to MaxContactPoints queued events, oldest first, then one finalisation.
    void ChecDamageQueue();
    // Applies one event now; its dents and part damage show at the next finalisation.
    void DoSetDamage(const DamageData& data);
    // Writes changed meshes back (and into their colliders) and applies the collected part damage.
    void FinalizeDamage();
    void AddDamageToQueue(const DamageData& data) { _damageQueue.push_back(data); }
    void SetDamageFactor(float value) { DamageFactor = value; }
    // Every designer setting but the ignore lists; the distance curve is shared, the restore curve copied.
    void CopySettings(const VehicleDamageController& other);

    // Puts the vehicle back as it was at start-up: smoothly over time when SmoothMeshRestore is set,
    // else at once. A restore stops one already running.
    void RestoreCar() override;
    void ForceRestoreCar();

    // Raised for every event that takes effect, with the event as given.
    Engine::Event<void(const DamageData&)> OnDamageAction;

    // --- run-time state ---
    Engine::Vector3 CenterPoint() const;  // metres, world space
    const Engine::Vector3& LocalCenterPoint() const { return _localCenterPoint; }  // metres, root-local
    const std::vector<DamageMeshData>& DamageableMeshes() const { return _damageableMeshes; }
    const std::vector<Engine::Ref<DetachableObject>>& DetachableObjects() const { return _detachableObjects; }
    const std::vector<DamageableObjectData>& DamageableObjects() const { return _damageableObjects; }
    const std::vector<Engine::Ref<MoveableDO>>& MoveObjects() const { return _moveObjects; }
    const std::deque<DamageData>& DamageQueue() const { return _damageQueue; }
    float InitialMass() const { return _initialMass; }  // kg, the body's mass at start-up
    int CurrentGizmoIndex() const { return _currentGizmoIndex; }
    const std::array<GizmoData, 20>& GizmosData() const { return _gizmosData; }

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;

private:
    void FindDeformableMeshes();
    void FindParts();
    void ComputeLocalCenterPoint();
    bool IsIgnored(const Engine::Transform* transform) const;
    // The dent, part damage, push and loosening of one event with falloff radius r (metres).
    void DeformMeshes(const DamageData& data, const Engine::Vector3& force, float radius, float k);
    void DamageParts(const DamageData& data, const Engine::Vector3& force, float mag, float u, float radius, float k);
    // wholeMesh: every vertex may have changed (a restore), else only the record's MovedVerts.
    void WriteMesh(DamageMeshData& record, bool recalculateNormals, bool wholeMesh);
    void ClearPendingDamage();
    void StoreGizmo(const Engine::Vector3& point, const Engine::Vector3& normal, const Engine::Vector3& force);
    Engine::Routine SmoothRestoreCar();
    // Every mesh at start + b x (initial - start), shown and given to its collider.
    void BlendMeshes(const std::vector<std::vector<Engine::Vector3>>& start, float b);
    Engine::Routine ChangeRigidbody();

    Engine::Ref<Engine::Transform> _tr;
    Engine::Ref<Engine::Rigidbody> _rb;
    std::vector<DamageMeshData> _damageableMeshes;
    std::vector<Engine::Ref<DetachableObject>> _detachableObjects;
    std::vector<DamageableObjectData> _damageableObjects;
    std::vector<Engine::Ref<MoveableDO>> _moveObjects;
    Engine::Vector3 _localCenterPoint;  // metres, root-local
    std::deque<DamageData> _damageQueue;
    float _initialMass = 0.0f;          // kg
    int _currentGizmoIndex = 0;
    std::array<GizmoData, 20> _gizmosData{};
    // An event applied by DoSetDamage outside a queue check still needs its finalisation.
    bool _finalizePending = false;
};

}  // namespace Orvik
