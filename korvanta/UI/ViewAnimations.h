#pragma once

#include <vector>

#include "engine/Objects/Ref.h"

namespace Engine {
class TweenAnimation;
}

namespace Korvanta {

// A view's designer-made tween animations, played from their start at each show.
class ViewAnimations {
public:
    ViewAnimations() = delete;
    // Recreated and played; with `independentUpdate` they run on unscaled time (behind a paused game).
    static void Play(const std::vector<Engine::Ref<Engine::TweenAnimation>>& animations, bool independentUpdate);
};

}  // namespace Korvanta
