#pragma once

#include <memory>

#include "engine/Core/Color.h"
#include "engine/Objects/Ref.h"
#include "engine/Rendering/MaterialPropertyBlock.h"
#include "engine/Runtime/Routine.h"
#include "orvik/GamePlay/Damage/GlassDO.h"
#include "orvik/GamePlay/VehicleComponents/CarLightType.h"

namespace Engine {
class Animator;
class Light;
class Material;
}  // namespace Engine

namespace Orvik {

// A vehicle lamp: breakable glass that is lit either by swapping in its lit material or, for a
// fading lamp, by an emission colour that fades in and out. A broken lamp cannot be lit; once
// repaired it shows the state it was last switched to.
class LightObject : public GlassDO {
public:
    // Designer-set.
    Orvik::CarLightType CarLightType = Orvik::CarLightType::Main;
    Engine::Ref<Engine::Light> LightGO;  // optional light source, switched on and off with the lamp
    std::shared_ptr<Engine::Material> OnLightMaterial;
    bool IsSoftSwitch = false;   // fade the emission instead of swapping materials
    float OnSwitchSpeed = 10.0f;  // 1/s: share of the fade-in per second
    float OffSwitchSpeed = 2.0f;  // 1/s: share of the fade-out per second
    float Intensity = 2.0f;       // emission level of a lit fading lamp
    bool EnableOnStart = false;

    // Run-time state.
    Engine::MaterialPropertyBlock MaterialBlock;  // the emission colour of a fading lamp
    std::shared_ptr<Engine::Material> MaterialForSoftSwitch;  // the lit material once a fading lamp is prepared
    Engine::Ref<Engine::Animator> LightsAnimator;
    int EmissionColorPropertyID = 0;
    int AnimatorLightIsOnID = 0;
    bool LightIsOn = false;

    // Lights or darkens the lamp (a broken one only darkens); forced, a fade lands at once.
    void Switch(bool value, bool forceSwitch);
    // Toggles, forced.
    void Switch();
    // Prepares a fading lamp: from then on its light comes from the emission colour alone.
    void TryInitSoftSwitch();

    void InitDamageObject() override;
    void Start() override;
    void DoDeath() override;
    void RestoreObject() override;

private:
    bool IsFadeReady() const { return IsSoftSwitch && MaterialForSoftSwitch && Renderer; }
    void HardSwitch();
    // The glass of a hard-switched lamp: the lit material when lit (and there is one), else its own.
    const std::shared_ptr<Engine::Material>& GlassFor(bool lit) const;
    void SetLightSource(bool active);
    void ApplyEmission(const Engine::Color& colour);
    Engine::Color LitColour() const;
    Engine::Routine Fade(bool on);
    void FinishFade(bool on);
    void StopFade();
    void PutInGlassSlot(const std::shared_ptr<Engine::Material>& material);

    Engine::RoutineHandle _fade{};
    bool _fadeRunning = false;
};

}  // namespace Orvik
