#pragma once

#include <functional>
#include <memory>

#include "engine/Animation/Tweener.h"
#include "engine/Core/Color.h"
#include "engine/Core/LivenessCarrier.h"

namespace Engine {

class AudioSource;

// Fades: a sound's volume, or the alpha of anything with a colour (an interface image reached through
// its colour's getter and setter, linked to `owner`).
class FadeTweens {
public:
    static std::shared_ptr<Tweener<float>> Volume(AudioSource& source, float endVolume, float duration);
    static std::shared_ptr<Tweener<float>> Alpha(std::function<Color()> getColor, std::function<void(const Color&)> setColor,
                                                 float endAlpha, float duration, const LivenessCarrier* owner);
};

}  // namespace Engine
