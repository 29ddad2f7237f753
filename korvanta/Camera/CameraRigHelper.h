#pragma once

#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"

namespace Engine {
class NoiseProfile;
struct CameraState;
}

namespace Korvanta::Camera {

// What the camera effects share.
class CameraRigHelper {
public:
    CameraRigHelper() = delete;

    // The turn about world up by the yaw of `q` alone, so that an offset in its frame follows the
    // camera's heading but not its pitch or roll.
    static Engine::Quaternion GetYAxisOnlyQuaternion(const Engine::Quaternion& q);

    // One step of a noise layer: `noiseTime` advances by frequencyGain * deltaTime, then the
    // profile's position shake at that time (in the camera's corrected frame) and its orientation
    // shake, both scaled by amplitudeGain, are added to the state's corrections. Without a profile
    // only the noise time moves.
    static void AddNoise(Engine::CameraState& state, const Engine::NoiseProfile* profile, float& noiseTime,
                         const Engine::Vector3& noiseOffsets, float deltaTime, float frequencyGain, float amplitudeGain);

    // `elapsed` as a share of `duration` (both seconds) for reading a curve over 0..1; an effect
    // that lasts no time at all reads its curves' end.
    static float NormalisedTime(float elapsed, float duration);
};

}  // namespace Korvanta::Camera
