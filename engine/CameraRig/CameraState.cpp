/*
 * Mixes two states by blending their corrected poses into the raw pose; the corrections stay at
 * their defaults, since adding them again would apply them twice.
 */
#include "engine/CameraRig/CameraState.h"

#include "engine/Core/Mathf.h"

namespace Engine {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    t = Mathf::Clamp01(t);
    CameraState s;
    s.Lens = LensSettings::Lerp(a.Lens, b.Lens, t);
    s.ReferenceUp = Vector3::Lerp(a.ReferenceUp, b.ReferenceUp, t).Normalized();
    // The look-at point is mixed only when both sides have one; otherwise b's is copied and
    // HasLookAt is false.
    s.HasLookAt = a.HasLookAt && b.HasLookAt;
    s.ReferenceLookAt = s.HasLookAt ? Vector3::Lerp(a.ReferenceLookAt, b.ReferenceLookAt, t) : b.ReferenceLookAt;
    s.RawPosition = Vector3::Lerp(a.FinalPosition(), b.FinalPosition(), t);
    s.RawOrientation = Quaternion::Slerp(a.FinalOrientation(), b.FinalOrientation(), t).Normalized();
    return s;
}

}  // namespace Engine
