#pragma once

#include <exception>
#include <functional>
#include <memory>

#include "engine/Animation/Easing.h"
#include "engine/Animation/LoopType.h"
#include "engine/Core/Liveness.h"
#include "engine/Core/LivenessCarrier.h"

namespace Engine {

class Sequence;
class Tweens;

// Something that changes over time once it has been created: a value tween (Tweener) or a Sequence of
// them. Tweens are made by Tweens (which steps them every frame) and handed out as shared pointers;
// a killed tween stays a valid object that does nothing. Settings are meant to be made before the
// tween first advances; the setters return the tween so they chain.
//
// Time: a tween waits its delay, then plays `loops` rounds of its duration (-1: without end), each
// shaped by its ease. It advances on the scaled frame time, or on the unscaled one with
// SetUpdate(true), so a paused or slowed game does not hold it.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    // loops -1 plays without end; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // true: advances on unscaled time, independent of the time scale.
    Tween& SetUpdate(bool independentUpdate);
    // Default true: a finished tween is killed. A kept one can be restarted.
    Tween& SetAutoKill(bool autoKill);
    // The tween stops (without completing) once `owner` is destroyed: the object whose state its
    // setter writes. Tweens of engine objects made by the shortcuts link to them already.
    Tween& SetLink(const LivenessCarrier* owner);
    // Called once each time the tween finishes its last round (not when killed).
    Tween& OnComplete(std::function<void()> callback);

    void Play();
    void Pause();
    // Back to the start (its values written at once once it has started) and playing; the delay is
    // waited again when asked.
    void Restart(bool includeDelay = true);
    // To the end of its last round (an endless tween: of its current round), calling OnComplete.
    void Complete();
    // Stops it for good; with `complete` it first jumps to its end as Complete does. A tween inside a
    // sequence belongs to it and ignores Kill.
    void Kill(bool complete = false);

    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return !_killed && _playing && !_complete; }
    bool IsComplete() const { return _complete; }
    bool IsNested() const { return _parent != nullptr; }
    bool IsIndependentUpdate() const { return _independentUpdate; }
    Ease GetEase() const { return _ease; }
    int Loops() const { return _loops; }
    LoopType GetLoopType() const { return _loopType; }
    float Delay() const { return _delay; }
    // Seconds of one round, or of every round (infinite for endless loops).
    float Duration(bool includeLoops = true) const;
    // Seconds played since the delay ended, over every round so far or within the current one.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const { return _completedLoops; }

    // One step of `deltaTime` seconds (the registry calls this; tests may too).
    void Advance(float deltaTime);

protected:
    Tween() = default;

    // Seconds of one round.
    virtual float RoundDuration() const = 0;
    // Once, when the tween first plays (after its delay): start values are read here.
    virtual void Startup() {}
    // Writes the state at `time` seconds into the shape of round `round` (yoyo rounds already mapped
    // backwards). `time` lies within [0, RoundDuration()].
    virtual void Render(float time, int round) = 0;
    // A Restart or Incremental round begins: the shape starts over from time 0.
    virtual void BeginRound(int round) { (void)round; }
    // Clears what Startup and rounds changed, for Restart(): renders nothing.
    virtual void Rewind() {}

    // Calls `call`; an exception is logged with `what` and ends the whole tween (its outermost
    // sequence) without completing it. Answers whether the call went through.
    template <class F>
    bool Guarded(const char* what, F&& call) {
        try {
            call();
            return true;
        } catch (const std::exception& e) {
            ReportFailure(what, e.what());
        } catch (...) {
            ReportFailure(what, "unknown exception");
        }
        return false;
    }
    bool LinkDead() const { return _link && !_link->alive.load(std::memory_order_acquire); }
    bool StartedUp() const { return _startedUp; }
    Tween* Outermost();

    // The sequence that owns this tween moves it to `position` seconds of its rounds (clamped to its
    // length), forwards or back.
    void RenderNested(float position);
    float TotalDuration() const;  // seconds of every round; infinite when endless (not nested)

private:
    friend class Sequence;
    friend class Tweens;

    void ReportFailure(const char* what, const char* message);
    void MoveTo(double position);
    void MoveToNestedBackwards(double position);
    void EnsureStartup();
    void FinishAll();
    float MapRound(float time, int round) const;

    // Settings.
    Ease _ease = Ease::OutQuad;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    float _delay = 0;  // seconds
    bool _independentUpdate = false;
    bool _autoKill = true;
    std::shared_ptr<Liveness> _link;
    std::function<void()> _onComplete;

    // Run time.
    Tween* _parent = nullptr;   // the sequence that owns it (it outlives its children)
    bool _killed = false;
    bool _playing = true;
    bool _complete = false;
    bool _startedUp = false;
    float _delayElapsed = 0;    // seconds
    double _position = 0;       // seconds over every round since the delay ended
    int _completedLoops = 0;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace Engine
