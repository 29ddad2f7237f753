#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/Animation/Easing.h"

namespace Engine {

class CanvasGroup;
class Tween;

// How a view or a popup comes and goes: a fade of its canvas group. It runs on unscaled time, so the
// screens that stop the game's time (settings, pause) still open and close. Headless nothing is
// seen, so there it completes at once unless a test turns animations on.
class ShowHideAnimation {
public:
    // Designer-set.
    float showDuration = 0.2f;   // seconds of unscaled time
    float hideDuration = 0.15f;  // seconds of unscaled time
    Ease showEase = Ease::OutQuad;
    Ease hideEase = Ease::InQuad;

    // Whether fades play: by default only while a window draws. Tests set it; nullopt is the default.
    static bool Enabled();
    static void SetEnabled(std::optional<bool> enabled);

    ShowHideAnimation() = default;
    ~ShowHideAnimation();
    ShowHideAnimation(const ShowHideAnimation&) = delete;
    ShowHideAnimation& operator=(const ShowHideAnimation&) = delete;

    // Fades `group` to alpha 1 (Show) or 0 (Hide) from where it stands; `done` runs on arrival, at once
    // when fades are off or `animated` is false. A fade still running is stopped first and its `done`
    // never runs.
    void Show(CanvasGroup& group, bool animated, std::function<void()> done = {});
    void Hide(CanvasGroup& group, bool animated, std::function<void()> done = {});
    void Stop();
    bool IsPlaying() const;

private:
    void Fade(CanvasGroup& group, float to, float duration, Ease ease, bool animated, std::function<void()> done);

    std::shared_ptr<Tween> _tween;  // run time
};

}  // namespace Engine
