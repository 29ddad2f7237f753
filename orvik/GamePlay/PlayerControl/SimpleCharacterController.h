#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class Camera;
class CharacterController;
class Transform;
}  // namespace Engine

namespace Orvik {

class CarController;
class CharacterInput;
class PlayerController;

// A player on foot with a first-person view: walks its capsule, turns and looks, gets into the car
// it looks at from close by (the player controller then drives that car) and gets out again beside
// the driver's door.
class SimpleCharacterController : public Engine::Component {
public:
    // Designer-set.
    Engine::Ref<Engine::Camera> Camera;                // the main camera when not set
    Engine::Ref<Engine::Transform> CameraParent;       // the camera mount on the character
    Engine::Ref<Engine::Transform> CameraParentInCar;  // the camera mount while driving; the player's chase camera's when not set
    Engine::Ref<CharacterInput> Input;
    float MaxSpeed = 5;                                 // m/s of walking
    Engine::Ref<PlayerController> PlayerControllerForCar;

    static constexpr float EnterReach = 2.0f;       // m from the camera to a car that can be entered
    static constexpr float MaxLookAngle = 45.0f;    // degrees up or down

    // Run-time state.
    float CameraVerticlaAngle = 0;  // degrees of the view's pitch, > 0 looking down

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Gets into the car ahead of the camera, if one is within reach.
    void TryEnterCar();
    // Out beside the driver's door of the car left.
    void OnExitFromCar(CarController* car);

private:
    void FindCamera();
    void MountCamera(Engine::Transform* mount);

    Engine::Ref<Engine::CharacterController> _capsule;
};

}  // namespace Orvik
