/*
 * Keeps a tween's clock and turns elapsed time into rounds, leaving the values to the derived
 * class's Startup, Render, BeginRound and Rewind. An outermost tween is stepped by Advance, which
 * uses up the delay and passes the rest to MoveTo. A nested one is placed by its sequence through
 * RenderNested, which can also go backwards. MoveTo plays the rounds passed, and FinishAll ends
 * the tween. User callbacks can kill or restart it midway, so the killed flag is checked again
 * after such calls.
 */
#include "engine/Animation/Tween.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/Core/Log.h"

namespace Engine {

namespace {

// A step longer than this many rounds (a long stall with a short endless tween) jumps over the whole
// rounds in between instead of playing each.
constexpr int MaxRoundsPerStep = 64;

}  // namespace

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) { _ease = ease; return *this; }

Tween& Tween::SetLoops(int loops, LoopType loopType) {
    // Any negative count is stored as -1, meaning endless, and 0 counts as one round.
    _loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    _loopType = loopType;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _delay = seconds > 0.0f ? seconds : 0.0f;  // NaN and negative delays wait nothing
    return *this;
}

Tween& Tween::SetUpdate(bool independentUpdate) { _independentUpdate = independentUpdate; return *this; }
Tween& Tween::SetAutoKill(bool autoKill) { _autoKill = autoKill; return *this; }

Tween& Tween::SetLink(const LivenessCarrier* owner) {
    _link = owner ? owner->GetLiveness() : nullptr;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) { _onComplete = std::move(callback); return *this; }

void Tween::Play() {
    if (!_killed) _playing = true;
}

void Tween::Pause() { _playing = false; }

void Tween::Restart(bool includeDelay) {
    if (_killed || _parent) return;
    _complete = false;
    _playing = true;
    // Without the delay, the wait is marked as already served.
    _delayElapsed = includeDelay ? 0.0f : _delay;
    _position = 0;
    _completedLoops = 0;
    if (_startedUp) Rewind();
}

void Tween::Complete() {
    if (_killed || _parent || _complete) return;
    if (LinkDead()) {  // its target is gone: nothing may be read or written any more
        Kill();
        return;
    }
    _delayElapsed = _delay;
    const double round = RoundDuration();
    if (_loops < 0) {
        // An endless tween has no final end, so completing it shows the end of the current round
        // and finishes there.
        MoveTo((_completedLoops + 1) * std::max(round, 0.0));
        if (!_killed && !_complete) FinishAll();
    } else {
        MoveTo(TotalDuration());
    }
}

void Tween::Kill(bool complete) {
    if (_killed || _parent) return;
    // Complete does nothing on a killed tween, so it has to run before the flag is set.
    if (complete) Complete();
    _killed = true;
    _playing = false;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return RoundDuration();
    return _loops < 0 ? std::numeric_limits<float>::infinity() : RoundDuration() * static_cast<float>(_loops);
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops) return static_cast<float>(_position);
    return static_cast<float>(_position - _completedLoops * static_cast<double>(RoundDuration()));
}

float Tween::TotalDuration() const {
    const int loops = _loops < 0 ? (_parent ? 1 : -1) : _loops;
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return std::max(RoundDuration(), 0.0f) * static_cast<float>(loops);
}

void Tween::Advance(float deltaTime) {
    if (_killed || _parent) return;
    // Checked before the playing flag, so a paused tween whose owner is gone is killed too.
    if (LinkDead()) {
        Kill();
        return;
    }
    if (!_playing || _complete) return;
    double step = deltaTime > 0.0f ? deltaTime : 0.0;  // NaN and negative steps stand still
    if (_delayElapsed < _delay) {
        _delayElapsed += static_cast<float>(step);
        if (_delayElapsed < _delay) return;
        // Time beyond the delay is not lost: with a delay of 0.5, 0.4 already waited and a step of
        // 0.3, the tween moves by 0.2.
        step = _delayElapsed - _delay;
        _delayElapsed = _delay;
    }
    MoveTo(_position + step);
}

Tween* Tween::Outermost() {
    Tween* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

void Tween::ReportFailure(const char* what, const char* message) {
    Log::Error(std::string("Tween ") + what + " failed: " + message);
    // A nested tween is played through its outermost one, so a failure anywhere inside ends the
    // whole tree.
    Tween* outer = Outermost();
    outer->_killed = true;
    outer->_playing = false;
}

void Tween::EnsureStartup() {
    if (_startedUp) return;
    // Set before Startup runs, so a failed start is not tried again.
    _startedUp = true;
    Guarded("start", [this] { Startup(); });
}

float Tween::MapRound(float time, int round) const {
    // Odd rounds run backwards: with 2-second rounds, 0.5 seconds into round 1 shows the value at
    // 1.5.
    if (_loopType == LoopType::Yoyo && round % 2 == 1) return RoundDuration() - time;
    return time;
}

void Tween::FinishAll() {
    // The flags are set before the callback, so a Restart made inside it is not overwritten; with
    // auto-kill on, the tween is killed afterwards all the same. Nested tweens are not killed,
    // because their sequence may play them again.
    _complete = true;
    _playing = false;
    if (_onComplete) Guarded("completion callback", _onComplete);
    if (!_parent && _autoKill) _killed = true;
}

void Tween::MoveTo(double position) {
    EnsureStartup();
    if (_killed) return;
    const double round = RoundDuration();
    const bool endless = _loops < 0 && !_parent;
    const int loops = _loops < 0 ? 1 : _loops;

    if (round <= 0) {
        // A round of no length takes no time: finite rounds all end in one step, endless ones one per step.
        const int r = endless ? _completedLoops : loops - 1;
        Render(MapRound(0.0f, r), r);
        if (_killed) return;
        if (endless) {
            ++_completedLoops;
            if (_loopType != LoopType::Yoyo) BeginRound(_completedLoops);
            return;
        }
        _completedLoops = loops;
        FinishAll();
        return;
    }

    if (!endless) position = std::min(position, round * loops);
    int rounds = 0;
    // Each round passed is shown at its end before the next begins. With 2-second rounds, moving
    // from 0 to 4.5 renders the ends of rounds 0 and 1, then 0.5 seconds into round 2.
    while (!_killed) {
        const int r = _completedLoops;
        const double roundStart = r * round;
        const double roundEnd = roundStart + round;
        if (position <= roundEnd) {
            // A position exactly at a round's end shows that end; the next round begins once time
            // moves past it.
            _position = position;
            Render(MapRound(static_cast<float>(position - roundStart), r), r);
            if (!_killed && !endless && r == loops - 1 && position >= roundEnd) {
                _completedLoops = loops;
                FinishAll();
            }
            return;
        }
        Render(MapRound(static_cast<float>(round), r), r);
        if (_killed) return;
        ++_completedLoops;
        _position = roundEnd;
        if (++rounds > MaxRoundsPerStep) {
            const double skipped = std::floor((position - _position) / round);
            // A finite tween keeps its last round out of the jump, so the loop still plays it and
            // completes. An endless one with 1-second rounds moving from 0 to 1000.5 plays 65
            // rounds, skips 935 and renders 0.5 seconds into round 1000.
            const int maxSkip = endless ? std::numeric_limits<int>::max() / 2 : loops - 1 - _completedLoops;
            const int skip = static_cast<int>(std::min<double>(skipped, std::max(maxSkip, 0)));
            _completedLoops += skip;
            _position += skip * round;
        }
        // Yoyo rounds continue from where the last one ended, so nothing is set back for them.
        if (_loopType != LoopType::Yoyo) BeginRound(_completedLoops);
    }
}

void Tween::MoveToNestedBackwards(double position) {
    // Clearing the flag lets the tween play forwards and complete again after the playhead has
    // gone back.
    _complete = false;
    const double round = RoundDuration();
    const int loops = _loops < 0 ? 1 : _loops;
    // The round is worked out afresh so a later MoveTo counts on from it: with 2-second rounds,
    // position 3 is 1 second into round 1.
    int r = round > 0 ? static_cast<int>(position / round) : 0;
    r = std::min(std::max(r, 0), loops - 1);
    _completedLoops = r;
    _position = position;
    Render(MapRound(static_cast<float>(position - r * round), r), r);
}

void Tween::RenderNested(float position) {
    // A nested tween whose owner is gone is skipped, while the sequence around it plays on.
    if (_killed || LinkDead()) return;
    EnsureStartup();
    if (_killed) return;
    const double target = std::clamp(static_cast<double>(position), 0.0, static_cast<double>(TotalDuration()));
    if (target >= _position) {
        // A finished tween stays as it is when the playhead moves on, so its completion callback
        // does not run twice.
        if (_complete) return;
        MoveTo(target);
    } else {
        MoveToNestedBackwards(target);
    }
}

}  // namespace Engine
