/*
 * A click fades the images out and starts a routine that later raises the nitro event and fades
 * them in again.
 */
#include "korvanta/UI/Buttons/NitroButton.h"

#include "engine/Animation/FadeTweens.h"
#include "engine/UI/Image.h"
#include "korvanta/Core/EventManager.h"

namespace Korvanta {

void NitroButton::OnClick() {
    PlayDefaultClickSound();
    SetFade(0.0f, fadeDuration);
    StartRoutine(Refill());
}

Engine::Routine NitroButton::Refill() {
    co_await _nitroFillDuration;
    EventManager::NitroItemCollected(RefillSeconds);
    SetFade(1.0f, 0.25f);
}

void NitroButton::SetFade(float value, float duration) {
    for (const auto& ref : images) {
        Engine::Image* image = ref.Get();
        if (!image) continue;
        // The lambdas copy the pointer, since the loop's local is gone while the tween still runs.
        Engine::FadeTweens::Alpha([image] { return image->GetColor(); }, [image](const Engine::Color& c) { image->SetColor(c); }, value,
                                  duration, image)
            ->SetEase(fadeEase);
    }
}

}  // namespace Korvanta
