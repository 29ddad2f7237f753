#pragma once

#include <functional>
#include <memory>

#include "engine/Animation/Easing.h"
#include "engine/Animation/LoopType.h"
#include "engine/Animation/RotateMode.h"
#include "engine/Animation/Tween.h"
#include "engine/Core/Event.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"

namespace Engine {

// A tween a designer sets up on an object: what it moves, to where, how and how often. The value the
// object has when the tween is first made is the authored one; every recreation starts from it again,
// so a view that replays its animations at each show always plays the same motion.
class TweenAnimation : public Component {
public:
    enum class AnimationType {
        Move,         // world position, metres
        LocalMove,    // local position, metres
        Rotate,       // world Euler angles, degrees
        LocalRotate,  // local Euler angles, degrees
        Scale,        // local scale factors
        Custom,       // whatever customGetter and customSetter reach (an interface rectangle, a colour's alpha)
    };

    // Designer-set.
    AnimationType animationType = AnimationType::LocalMove;
    Vector3 endValue;                  // in the unit of the animation type
    bool isRelative = false;           // endValue is a change from the authored value
    bool isFrom = false;               // plays from the end value back to the authored one
    float duration = 1.0f;             // seconds
    float delay = 0.0f;                // seconds
    Ease easeType = Ease::OutQuad;
    int loops = 1;                     // -1: without end
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    bool isIndependentUpdate = false;  // true: runs on unscaled time
    bool autoPlay = true;              // created and played when the component starts
    bool autoKill = true;              // the tween ends for good once finished
    Event<void()> onComplete;          // bound in the editor; raised each time the tween finishes
    std::function<Vector3()> customGetter;            // Custom only
    std::function<void(const Vector3&)> customSetter; // Custom only

    // Kills the running tween without completing it, puts the authored value back and makes a new
    // tween from the settings above (paused until Play).
    void CreateTween();
    void RecreateTweenAndPlay();
    // Play makes the tween first when there is none (or it was killed).
    void Play();
    void Pause();
    // From the start again; a finished, killed tween is recreated.
    void Restart();
    void Complete();
    void Kill();

    bool IsPlaying() const { return _tween && _tween->IsPlaying(); }
    const std::shared_ptr<Tween>& GetTween() const { return _tween; }

    void Start() override;
    void OnDestroy() override;

private:
    bool IsRotation() const { return animationType == AnimationType::Rotate || animationType == AnimationType::LocalRotate; }
    Vector3 ReadValue() const;
    void WriteValue(const Vector3& value);
    void CaptureAuthored();
    std::shared_ptr<Tween> MakeTween(const Vector3& target);

    // Run time.
    Vector3 _authored;  // the value when the first tween was made, in the animation type's unit
    bool _captured = false;
    std::shared_ptr<Tween> _tween;
};

}  // namespace Engine
