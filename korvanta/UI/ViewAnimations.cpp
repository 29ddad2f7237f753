/*
 * Restarts the given tweens in list order, skipping empty references.
 */
#include "korvanta/UI/ViewAnimations.h"

#include "engine/Animation/TweenAnimation.h"

namespace Korvanta {

void ViewAnimations::Play(const std::vector<Engine::Ref<Engine::TweenAnimation>>& animations, bool independentUpdate) {
    for (const auto& ref : animations) {
        Engine::TweenAnimation* animation = ref.Get();
        if (!animation) continue;
        // Set before the tween is recreated; passing false leaves an animation's existing setting
        // alone.
        if (independentUpdate) animation->isIndependentUpdate = true;
        animation->RecreateTweenAndPlay();
    }
}

}  // namespace Korvanta
