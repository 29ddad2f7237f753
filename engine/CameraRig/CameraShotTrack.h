#pragma once

#include <string>
#include <vector>

#include "engine/Animation/TimelineTrack.h"
#include "engine/Objects/Ref.h"

namespace Engine {

class CameraBrain;
class VirtualCameraBase;

// A timeline track of camera shots, bound to a camera brain: while the director plays, the shot at
// the director's time overrides the brain's live camera, and where two shots overlap the later one
// fades in over the overlap. Between shots, and once the director stops, the brain is left to its
// priorities. One director plays a track at a time.
class CameraShotTrack : public TimelineTrack {
public:
    // The name camera tracks get unless a designer renames them.
    static constexpr const char* DefaultName = "Camera Shots";

    struct Shot {
        double start = 0;  // seconds from the timeline's start
        double end = 0;    // seconds, > start
        Ref<VirtualCameraBase> camera;
    };

    explicit CameraShotTrack(std::string name = DefaultName) : TimelineTrack(std::move(name)) {}

    // Designer-set.
    std::vector<Shot> shots;

    double Duration() const override;
    void Evaluate(double time, Object* binding) override;
    void Stop(Object* binding) override;

private:
    void Release();

    // Run time.
    Ref<CameraBrain> _brain;
    int _overrideId = 0;
};

}  // namespace Engine
