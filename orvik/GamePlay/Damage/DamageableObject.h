#pragma once

#include <limits>

#include "engine/Core/Event.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class MeshFilter;
}

namespace Orvik {

// A vehicle part that collisions wear down: engine, wheels, lights, glass, panels. It dies once, when
// its health first reaches 0, and a restore brings it back whole.
class DamageableObject : public Engine::Component {
public:
    // Designer-set.
    float Health = 100.0f;                                    // health points, > 0 (also the run-time value)
    float MaxDamage = std::numeric_limits<float>::infinity(); // health points one hit can take, >= 0

    // Raised with the signed health change: negative for damage, positive for a restore.
    Engine::Event<void(float)> OnChangeHealthAction;
    Engine::Event<void()> OnDeathAction;

    // Run-time state.
    bool IsInited = false;
    float InitHealth = 0.0f;      // health points at set-up, what a restore brings back
    float HealthPercent = 0.0f;   // Health / InitHealth within 0..1 (0 when InitHealth is 0)
    bool LocalCenterPointIsCalculated = false;
    Engine::Vector3 LocalCenterPoint;  // metres in the mesh's space; the mean of its vertices

    bool IsDead() const { return Health <= 0.0f; }

    void Awake() override;
    virtual void InitDamageObject();
    // Takes at most MaxDamage (negative counts as 0); the hit that reaches 0 kills the part.
    virtual void SetDamage(float damage);
    virtual void DoDeath() {}
    virtual void RestoreObject();

    // Dies at once, whatever the health.
    void Kill();
    // Announces death and runs it without touching the health.
    void Death();
    float GetClampedDamage(float damage) const;

protected:
    void ComputeLocalCenterPoint();

private:
    Engine::Ref<Engine::MeshFilter> _MeshFilter;  // cache of the part's own mesh filter
};

}  // namespace Orvik
