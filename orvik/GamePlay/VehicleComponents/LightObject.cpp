#include "orvik/GamePlay/VehicleComponents/LightObject.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/Renderer.h"
#include "engine/Rendering/Shader.h"
#include "engine/Runtime/Time.h"

namespace Orvik {

namespace {

const Engine::Color UnlitColour{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void LightObject::InitDamageObject() {
    if (IsInited) return;
    GlassDO::InitDamageObject();
    LightsAnimator = GetComponent<Engine::Animator>();
    EmissionColorPropertyID = Engine::Shader::PropertyToID("_EmissionColor");
    AnimatorLightIsOnID = Engine::Animator::StringToHash("LightIsOn");
    MaterialBlock = Engine::MaterialPropertyBlock();
}

Engine::Color LightObject::LitColour() const { return {Intensity, Intensity, Intensity, Intensity}; }

void LightObject::PutInGlassSlot(const std::shared_ptr<Engine::Material>& material) {
    Engine::Renderer* renderer = Renderer.Get();
    if (!renderer) return;
    Materials[static_cast<size_t>(GlassMaterialIndex)] = material;
    renderer->SetMaterials(Materials);
}

void LightObject::ApplyEmission(const Engine::Color& colour) {
    MaterialBlock.SetColor(EmissionColorPropertyID, colour);
    if (Engine::Renderer* renderer = Renderer.Get()) renderer->SetPropertyBlock(MaterialBlock);
}

void LightObject::SetLightSource(bool active) {
    if (Engine::Light* light = LightGO.Get()) light->GetSceneObject()->SetActive(active);
}

void LightObject::TryInitSoftSwitch() {
    if (!IsSoftSwitch) return;
    if (!IsInited) InitDamageObject();
    if (!Renderer || !OnLightMaterial) return;
    MaterialForSoftSwitch = OnLightMaterial;
    PutInGlassSlot(OnLightMaterial);
    // The lamp may have been switched before it was prepared (the lamps and their lighting start in
    // either order): it shows that state now, not the lit material's own glow.
    if (!_fadeRunning) {
        const bool lit = LightIsOn && !IsDead();
        ApplyEmission(lit ? LitColour() : UnlitColour);
        SetLightSource(lit);
    }
}

void LightObject::Start() {
    LightIsOn = !EnableOnStart;
    Switch(EnableOnStart, true);
}

void LightObject::Switch() { Switch(!LightIsOn, true); }

void LightObject::Switch(bool value, bool forceSwitch) {
    const bool dead = IsDead();
    value = value && !dead;
    if (value == LightIsOn) return;
    LightIsOn = value;
    if (Renderer) {
        if (IsSoftSwitch) {
            StopFade();
            if (MaterialForSoftSwitch) {
                // A forced fade, or one on a lamp that cannot run routines, lands at once.
                if (forceSwitch || !GetSceneObject()->ActiveInHierarchy()) FinishFade(LightIsOn);
                else {
                    _fadeRunning = true;
                    _fade = StartRoutine(Fade(LightIsOn));
                }
            }
        } else if (!dead) {
            HardSwitch();
        }
    }
    if (Engine::Animator* animator = LightsAnimator.Get(); animator && !dead) animator->SetBool(AnimatorLightIsOnID, LightIsOn);
}

void LightObject::HardSwitch() {
    PutInGlassSlot(GlassFor(LightIsOn));
    SetLightSource(LightIsOn);
}

const std::shared_ptr<Engine::Material>& LightObject::GlassFor(bool lit) const {
    return lit && OnLightMaterial ? OnLightMaterial : DefaultGlassMaterial;
}

Engine::Routine LightObject::Fade(bool on) {
    // Each fade starts from its fixed colour, not from where the last one stopped.
    const Engine::Color start = on ? Engine::Color{0.0f, 0.0f, 0.0f, Intensity} : Engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    const Engine::Color target = on ? LitColour() : UnlitColour;
    const float rate = on ? OnSwitchSpeed : OffSwitchSpeed;  // 1/s
    if (!on) SetLightSource(false);
    for (float t = 0.0f; t < 1.0f; t += rate * Engine::Time::DeltaTime()) {
        ApplyEmission(Engine::Color::Lerp(start, target, Engine::Mathf::Clamp01(t)));
        co_await Engine::NextFrame{};
    }
    FinishFade(on);
}

void LightObject::FinishFade(bool on) {
    SetLightSource(on);
    ApplyEmission(on ? LitColour() : UnlitColour);
    _fadeRunning = false;
    _fade = {};
}

void LightObject::StopFade() {
    if (!_fadeRunning) return;
    StopRoutine(_fade);
    _fadeRunning = false;
    _fade = {};
}

void LightObject::DoDeath() {
    GlassDO::DoDeath();
    if (Engine::Animator* animator = LightsAnimator.Get()) animator->SetBool("IsBroken", true);
    SetLightSource(false);
    // Broken glass does not glow: the emission colour would shine through the broken material.
    if (IsFadeReady()) {
        StopFade();
        ApplyEmission(UnlitColour);
    }
}

void LightObject::RestoreObject() {
    GlassDO::RestoreObject();
    if (Engine::Animator* animator = LightsAnimator.Get()) animator->SetBool("IsBroken", false);
    if (LightIsOn) SetLightSource(true);
    // The mended lamp shows the state it was switched to: the glass restore alone would put back the
    // unlit glass under a lamp that is on, and take a fading lamp's lit material away.
    if (IsFadeReady()) {
        PutInGlassSlot(MaterialForSoftSwitch);
        ApplyEmission(LightIsOn ? LitColour() : UnlitColour);
    } else if (Renderer && !IsSoftSwitch) {
        PutInGlassSlot(GlassFor(LightIsOn));
    }
}

}  // namespace Orvik
