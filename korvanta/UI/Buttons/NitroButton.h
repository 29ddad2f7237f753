#pragma once

#include <vector>

#include "engine/Animation/Easing.h"
#include "engine/Objects/Ref.h"
#include "engine/Runtime/Routine.h"
#include "korvanta/UI/Buttons/ButtonController.h"

namespace Engine {
class Image;
}

namespace Korvanta {

// The HUD's nitro button. Using the nitro is the vehicle input's matter (its toolkit button also
// carries the on-screen nitro control); this button shows the spent state and refills the tank a
// minute of real time after each click, so slow motion and pause do not stretch the wait.
class NitroButton : public ButtonController {
public:
    // Designer-set.
    std::vector<Engine::Ref<Engine::Image>> images;  // faded out while spent
    float fadeDuration = 1.0f;                       // seconds
    Engine::Ease fadeEase = Engine::Ease::OutQuad;

    static constexpr float RefillSeconds = 99.0f;  // seconds of nitro each refill gives

    // Click sound; fades out; each click starts its own refill.
    void OnClick() override;
    // Every image's alpha to `value` over `duration` seconds.
    void SetFade(float value, float duration);

private:
    Engine::Routine Refill();

    // Made once: a minute of real time.
    const Engine::WaitForSecondsRealtime _nitroFillDuration{60.0f};
};

}  // namespace Korvanta
