#pragma once

#include "engine/CameraRig/LensSettings.h"
#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"

namespace Engine {

// The camera one pipeline run builds. The body sets the raw position and the aim the raw orientation;
// noise and effects add corrections on top, so that the raw pose stays what the camera would be
// without them.
struct CameraState {
    LensSettings Lens;
    Vector3 ReferenceUp = Vector3::up();  // world up of the rig
    Vector3 ReferenceLookAt;              // metres, world: the point the aim looks at (when HasLookAt)
    bool HasLookAt = false;

    Vector3 RawPosition;                  // metres, world
    Quaternion RawOrientation;
    Vector3 PositionCorrection;           // metres, world, added to the raw position
    Quaternion OrientationCorrection;     // applied after the raw orientation (in its frame)

    Vector3 CorrectedPosition() const { return RawPosition + PositionCorrection; }
    Quaternion CorrectedOrientation() const { return (RawOrientation * OrientationCorrection).Normalized(); }
    // What the real camera shows.
    Vector3 FinalPosition() const { return CorrectedPosition(); }
    Quaternion FinalOrientation() const { return CorrectedOrientation(); }

    // Between two states by share t (clamped): final poses and lenses blended, corrections folded in.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

}  // namespace Engine
