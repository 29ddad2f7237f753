/*
 * Turns the director's time into one camera override on the bound brain. Evaluate picks at most
 * two shots, works out the fade between them and passes back the id it got before, so the same
 * override is updated each time. A gap between shots, a changed binding or Stop releases it.
 */
#include "engine/CameraRig/CameraShotTrack.h"

#include <algorithm>

#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/VirtualCameraBase.h"
#include "engine/Core/Mathf.h"

namespace Engine {

double CameraShotTrack::Duration() const {
    double end = 0;
    for (const Shot& s : shots) end = std::max(end, s.end);
    return end;
}

void CameraShotTrack::Release() {
    if (CameraBrain* brain = _brain.Get(); brain && _overrideId != 0) brain->ReleaseCameraOverride(_overrideId);
    // Zero makes the next SetCameraOverride start a new override.
    _overrideId = 0;
}

void CameraShotTrack::Evaluate(double time, Object* binding) {
    auto* brain = dynamic_cast<CameraBrain*>(binding);
    if (brain != _brain.Get()) {
        // The id belongs to the old brain, so it is released before _brain is replaced.
        Release();
        _brain = brain;
    }
    if (!brain) return;
    // The shots under the playhead: the earliest-starting one, and the one fading in over it.
    const Shot* first = nullptr;
    const Shot* second = nullptr;
    const double end = Duration();
    for (const Shot& s : shots) {
        // Ends are exclusive, so back-to-back shots do not overlap; at the timeline's very end the
        // last shot still counts.
        const bool covers = s.camera && s.start <= time && (time < s.end || (time == end && s.end == end));
        if (!covers) continue;
        if (!first || s.start < first->start) {
            second = first;
            first = &s;
        } else if (!second || s.start > second->start) {
            second = &s;
        }
    }
    if (!first) {
        Release();
        return;
    }
    float weight = 0.0f;
    if (second) {
        const double overlap = first->end - second->start;
        // Shots of 0 to 5 s and 4 to 8 s overlap for 1 s, so at 4.25 s the weight is 0.25.
        weight = overlap > 0 ? Mathf::Clamp01(static_cast<float>((time - second->start) / overlap)) : 1.0f;
    }
    _overrideId = brain->SetCameraOverride(_overrideId, first->camera.Get(), second ? second->camera.Get() : nullptr, weight);
}

void CameraShotTrack::Stop(Object* binding) {
    (void)binding;
    Release();
}

}  // namespace Engine
