/*
 * Builds a chain of empty transforms, from pivot through yaw and pitch to a mount, hangs the given
 * camera on the mount and puts a CameraController on the pivot. Yaw and pitch are separate objects
 * so that each turn has its own transform. The outside views are described by pose markers under
 * the pitch, so the poses turn with the rig.
 */
#include "content/Templates/ChaseCameraRig.h"

#include <string>

#include "content/PhysicsLayers.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "orvik/GamePlay/Controls/CarControllerInput.h"
#include "orvik/GamePlay/PlayerControl/CameraController.h"

namespace Content {

namespace {

using Engine::Quaternion;
using Engine::Vector3;

constexpr float SmallVehicle = 4.0f;   // metres: the hatch, framed by the min pose
constexpr float LargeVehicle = 12.0f;  // metres: a truck with a trailer, framed by the max pose
constexpr float AimAbovePivot = 0.25f;  // metres: the views look just over the car's centre

// A marker of a camera pose behind the pivot, looking at a point just above it.
Engine::Transform* PoseMarker(const std::string& name, Engine::Transform* parent, const Vector3& position) {
    auto* marker = Engine::SceneObject::Create(name, parent)->GetTransform();
    // Both points are in the parent's space, so their difference is the local view direction. For
    // the small far pose {0, 1.55, -6.3} it is {0, -1.3, 6.3}, about 12 degrees downwards.
    marker->SetLocalPositionAndRotation(position, Quaternion::LookRotation(Vector3{0, AimAbovePivot, 0} - position));
    return marker;
}

Orvik::CameraPreset ThirdPerson(const std::string& name, Engine::Transform* pitch, const Vector3& small, const Vector3& large) {
    Orvik::CameraPreset p;
    p.PresetName = name;
    p.CheckObstacles = true;
    p.MinCameraLocalPosition = PoseMarker(name + " Pose Small", pitch, small);
    p.MaxCameraLocalPosition = PoseMarker(name + " Pose Large", pitch, large);
    p.MinTargetVehicleSize = SmallVehicle;
    p.MaxTargetVehicleSize = LargeVehicle;
    p.VelocityMultiplier = 1.5f;
    p.EnableGForceOffset = true;
    p.AccelerationGForceMultiplier = 6.0f;
    p.BrakeGForceMultiplier = 4.0f;
    p.EnableRotation = true;
    return p;
}

// Makes no pose markers, since this view belongs to the car's driver's point and not to a place
// behind the pivot.
Orvik::CameraPreset FirstPerson() {
    Orvik::CameraPreset p;
    p.PresetName = "Driver";
    p.IsFirstPerson = true;
    p.EnableRotation = true;
    p.SetRotationSpeed = 8.0f;
    p.ShakeCameraRadius = {0.02f, 0.02f};
    return p;
}

}  // namespace

Orvik::CameraController* AddChaseCamera(Engine::Camera& camera, Orvik::CarControllerInput* input, int playerIndex) {
    // Configured while asleep, so that the camera reads its presets when it wakes.
    Engine::SceneObject* pivot = Engine::SceneObject::Create("Chase Camera");
    pivot->SetActive(false);
    // The camera's position has to be read before it is reparented below. With zero offsets down
    // the chain the camera then stays where it was, but its own rotation is dropped.
    pivot->GetTransform()->SetPositionAndRotation(camera.GetTransform()->Position(), Quaternion::identity());
    Engine::Transform* yaw = Engine::SceneObject::Create("Chase Camera Yaw", pivot->GetTransform())->GetTransform();
    Engine::Transform* pitch = Engine::SceneObject::Create("Chase Camera Pitch", yaw)->GetTransform();
    Engine::Transform* parent = Engine::SceneObject::Create("Chase Camera Mount", pitch)->GetTransform();
    camera.GetTransform()->SetParent(parent, false);
    camera.GetTransform()->SetLocalPositionAndRotation(Vector3::zero(), Quaternion::identity());

    auto* controller = pivot->AddComponent<Orvik::CameraController>();
    controller->UserControl = input;
    controller->HorizontalRotation = yaw;
    controller->VerticalRotation = pitch;
    controller->CameraParentTransform = parent;
    // One bit for each layer: layer 0 and the road. Colliders on other layers are not in the mask
    // and do not count as obstacles.
    controller->ObstacleMask = (1 << 0) | (1 << PhysicsLayers::Road);
    controller->DistanceToObstacle = 0.3f;
    controller->PlayerIndex = playerIndex;
    controller->CameraPresets = {ThirdPerson("Far", pitch, {0, 1.55f, -6.3f}, {0, 3.4f, -13.0f}),
                                 ThirdPerson("Near", pitch, {0, 1.05f, -4.2f}, {0, 2.4f, -8.5f}), FirstPerson()};
    pivot->SetActive(true);
    return controller;
}

}  // namespace Content
