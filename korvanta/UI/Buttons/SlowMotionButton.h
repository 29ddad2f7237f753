#pragma once

#include <memory>

#include "engine/Core/Vector3.h"
#include "engine/Objects/Ref.h"
#include "korvanta/UI/Buttons/ButtonController.h"

namespace Engine {
class RectTransform;
class Tween;
}  // namespace Engine

namespace Korvanta {

// The HUD's slow-motion button shows the time state on its icon: spinning while slow motion is on,
// turned back upright when it is off. The switch itself is the mobile panel's, bound to the same
// toolkit button before this one listens, so each click here sees the state already switched.
class SlowMotionButton : public ButtonController {
public:
    // Designer-set.
    Engine::Ref<Engine::RectTransform> iconRectTransform;
    Engine::Vector3 rotateVector;  // degrees of local rotation in one loop
    float rotateDuration = 1.0f;   // seconds of one loop, real time

    // Click sound; the running icon tween is killed (not completed) before the next starts.
    void OnClick() override;

    const std::shared_ptr<Engine::Tween>& SlowTimeTween() const { return _tweenSlowTime; }
    const std::shared_ptr<Engine::Tween>& NormalTimeTween() const { return _tweenNormalTime; }

private:
    // Run time: the icon's tweens, empty when none.
    std::shared_ptr<Engine::Tween> _tweenSlowTime;
    std::shared_ptr<Engine::Tween> _tweenNormalTime;
};

}  // namespace Korvanta
