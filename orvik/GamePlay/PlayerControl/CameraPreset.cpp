/*
 * Copies the two marker poses out of the scene once, then blends between the copies by vehicle
 * size. Init must run before a third-person pose is asked for; afterwards the getters use the
 * stored values alone, and both take the same SizeShare, so position and rotation stay in step.
 */
#include "orvik/GamePlay/PlayerControl/CameraPreset.h"

#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"

namespace Orvik {

namespace {

void DestroyMarker(const Engine::Ref<Engine::Transform>& marker) {
    if (Engine::Transform* t = marker.Get()) Engine::Destroy(t->GetSceneObject());
}

}  // namespace

void CameraPreset::Init() {
    if (IsFirstPerson) {
        DestroyMarker(MinCameraLocalPosition);
        DestroyMarker(MaxCameraLocalPosition);
        return;
    }
    // The pose is copied before the marker is destroyed, because the stored values are all that
    // remains of it.
    if (Engine::Transform* min = MinCameraLocalPosition.Get()) {
        GetMinLocalPosition = min->LocalPosition();
        GetMinLocalRotation = min->LocalRotation();
        DestroyMarker(MinCameraLocalPosition);
    }
    if (Engine::Transform* max = MaxCameraLocalPosition.Get()) {
        GetMaxLocalPosition = max->LocalPosition();
        GetMaxLocalRotation = max->LocalRotation();
        DestroyMarker(MaxCameraLocalPosition);
    } else {
        // With equal ends the blend gives the same pose for every vehicle size.
        GetMaxLocalPosition = GetMinLocalPosition;
        GetMaxLocalRotation = GetMinLocalRotation;
    }
}

float CameraPreset::SizeShare(float targetSize) const {
    // With limits of 5 and 40 m, a 12 m vehicle gives (12 - 5) / 35 = 0.2, and a 60 m one is held
    // at 40 and gives 1.
    const float s = Engine::Mathf::Clamp(targetSize, MinTargetVehicleSize, MaxTargetVehicleSize);
    return Engine::Mathf::InverseLerp(MinTargetVehicleSize, MaxTargetVehicleSize, s);
}

Engine::Vector3 CameraPreset::GetLocalPosition(float targetSize) const {
    if (IsFirstPerson) return Engine::Vector3::zero();
    return GetMinLocalPosition + (GetMaxLocalPosition - GetMinLocalPosition) * SizeShare(targetSize);
}

Engine::Quaternion CameraPreset::GetLocalRotation(float targetSize) const {
    if (IsFirstPerson) return Engine::Quaternion::identity();
    return Engine::Quaternion::Slerp(GetMinLocalRotation, GetMaxLocalRotation, SizeShare(targetSize));
}

}  // namespace Orvik
