#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/Animation/Sequence.h"
#include "engine/Animation/Tweener.h"
#include "engine/Core/LivenessCarrier.h"

namespace Engine {

// Makes tweens and steps them. Every frame, after Update and the routines it resumed (so before
// LateUpdate and the cameras), each playing tween advances by the scaled frame time, or by the
// unscaled one when it was set to update independently. A test may also step them by hand with
// Update. Main thread only.
class Tweens {
public:
    // A tween of whatever `getter` reads, written through `setter`, to `endValue` over `duration`
    // seconds. Link it (SetLink) to the object the setter writes into.
    template <class T>
    static std::shared_ptr<Tweener<T>> To(std::type_identity_t<typename Tweener<T>::Getter> getter,
                                          std::type_identity_t<typename Tweener<T>::Setter> setter, T endValue,
                                          float duration) {
        auto tween = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), std::move(endValue), duration);
        Register(tween);
        return tween;
    }

    static std::shared_ptr<Sequence> CreateSequence();

    // Advances every tween that is not inside a sequence. Tweens made meanwhile start at the next call.
    static void Update(float scaledDeltaTime, float unscaledDeltaTime);

    // Kills every tween linked to `target` (completing them first when asked); answers how many.
    static int Kill(const LivenessCarrier& target, bool complete = false);
    static void KillAll(bool complete = false);
    // Tweens not yet killed and not inside a sequence.
    static int ActiveCount();

    // Drops every tween (they are killed): the engine reset between tests.
    static void Reset();

private:
    static void Register(TweenPtr tween);
};

}  // namespace Engine
