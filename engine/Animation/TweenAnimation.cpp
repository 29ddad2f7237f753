/*
 * Turns the component's settings into one tween at a time that reads and writes the chosen
 * property. The value found at the first creation is kept, and each later creation writes it back
 * before building the new tween, so replays don't drift. Play and Restart build a tween when none
 * is active, while Pause, Complete and Kill do nothing without one.
 */
#include "engine/Animation/TweenAnimation.h"

#include "engine/Animation/Tweens.h"
#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"

namespace Engine {

Vector3 TweenAnimation::ReadValue() const {
    const Transform& t = *GetTransform();
    switch (animationType) {
        case AnimationType::Move: return t.Position();
        case AnimationType::LocalMove: return t.LocalPosition();
        case AnimationType::Rotate: return t.EulerAngles();
        case AnimationType::LocalRotate: return t.LocalEulerAngles();
        case AnimationType::Scale: return t.LocalScale();
        case AnimationType::Custom: return customGetter ? customGetter() : Vector3{};
    }
    return {};
}

void TweenAnimation::WriteValue(const Vector3& value) {
    Transform& t = *GetTransform();
    switch (animationType) {
        case AnimationType::Move: t.SetPosition(value); break;
        case AnimationType::LocalMove: t.SetLocalPosition(value); break;
        case AnimationType::Rotate: t.SetEulerAngles(value); break;
        case AnimationType::LocalRotate: t.SetLocalEulerAngles(value); break;
        case AnimationType::Scale: t.SetLocalScale(value); break;
        case AnimationType::Custom:
            if (customSetter) customSetter(value);
            break;
    }
}

// Reads once only: a later read could pick up a half-played value and make it the new base.
void TweenAnimation::CaptureAuthored() {
    if (_captured) return;
    if (animationType == AnimationType::Custom && !customGetter) return;  // bound later by its builder
    _authored = ReadValue();
    _captured = true;
}

void TweenAnimation::Start() {
    // A tween already made by an earlier call is left as it is, even if paused.
    if (autoPlay && !_tween) RecreateTweenAndPlay();
}

void TweenAnimation::OnDestroy() { Kill(); }

std::shared_ptr<Tween> TweenAnimation::MakeTween(const Vector3& target) {
    // Quaternions turn the shortest way: from 0 to 270 degrees about one axis is a 90 degree turn
    // backwards. Other modes tween the Euler angles as numbers and go through all 270.
    if (IsRotation() && rotateMode == RotateMode::Fast) {
        const bool local = animationType == AnimationType::LocalRotate;
        return Tweens::To<Quaternion>(
            [this, local] { return local ? GetTransform()->LocalRotation() : GetTransform()->Rotation(); },
            [this, local](const Quaternion& q) {
                if (local) GetTransform()->SetLocalRotation(q); else GetTransform()->SetRotation(q);
            },
            Quaternion::Euler(target), duration);
    }
    return Tweens::To<Vector3>([this] { return ReadValue(); }, [this](const Vector3& v) { WriteValue(v); }, target, duration);
}

void TweenAnimation::CreateTween() {
    CaptureAuthored();
    if (_tween) _tween->Kill();
    _tween.reset();
    if (animationType == AnimationType::Custom && (!customGetter || !customSetter)) {
        Log::Warning("TweenAnimation on " + GetSceneObject()->GetName() + ": a custom animation has nothing to move");
        return;
    }
    // The tween reads its start through the getter when it first plays, so the property must
    // already hold the right value by then.
    WriteValue(_authored);
    const Vector3 moved = isRelative ? _authored + endValue : endValue;
    Vector3 target = moved;
    if (isFrom) {
        // Written now, so the object waits at the far end during any delay. With authored 1, a
        // relative endValue of 2 and isFrom, it jumps to 3 and plays back to 1.
        WriteValue(moved);
        target = _authored;
    }
    _tween = MakeTween(target);
    _tween->SetEase(easeType).SetLoops(loops, loopType).SetDelay(delay).SetUpdate(isIndependentUpdate).SetAutoKill(autoKill);
    _tween->SetLink(this);  // the getters and setters above reach this component and its transform
    _tween->OnComplete([this] { onComplete.Invoke(); });
    // A new tween counts as playing from the moment it is made, so it is held here until Play.
    _tween->Pause();
}

void TweenAnimation::RecreateTweenAndPlay() {
    CreateTween();
    if (_tween) _tween->Play();
}

void TweenAnimation::Play() {
    // A killed tween is still held in _tween, so a null check alone would miss it.
    if (!_tween || !_tween->IsActive()) {
        RecreateTweenAndPlay();
        return;
    }
    _tween->Play();
}

void TweenAnimation::Pause() {
    if (_tween) _tween->Pause();
}

void TweenAnimation::Restart() {
    if (!_tween || !_tween->IsActive()) {
        RecreateTweenAndPlay();
        return;
    }
    _tween->Restart();
}

void TweenAnimation::Complete() {
    if (_tween) _tween->Complete();
}

void TweenAnimation::Kill() {
    if (_tween) _tween->Kill();
}

}  // namespace Engine
