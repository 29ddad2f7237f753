#pragma once

#include <functional>
#include <utility>

#include "engine/Animation/Tween.h"
#include "engine/Animation/TweenValue.h"

namespace Engine {

// Tweens one value through a getter and a setter: the start is read when the tween first plays
// (after its delay; in a sequence when the sequence reaches it), and every step writes the eased
// value between start and end. Made by Tweens::To and the shortcuts.
template <class T>
class Tweener final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    Tweener(Getter getter, Setter setter, T endValue, float duration)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(std::move(endValue)),
          _duration(duration > 0.0f ? duration : 0.0f) {}

    // The end is taken as a change from the start rather than a value.
    Tweener& SetRelative(bool relative = true) {
        _relative = relative;
        return *this;
    }

    const T& StartValue() const { return _start; }
    const T& EndValue() const { return _end; }

protected:
    float RoundDuration() const override { return _duration; }

    void Startup() override {
        _start = _getter();
        if (_relative) _end = TweenValue<T>::Add(_start, _end);
    }

    void Render(float time, int round) override {
        if (LinkDead()) return;
        const float share = _duration > 0.0f ? Easing::Evaluate(GetEase(), time / _duration) : 1.0f;
        T value = TweenValue<T>::Lerp(_start, _end, share);
        if constexpr (requires { TweenValue<T>::Step(_start, _end, round); }) {
            if (GetLoopType() == LoopType::Incremental && round > 0)
                value = TweenValue<T>::Add(value, TweenValue<T>::Step(_start, _end, round));
        }
        Guarded("setter", [&] { _setter(value); });
    }

    void Rewind() override {
        if (!LinkDead()) Guarded("setter", [&] { _setter(_start); });
    }

private:
    Getter _getter;
    Setter _setter;
    T _start{};
    T _end;
    float _duration;  // seconds of one round
    bool _relative = false;
};

}  // namespace Engine
