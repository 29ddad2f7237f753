/*
 * Tracks a part's health from set-up to death and tells listeners about each change. Set-up
 * records the starting health that percentages and restores are measured against, so it has to
 * come before any damage. SetDamage and Kill ignore a part that is already dead and otherwise end
 * in the death event followed by DoDeath.
 */
#include "orvik/GamePlay/Damage/DamageableObject.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Objects/Mesh.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/MeshFilter.h"

namespace Orvik {

void DamageableObject::Awake() {
    InitDamageObject();
    ComputeLocalCenterPoint();
}

void DamageableObject::InitDamageObject() {
    // A second run would record worn health as the full value.
    if (IsInited) return;
    IsInited = true;
    InitHealth = Health;
    HealthPercent = 1.0f;
    if (!(InitHealth > 0.0f))
        Engine::Log::Warning("[" + GetSceneObject()->GetName() +
                             "] starts without health: its health percentage reads 0");
}

void DamageableObject::SetDamage(float damage) {
    if (Health <= 0.0f) return;
    const float d = GetClampedDamage(damage);
    Health -= d;
    // Health itself may end below 0: at 10 of 100, a hit of 30 leaves -20 and a percentage of 0,
    // and a later restore reports +120.
    HealthPercent = InitHealth > 0.0f ? Engine::Mathf::Clamp01(Health / InitHealth) : 0.0f;
    OnChangeHealthAction.Invoke(-d);
    if (Health <= 0.0f) {
        OnDeathAction.Invoke();
        DoDeath();
    }
}

void DamageableObject::RestoreObject() {
    if (Health == InitHealth) return;
    const float old = Health;
    HealthPercent = 1.0f;
    Health = InitHealth;
    OnChangeHealthAction.Invoke(InitHealth - old);
}

void DamageableObject::Kill() {
    if (Health <= 0.0f) return;
    OnChangeHealthAction.Invoke(-Health);
    Health = 0.0f;
    HealthPercent = 0.0f;
    OnDeathAction.Invoke();
    DoDeath();
}

void DamageableObject::Death() {
    OnDeathAction.Invoke();
    DoDeath();
}

float DamageableObject::GetClampedDamage(float damage) const {
    // Written so that a NaN damage (or limit) counts as no damage rather than poisoning the health.
    if (!(damage > 0.0f)) return 0.0f;
    // A limit of 0 makes the part immune; the default infinity lets a finite hit through whole.
    if (!(MaxDamage > 0.0f)) return 0.0f;
    return damage < MaxDamage ? damage : MaxDamage;
}

void DamageableObject::ComputeLocalCenterPoint() {
    if (LocalCenterPointIsCalculated) return;
    // Set before the lookups, so a part without a mesh keeps a zero centre and is not searched
    // again.
    LocalCenterPointIsCalculated = true;
    if (!_MeshFilter) _MeshFilter = GetComponent<Engine::MeshFilter>();
    LocalCenterPoint = Engine::Vector3::zero();
    const Engine::MeshFilter* filter = _MeshFilter.Get();
    if (!filter || !filter->SharedMesh()) return;
    const auto& vertices = filter->SharedMesh()->Vertices();
    if (vertices.empty()) return;
    Engine::Vector3 sum;
    for (const Engine::Vector3& v : vertices) sum += v;
    LocalCenterPoint = sum / static_cast<float>(vertices.size());
}

}  // namespace Orvik
