/*
 * Matches the icon's rotation to the time manager's state on each click: a repeating spin in slow
 * time, otherwise a short turn back to no rotation.
 */
#include "korvanta/UI/Buttons/SlowMotionButton.h"

#include "engine/Animation/TransformTweens.h"
#include "engine/UI/RectTransform.h"
#include "korvanta/Core/TimeManager.h"

namespace Korvanta {

void SlowMotionButton::OnClick() {
    PlayDefaultClickSound();
    // Both tweens drive the same rotation, so the old ones must end before a new one starts.
    if (_tweenSlowTime) _tweenSlowTime->Kill();
    if (_tweenNormalTime) _tweenNormalTime->Kill();
    Engine::RectTransform* icon = iconRectTransform.Get();
    if (!icon) return;
    const TimeManager* time = TimeManager::Instance();
    // The state is only read here, not switched, and a missing manager counts as normal time.
    if (time && time->IsSlowTime()) {
        _tweenSlowTime = Engine::TransformTweens::LocalRotate(*icon->GetTransform(), rotateVector, rotateDuration, Engine::RotateMode::FastBeyond360);
        _tweenSlowTime->SetLoops(-1, Engine::LoopType::Restart).SetEase(Engine::Ease::InOutQuad).SetUpdate(true);
    } else {
        _tweenNormalTime = Engine::TransformTweens::LocalRotateQuaternion(*icon->GetTransform(), Engine::Quaternion::identity(), 0.25f);
        _tweenNormalTime->SetUpdate(true);
    }
}

}  // namespace Korvanta
