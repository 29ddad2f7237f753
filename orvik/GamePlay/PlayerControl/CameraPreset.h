#pragma once

#include <string>

#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector2.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class Transform;
}

namespace Orvik {

// One view of the chase camera (CameraController): a third-person pose that grows from the one
// for the smallest vehicle to the one for the largest, or the first-person view from the car's
// driver point, and what moves the view on top (turning with the car, g-force, shake).
struct CameraPreset {
    // Designer-set.
    std::string PresetName;
    bool IsFirstPerson = false;               // the camera sits at the car's FirstPersonCameraPos
    bool CheckObstacles = false;              // the camera comes forward in front of what blocks the view
    float LookingBackLimitAngle = 170.0f;     // degrees, first person: largest view yaw either way
    float LookingBackXOffset = 0.15f;         // metres, first person: sideways head shift at the largest yaw, positive right
    // Marker transforms, siblings of the camera's parent, whose local poses are the camera's for
    // the smallest and for the largest vehicle. Init reads them once and destroys their objects.
    Engine::Ref<Engine::Transform> MinCameraLocalPosition;
    Engine::Ref<Engine::Transform> MaxCameraLocalPosition;
    float MinTargetVehicleSize = 5.0f;        // metres, a vehicle this size or smaller gets the min pose
    float MaxTargetVehicleSize = 40.0f;       // metres, this size or larger gets the max pose
    float VelocityMultiplier = 0.0f;          // metres the pivot moves ahead along the car's forward at 100 m/s and more
    bool EnableGForceOffset = false;
    float AccelerationGForceMultiplier = 20.0f;  // metres the camera drops back per m/s of smoothed speed gain per physics step
    float BrakeGForceMultiplier = 10.0f;         // metres the camera moves forward per m/s of smoothed speed loss per physics step
    float GForceLerp = 0.01f;                 // share of the new speed change taken per physics step, 0..1
    bool EnableRotation = false;              // the pivot turns with the car
    bool OnlyYRotation = false;               // the pivot turns about the vertical only
    float MinVerticalAngle = -15.0f;          // degrees of manual view pitch, negative looks up
    float MaxVerticalAngle = 40.0f;           // degrees of manual view pitch, positive looks down
    float SetRotationSpeed = 5.0f;            // 1/s, share per second of the way to the target rotations
    float AdditionalRotationMultiplier = 0.5f;  // share of the car's slide angle that the view yaw follows
    bool EnableShake = true;
    Engine::Vector2 ShakeCameraRadius{0.08f, 0.08f};  // metres, largest shake offset along the camera's x and y
    float ShakeSpeed = 1.0f;                  // m/s the shake offset moves at full shake
    float MinSpeedForStartShake = 15.0f;      // m/s, slower: no shake
    float MaxSpeedForMaxShake = 60.0f;        // m/s, faster: full shake

    // Run-time: the two poses taken from the markers (zero and identity until Init).
    Engine::Vector3 GetMinLocalPosition;      // metres, in the camera parent's parent space
    Engine::Quaternion GetMinLocalRotation;
    Engine::Vector3 GetMaxLocalPosition;      // metres
    Engine::Quaternion GetMaxLocalRotation;

    // Takes the poses from the markers and destroys the markers' objects (first person: only
    // destroys them). The max pose is the min pose when no max marker is set.
    void Init();
    // The camera's local pose for a vehicle of targetSize metres (first person: zero and identity).
    Engine::Vector3 GetLocalPosition(float targetSize) const;
    Engine::Quaternion GetLocalRotation(float targetSize) const;

private:
    // 0 for the smallest vehicle, 1 for the largest; 0 when both sizes are equal (one fixed pose).
    float SizeShare(float targetSize) const;
};

}  // namespace Orvik
