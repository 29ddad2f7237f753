#pragma once

#include <string>

namespace Engine {

class Object;

// One track of a timeline: what it drives over time on the object it is bound to. Tracks that drive
// a kind of object (cameras, for instance) live with that kind and derive from this.
class TimelineTrack {
public:
    explicit TimelineTrack(std::string name) : _name(std::move(name)) {}
    virtual ~TimelineTrack() = default;
    TimelineTrack(const TimelineTrack&) = delete;
    TimelineTrack& operator=(const TimelineTrack&) = delete;

    const std::string& Name() const { return _name; }
    // Seconds from the timeline's start to the end of the track's last clip.
    virtual double Duration() const = 0;
    // The director is at `time` seconds while playing; `binding` is the track's object (null when
    // unbound or destroyed).
    virtual void Evaluate(double time, Object* binding) = 0;
    // The director stopped: let go of whatever the track holds on its binding.
    virtual void Stop(Object* binding) { (void)binding; }

private:
    std::string _name;
};

}  // namespace Engine
