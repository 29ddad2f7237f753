/*
 * Maps blend progress to the new camera's share, clamping progress first so that a call past the
 * end gets the curve's end value.
 */
#include "engine/CameraRig/CameraBlendDefinition.h"

#include "engine/Animation/Easing.h"
#include "engine/Core/Mathf.h"

namespace Engine {

float CameraBlendDefinition::Weight(float progress) const {
    const float t = Mathf::Clamp01(progress);
    switch (style) {
        case Style::Cut: return 1.0f;
        case Style::Linear: return t;
        case Style::EaseInOut: return Easing::Evaluate(Ease::InOutQuad, t);
        case Style::EaseIn: return Easing::Evaluate(Ease::InQuad, t);
        case Style::EaseOut: return Easing::Evaluate(Ease::OutQuad, t);
        // A designer's curve may overshoot 0..1, so its result is clamped as well.
        case Style::Custom: return Mathf::Clamp01(customCurve.Evaluate(t));
    }
    return t;
}

}  // namespace Engine
