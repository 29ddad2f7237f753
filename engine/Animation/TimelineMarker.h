#pragma once

namespace Engine {

// A point on a timeline that a designer marks. The engine gives it no behaviour: a kind of marker is
// a class deriving from this, and whoever needs it looks it up on the timeline.
class TimelineMarker {
public:
    double time = 0;  // seconds from the timeline's start

    virtual ~TimelineMarker() = default;
};

}  // namespace Engine
