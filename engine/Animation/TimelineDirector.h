#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/Animation/Timeline.h"
#include "engine/Core/Event.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {

// Plays a timeline: while playing, its time advances every frame (in Update) and every track is
// evaluated on the object bound to it. At the end it stops by itself.
class TimelineDirector : public Component {
public:
    enum class PlayState { Stopped, Playing, Paused };

    // Designer-set.
    std::shared_ptr<Timeline> timeline;
    bool playOnAwake = false;
    bool independentUpdate = false;  // true: advances on unscaled time

    // Raised once each time a playing or paused director stops: at the timeline's end or by Stop.
    Event<void(TimelineDirector&)> stopped;

    // From the current time (0 after a stop); the tracks are evaluated at once.
    void Play();
    void Pause();
    void Resume();
    // Back to 0; the tracks let go of their bindings; raises `stopped`.
    void Stop();
    // Applies the current time to the bindings without advancing.
    void Evaluate();

    double Time() const { return _time; }         // seconds
    void SetTime(double seconds);                 // clamped to [0, Duration()]
    double Duration() const;                      // seconds; 0 without a timeline
    PlayState State() const { return _state; }

    void SetGenericBinding(const TimelineTrack* track, Object* binding);
    Object* GetGenericBinding(const TimelineTrack* track) const;

    void Awake() override;
    void Update() override;
    // Disabled or destroyed while playing, it stops quietly: the tracks let go, `stopped` is not raised
    // (its listeners may be going too).
    void OnDisable() override;

private:
    void ReleaseTracks();

    // Run time.
    std::vector<std::pair<const TimelineTrack*, Ref<Object>>> _bindings;
    double _time = 0;  // seconds
    PlayState _state = PlayState::Stopped;
};

}  // namespace Engine
