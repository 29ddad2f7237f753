/*
 * Builds float tweens that reach the faded value through closures and are linked to an owner, so
 * the fade ends with the owner.
 */
#include "engine/Animation/FadeTweens.h"

#include "engine/Animation/Tweens.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Objects/Ref.h"

namespace Engine {

std::shared_ptr<Tweener<float>> FadeTweens::Volume(AudioSource& source, float endVolume, float duration) {
    Ref<AudioSource> ref(&source);
    auto tween = Tweens::To<float>([ref] { return ref ? ref->volume : 0.0f; },
                                   [ref](const float& v) {
                                       // The source may be destroyed between two steps, so the
                                       // reference is checked at each write.
                                       if (AudioSource* s = ref.Get()) s->volume = v;
                                   },
                                   endVolume, duration);
    tween->SetLink(&source);
    return tween;
}

std::shared_ptr<Tweener<float>> FadeTweens::Alpha(std::function<Color()> getColor, std::function<void(const Color&)> setColor,
                                                  float endAlpha, float duration, const LivenessCarrier* owner) {
    auto tween = Tweens::To<float>([getColor] { return getColor().a; },
                                   [getColor, setColor](const float& a) {
                                       // The colour is read again at each write and just its alpha
                                       // replaced, so changes made to red, green or blue during
                                       // the fade are kept.
                                       Color c = getColor();
                                       c.a = a;
                                       setColor(c);
                                   },
                                   endAlpha, duration);
    tween->SetLink(owner);
    return tween;
}

}  // namespace Engine
