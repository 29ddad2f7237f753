/*
 * Moves a clock over a timeline and evaluates its tracks at that time on their bound objects. Play
 * shows the current time at once, then Update advances and evaluates each frame until the end,
 * where Stop runs. Stop and OnDisable share ReleaseTracks, which resets the clock and lets the
 * tracks go; Stop alone raises the event.
 */
#include "engine/Animation/TimelineDirector.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Objects/Lifecycle.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"

namespace Engine {

double TimelineDirector::Duration() const { return timeline ? timeline->Duration() : 0.0; }

void TimelineDirector::SetTime(double seconds) {
    // The comparison also turns NaN into 0, which clamp would let through.
    _time = std::clamp(seconds > 0 ? seconds : 0.0, 0.0, Duration());
}

void TimelineDirector::Awake() {
    if (playOnAwake) Play();
}

void TimelineDirector::Play() {
    if (!timeline) {
        Log::Warning("TimelineDirector on " + GetSceneObject()->GetName() + " has no timeline to play");
        return;
    }
    if (_state == PlayState::Playing) return;
    _state = PlayState::Playing;
    Evaluate();
}

void TimelineDirector::Pause() {
    if (_state == PlayState::Playing) _state = PlayState::Paused;
}

void TimelineDirector::Resume() {
    if (_state == PlayState::Paused) _state = PlayState::Playing;
}

void TimelineDirector::Stop() {
    if (_state == PlayState::Stopped) return;
    // State and time are reset before the event, so a listener may call Play to begin again from
    // 0, and a nested Stop returns at once.
    ReleaseTracks();
    stopped.Invoke(*this);
}

void TimelineDirector::ReleaseTracks() {
    _state = PlayState::Stopped;
    _time = 0;
    if (!timeline) return;
    for (const auto& track : timeline->OutputTracks()) {
        if (!track) continue;
        Object* binding = GetGenericBinding(track.get());
        Lifecycle::Guard(this, "timeline track stop", [&] { track->Stop(binding); });
    }
}

void TimelineDirector::Evaluate() {
    if (!timeline) return;
    for (const auto& track : timeline->OutputTracks()) {
        if (!track) continue;
        Object* binding = GetGenericBinding(track.get());
        Lifecycle::Guard(this, "timeline track", [&] { track->Evaluate(_time, binding); });
    }
}

void TimelineDirector::Update() {
    if (_state != PlayState::Playing) return;
    const double step = independentUpdate ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    _time += step > 0 ? step : 0.0;
    // Without a timeline, or with one of no length, the end is 0 and the first Update while
    // playing stops the director.
    const double end = Duration();
    if (_time >= end) {
        // The last frame is shown before the director lets go.
        _time = end;
        Evaluate();
        Stop();
        return;
    }
    Evaluate();
}

void TimelineDirector::OnDisable() {
    if (_state != PlayState::Stopped) ReleaseTracks();
}

void TimelineDirector::SetGenericBinding(const TimelineTrack* track, Object* binding) {
    if (!track) return;
    for (auto& [t, ref] : _bindings) {
        // Binding a track again replaces its object in place, so a track has one entry at most.
        if (t == track) {
            ref = binding;
            return;
        }
    }
    _bindings.emplace_back(track, Ref<Object>(binding));
}

Object* TimelineDirector::GetGenericBinding(const TimelineTrack* track) const {
    for (const auto& [t, ref] : _bindings)
        if (t == track) return ref.Get();
    return nullptr;
}

}  // namespace Engine
