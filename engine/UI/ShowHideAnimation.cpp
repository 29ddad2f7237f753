/*
 * Moves a canvas group's alpha to 1 or 0, either at once or through a tween. Show and Hide both go
 * through Fade, which stops the previous tween first, so one instance drives at most one fade.
 */
#include "engine/UI/ShowHideAnimation.h"

#include "engine/Animation/Tweens.h"
#include "engine/Rendering/Window.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/UI/CanvasGroup.h"

namespace Engine {

namespace {
std::optional<bool> g_enabled;
// Clears the override on an engine reset, so a forced setting does not outlive it.
const int g_resetHook = RegisterResetHook([] { g_enabled.reset(); });
}  // namespace

bool ShowHideAnimation::Enabled() { return g_enabled.value_or(Window::IsOpen()); }

void ShowHideAnimation::SetEnabled(std::optional<bool> enabled) { g_enabled = enabled; }

ShowHideAnimation::~ShowHideAnimation() { Stop(); }

void ShowHideAnimation::Show(CanvasGroup& group, bool animated, std::function<void()> done) {
    Fade(group, 1.0f, showDuration, showEase, animated, std::move(done));
}

void ShowHideAnimation::Hide(CanvasGroup& group, bool animated, std::function<void()> done) {
    Fade(group, 0.0f, hideDuration, hideEase, animated, std::move(done));
}

void ShowHideAnimation::Stop() {
    if (_tween) _tween->Kill();
    _tween.reset();
}

bool ShowHideAnimation::IsPlaying() const { return _tween && _tween->IsPlaying(); }

void ShowHideAnimation::Fade(CanvasGroup& group, float to, float duration, Ease ease, bool animated, std::function<void()> done) {
    Stop();
    // The negated test also catches a NaN duration. On this path `done` runs before Show or Hide
    // returns.
    if (!animated || !Enabled() || !(duration > 0.0f) || group.alpha == to) {
        group.alpha = to;
        if (done) done();
        return;
    }
    CanvasGroup* target = &group;
    auto tween = Tweens::To<float>([target] { return target->alpha; }, [target](const float& a) { target->alpha = a; }, to, duration);
    // The lambdas hold a raw pointer, so the tween is linked to the group it writes to.
    tween->SetEase(ease).SetUpdate(true).SetLink(target);
    if (done) tween->OnComplete(std::move(done));
    _tween = tween;
}

}  // namespace Engine
