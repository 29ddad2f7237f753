#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Ref.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Runtime/Routine.h"
#include "orvik/GamePlay/PlayerControl/CameraPreset.h"
#include "orvik/GamePlay/PlayerControl/InitializePlayer.h"

namespace Engine {
class Transform;
}

namespace Orvik {

class CarController;
class CarControllerInput;

// The player's chase camera: a rig of plain transforms whose pivot (this component's own object)
// follows the bound car, turning towards its heading or its slide, looking back when it reverses,
// tilting with steep ground and following its flight in the air. Under the pivot: the view's yaw
// (HorizontalRotation), its pitch (VerticalRotation) and the camera's parent (CameraParentTransform),
// which holds the active preset's pose, comes forward in front of obstacles, drops back with
// acceleration and shakes with speed. The engine camera hangs under CameraParentTransform. The
// change-view input cycles the presets; the last one chosen is kept per player under
// "CameraIndex<PlayerIndex>".
class CameraController : public InitializePlayer {
public:
    static constexpr const char* PreferenceKeyPrefix = "CameraIndex";

    // Designer-set.
    Engine::Ref<CarControllerInput> UserControl;  // view delta and change-view action; may be none
    std::vector<CameraPreset> CameraPresets;       // the views, in cycling order; at least one
    Engine::Ref<Engine::Transform> HorizontalRotation;
    Engine::Ref<Engine::Transform> VerticalRotation;
    Engine::Ref<Engine::Transform> CameraParentTransform;
    float ChangeCameraSpeed = 5.0f;      // 1/s, share per second of the soft move between presets
    float DellayAfterMouseMove = 5.0f;   // seconds a manual view turn holds before the automatic turn resumes
    int ObstacleMask = 0;                // layer mask of what blocks the view
    float DistanceToObstacle = 0.1f;     // metres kept between the camera and an obstacle
    bool ManualRotation = false;         // the view turns only by the view delta
    int PlayerIndex = 0;

    // Run-time state.
    int ActivePresetIndex = -1;          // into CameraPresets
    long CurrentFrame = 0;               // frame of the cached target point; 0 = none cached
    float TimerAfterMouseMove = 0.0f;    // seconds left of the manual hold
    float TargetHorizontalRotation = 0.0f;   // degrees of view yaw, positive to the right
    float LimitedHorizontalRotation = 0.0f;  // degrees, the first-person yaw within the look-back limit
    float TargetVerticalRotation = 0.0f;     // degrees of view pitch, positive looks down
    float CarSpeedDelta = 0.0f;          // m/s per physics step, smoothed; positive while speeding up
    float PrevCarSpeed = 0.0f;           // m/s, at the last physics step
    Engine::Vector3 LocalCameraPos;      // metres, the preset's camera position in its parent's space
    Engine::Vector3 CurrentShakeCameraPos;  // metres, shake offset added to LocalCameraPos
    Engine::Vector3 TargetShakeCameraPos;   // metres, where the shake offset heads now
    float RayDistance = 0.0f;            // metres, length of the obstacle ray from the pivot
    Engine::RaycastHit Hit;              // this frame's obstacle, when one placed the camera
    std::array<Engine::RaycastHit, 4> Hits;  // buffer of the obstacle ray cast

    // The active preset; none before the first one is taken or with an empty list.
    CameraPreset* ActivePreset();
    // What the pivot follows: the car's first-person point in a first-person preset, else the
    // centre of its bounds (also for a car without a first-person point); the pivot's own
    // position without a car. Worked out once per rendered frame.
    Engine::Vector3 TargetPoint();
    // While a manual view turn holds.
    bool CameraWasRotatedManually() const { return TimerAfterMouseMove > 0.0f; }
    // While the camera moves softly to a newly chosen preset.
    bool SoftMoveRunning() const { return _softMove.IsRunning(); }

    // The next usable preset, softly; the choice is stored for this player.
    void SetNextCamera();
    // Moves the camera to the active preset's pose for the current vehicle size over a few frames.
    void SoftMoveCamera();
    void SoftMoveCamera(bool needCheckObstacles);
    // Takes the preset at ActivePresetIndex; when fast, puts the camera at its pose at once.
    void UpdateActiveCamera(bool fastCameraRotation);
    // After the car was put back (its reset): the pivot jumps to it.
    void OnResetCar();
    // True when an obstacle placed the camera this frame.
    bool CheckObstacles();
    void ApplyGForce();
    // The speed shake.
    void UpdateEffects();

    bool Initialize(VehicleController* vehicle) override;
    void Uninitialize() override;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Metres: the car's size, with the towed trailer's added; 0 without a car.
    float TargetSize() const;
    // A first-person preset needs the car's driver point; without a car every preset is usable.
    bool IsUsable(const CameraPreset& preset) const;
    bool IsFirstPersonOnCar(const CameraPreset& preset) const;
    // The first usable preset from `from` on, wrapping, in at most one pass over the list; `from`
    // itself when none is usable (the view then falls back to the bounds centre).
    int FirstUsablePreset(int from) const;
    std::string PreferenceKey() const;
    void StorePresetIndex() const;
    void SubscribeCar(CarController* car);
    void UnsubscribeCar();

    // The steps after every frame.
    void UpdateViewTargets(const CameraPreset& preset, const CarController& car);
    Engine::Quaternion PivotTargetRotation(const CameraPreset& preset, const CarController& car) const;
    void TurnView(const CameraPreset& preset);
    void PlacePivot(const CameraPreset& preset, const CarController& car);

    Engine::Routine DoSoftMoveCamera(bool needCheckObstacles);

    // Run-time state.
    Engine::RoutineHandle _softMove;
    Engine::Vector3 _targetPoint;        // metres, world; the cached TargetPoint of CurrentFrame
    Engine::Ref<CarController> _subscribedCar;
    Engine::Ref<CarControllerInput> _subscribedInput;
};

}  // namespace Orvik
