/*
 * Answers the nitro event by starting or ending a shake and by tweening two offsets. The handler
 * only picks the targets; the tweens write extraZOffset and extraFovValue over time, and the body
 * stage adds whatever they hold at that moment to the camera state.
 */
#include "korvanta/Camera/CameraRigNitroEffect.h"

#include "engine/Animation/Tweens.h"
#include "engine/CameraRig/CameraState.h"
#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "korvanta/Camera/CameraRigAdditiveEffectListener.h"
#include "korvanta/Camera/CameraRigHelper.h"
#include "korvanta/Camera/InOutNoiseEffect.h"
#include "korvanta/Core/EventManager.h"

namespace Korvanta::Camera {

CameraRigNitroEffect::CameraRigNitroEffect() : noiseEffect(std::make_shared<InOutNoiseEffect>()) {}
CameraRigNitroEffect::~CameraRigNitroEffect() = default;

void CameraRigNitroEffect::Awake() {
    additiveEffectListener = GetComponent<CameraRigAdditiveEffectListener>();
    if (!additiveEffectListener)
        Engine::Log::Error("CameraRigNitroEffect on \"" + GetSceneObject()->GetName() +
                           "\" has no CameraRigAdditiveEffectListener on its object: the nitro shake stays off");
    EventManager::OnNitroUsing.Add({this, &CameraRigNitroEffect::OnNitroUsing});
}

void CameraRigNitroEffect::OnDestroy() { EventManager::OnNitroUsing.Remove({this, &CameraRigNitroEffect::OnNitroUsing}); }

void CameraRigNitroEffect::OnNitroUsing(bool isUsing) {
    float targetZ = 0.0f, targetFov = 0.0f;
    if (isUsing) {
        // Without a listener only the shake is lost; the offset and field of view still tween.
        if (CameraRigAdditiveEffectListener* listener = additiveEffectListener.Get()) listener->AddEffect(noiseEffect);
        targetZ = NitroZOffset;
        targetFov = FovAddition;
    } else if (noiseEffect) {
        // The effect is told to exit rather than taken off the listener, which drops it once it
        // reports completion.
        noiseEffect->Exit();
    }
    Retween(tweenNitroZOffset, extraZOffset, targetZ, zOffsetDuration, zOffsetEase);
    Retween(tweenFOV, extraFovValue, targetFov, fovDuration, fovEase);
}

void CameraRigNitroEffect::Retween(std::shared_ptr<Engine::Tween>& tween, float& value, float target, float duration, Engine::Ease ease) {
    // The old tween must go first, or two tweens would write the same field.
    if (tween) tween->Kill();
    float* v = &value;  // the tween is linked to this component, so it never outlives the field
    // If the nitro ends with extraZOffset at -0.3, the new tween runs from there to 0 over the
    // full zOffsetDuration, not half of it.
    auto t = Engine::Tweens::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, target, duration);
    t->SetEase(ease).SetLink(this);
    tween = std::move(t);
}

void CameraRigNitroEffect::PostPipelineStageCallback(Engine::VirtualCameraBase&, Engine::CameraStage stage, Engine::CameraState& state,
                                                     float) {
    if (stage != Engine::CameraStage::Body) return;
    // Using yaw alone keeps the pull-back level on a pitched camera: at yaw 0, an offset of -0.6
    // moves it 0.6 towards negative z.
    if (extraZOffset != 0.0f)
        state.RawPosition += CameraRigHelper::GetYAxisOnlyQuaternion(state.FinalOrientation()) * Engine::Vector3(0.0f, 0.0f, extraZOffset);
    state.Lens.fieldOfView += extraFovValue;
}

}  // namespace Korvanta::Camera
