#pragma once

#include <memory>
#include <vector>

#include "engine/Animation/TimelineMarker.h"
#include "engine/Animation/TimelineTrack.h"

namespace Engine {

// What a designer lays out for a director to play: tracks and markers over time. Built by content
// code and shared by the directors that play it.
class Timeline {
public:
    // Designer-set.
    double duration = 0;  // seconds; 0: up to the end of the longest track
    std::vector<std::shared_ptr<TimelineTrack>> tracks;
    std::vector<std::shared_ptr<TimelineMarker>> markers;

    double Duration() const {
        if (duration > 0) return duration;
        double end = 0;
        for (const auto& t : tracks)
            if (t && t->Duration() > end) end = t->Duration();
        return end;
    }
    // The tracks a director binds to objects, in order.
    const std::vector<std::shared_ptr<TimelineTrack>>& OutputTracks() const { return tracks; }
};

}  // namespace Engine
