#pragma once

#include "engine/Core/AnimationCurve.h"

namespace Engine {

// How the brain (or a state-driven camera) goes from one live camera to the next: at once, or over
// `time` seconds along a curve.
struct CameraBlendDefinition {
    enum class Style {
        Cut,        // at once
        Linear,
        EaseInOut,  // slow at both ends
        EaseIn,     // slow leaving the old camera
        EaseOut,    // slow arriving at the new one
        Custom,     // along customCurve (share over progress, both 0..1)
    };

    // Designer-set.
    Style style = Style::EaseInOut;
    float time = 2.0f;  // seconds
    AnimationCurve customCurve;

    static CameraBlendDefinition Cut() { return {Style::Cut, 0.0f, {}}; }
    static CameraBlendDefinition Over(Style style, float seconds) { return {style, seconds, {}}; }

    // Seconds the blend takes; 0 for a cut.
    float BlendTime() const { return style == Style::Cut || !(time > 0.0f) ? 0.0f : time; }
    // The new camera's share after `progress` (0..1) of the blend time.
    float Weight(float progress) const;
};

}  // namespace Engine
