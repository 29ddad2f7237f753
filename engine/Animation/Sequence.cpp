/*
 * Lays tweens and callbacks out by start time and plays them by moving a playhead over them. The
 * adding calls work until the first step, when Startup fixes the round's length. From then on the
 * base tween's stepping calls Render, which compares the old playhead with the new one, runs the
 * callbacks crossed and hands the tweens reached their own local time. Before a new non-yoyo
 * round, BeginRound puts the started tweens back to their beginning.
 */
#include "engine/Animation/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"

namespace Engine {

namespace {

float NonNegative(float seconds) { return seconds > 0.0f ? seconds : 0.0f; }

}  // namespace

Sequence::Sequence() { SetEase(Ease::Linear); }

bool Sequence::CanAdd(const TweenPtr& tween) const {
    if (StartedUp()) {
        Log::Warning("Sequence: nothing can be added once it has started");
        return false;
    }
    if (!tween || !tween->IsActive() || tween->IsNested()) {
        Log::Warning("Sequence: a missing, killed or already placed tween is not added");
        return false;
    }
    // Climbs from this sequence through its parents; placing any of them inside it would close a
    // ring that End and the parent walks could never leave.
    for (const Tween* t = this; t; t = t->_parent) {
        if (t == tween.get()) {
            Log::Warning("Sequence: a sequence cannot contain itself");
            return false;
        }
    }
    return true;
}

float Sequence::EntryEnd(const Entry& e) {
    if (!e.tween) return e.start;
    return e.start + e.tween->Delay() + e.tween->TotalDuration();
}

float Sequence::End() const {
    float end = _length;
    for (const Entry& e : _entries) end = std::max(end, EntryEnd(e));
    return end;
}

void Sequence::Place(float start, TweenPtr tween) {
    // With a parent set, the tween ignores Advance, Restart, Complete and Kill, and an endless one
    // measures as one round, which keeps End finite.
    tween->_parent = this;
    // upper_bound finds the spot after equal starts, which keeps them in the order added.
    auto at = std::upper_bound(_entries.begin(), _entries.end(), start,
                               [](float s, const Entry& e) { return s < e.start; });
    _entries.insert(at, Entry{start, std::move(tween), {}});
}

void Sequence::PlaceCallback(float start, std::function<void()> callback) {
    auto at = std::upper_bound(_entries.begin(), _entries.end(), start,
                               [](float s, const Entry& e) { return s < e.start; });
    _entries.insert(at, Entry{start, nullptr, std::move(callback)});
}

Sequence& Sequence::Append(TweenPtr tween) {
    if (!CanAdd(tween)) return *this;
    _lastPlaced = End();
    Place(_lastPlaced, std::move(tween));
    return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
    if (!CanAdd(tween)) return *this;
    Place(_lastPlaced, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, TweenPtr tween) {
    if (!CanAdd(tween)) return *this;
    Place(NonNegative(atSeconds), std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (StartedUp()) return *this;
    _length = End() + NonNegative(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (StartedUp()) return *this;
    const float shift = NonNegative(seconds);
    // One shift for all keeps the order and lets a later Join still line up: starts 0 and 2 with 1
    // second prepended become 1 and 3.
    for (Entry& e : _entries) e.start += shift;
    _length += shift;
    _lastPlaced += shift;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (StartedUp() || !callback) return *this;
    PlaceCallback(End(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (StartedUp() || !callback) return *this;
    PlaceCallback(NonNegative(atSeconds), std::move(callback));
    return *this;
}

float Sequence::RoundDuration() const { return StartedUp() ? _duration : End(); }

// The tween already counts as started here, so RoundDuration would return the unset _duration; End
// measures the entries directly.
void Sequence::Startup() { _duration = End(); }

void Sequence::Render(float time, int round) {
    (void)round;
    const double from = _playhead, to = time;
    _playhead = to;
    if (to >= from) {
        RenderForwards(from, to);
    } else {
        RenderBackwards(from, to);
    }
}

void Sequence::RenderForwards(double from, double to) {
    for (std::size_t i = 0; i < _entries.size() && IsActive(); ++i) {
        Entry& e = _entries[i];
        if (e.callback) {
            // The old playhead is excluded and the new one included, so a callback at 2 runs once
            // over the steps 1.5 to 2 and 2 to 2.5.
            if (from < e.start && e.start <= to) Guarded("callback", e.callback);
            continue;
        }
        Tween& t = *e.tween;
        const double begin = e.start + t.Delay();
        if (to < begin) continue;
        // A tween whose end falls inside the step is still rendered, so it reaches its end and
        // completes. With begin 1.5 and end 3.5, a step from 3 to 4 passes 2.5, which RenderNested
        // limits to 2.
        if (from >= EntryEnd(e) && t.IsComplete()) continue;
        t.RenderNested(static_cast<float>(to - begin));
    }
}

void Sequence::RenderBackwards(double from, double to) {
    for (std::size_t i = _entries.size(); i-- > 0 && IsActive();) {
        Entry& e = _entries[i];
        if (e.callback) {
            if (to <= e.start && e.start < from) Guarded("callback", e.callback);
            continue;
        }
        Tween& t = *e.tween;
        const double begin = e.start + t.Delay();
        // Tweens the playhead has not reached stay untouched, because RenderNested would start
        // them up.
        if (!t.StartedUp() || from < begin) continue;
        t.RenderNested(static_cast<float>(std::max(0.0, to - begin)));
    }
}

void Sequence::BeginRound(int round) {
    (void)round;
    Rewind();
}

void Sequence::Rewind() {
    // Later items first, so that items sharing a target end with the earliest one's start state.
    for (std::size_t i = _entries.size(); i-- > 0 && IsActive();) {
        Entry& e = _entries[i];
        if (e.tween && e.tween->StartedUp()) e.tween->RenderNested(0.0f);
    }
    _playhead = -1;
}

}  // namespace Engine
