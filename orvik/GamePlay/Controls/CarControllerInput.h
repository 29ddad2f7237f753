#pragma once

#include "engine/Core/Event.h"
#include "engine/Core/Vector2.h"
#include "engine/Objects/Ref.h"
#include "korvanta/Input/GameInputs.h"
#include "orvik/GamePlay/ICarControl.h"
#include "orvik/GamePlay/PlayerControl/InitializePlayer.h"

namespace Korvanta {
class GlobalInputManager;
}

namespace Orvik {
class CarLighting;
}

namespace Orvik {

// The player's driver: turns the "Player" input actions ("Gas", "Steering", "Handbrake", "NOS") into
// what the bound car reads every physics step, follows the booster areas through the event hub, and
// offers the vehicle commands that the on-screen panel binds to its buttons. Every driving value
// comes from the actions; there is no direct device path.
class CarControllerInput : public InitializePlayer, public ICarControl, public Korvanta::GameInputs::IPlayerActions {
public:
    using CallbackContext = Korvanta::GameInputs::CallbackContext;

    // Designer-set.
    float HorizontalChangeSpeed = 10.0f;  // steering units per second of scaled time that Horizontal moves towards its target

    // Run-time state: the bound car's lighting, or none.
    Engine::Ref<Orvik::CarLighting> CarLighting;

    // Raised by ChangeView; the chase camera listens.
    Engine::Event<void()> OnChangeViewAction;
    // Raised when the component is destroyed.
    Engine::Event<void()> OnDestroyAction;

    // The ICarControl values.
    float Acceleration() const override { return _acceleration; }
    float BrakeReverse() const override { return _brakeReverse; }
    float Horizontal() const override { return _horizontal; }
    float Pitch() const override { return _pitch; }  // nothing in the game sets it
    bool HandBrake() const override { return _handBrake; }
    bool Boost() const override { return _boost; }
    bool BoosterArea() const override { return _boosterArea; }
    float TargetHorizontal() const { return _targetHorizontal; }
    Engine::Vector2 ViewDelta() const { return _viewDelta; }    // read by the chase camera; always zero
    bool ManualCameraRotation() const { return false; }         // read by the chase camera

    // The "Player" map's callbacks (started, performed and cancelled: a release arrives as 0).
    void OnGas(const CallbackContext& context) override;
    void OnSteering(const CallbackContext& context) override;
    void OnHandbrake(const CallbackContext& context) override;
    void OnNOS(const CallbackContext& context) override;

    // Takes over the bound car unless a route-following computer driver drives it.
    bool Initialize(VehicleController* vehicle) override;
    void Uninitialize() override;
    void OnBoosterArea(bool isEnter);

    // Commands of the on-screen panel.
    void NextGear();
    void PrevGear();
    // The light commands do nothing without a bound lighting.
    void SwitchLights();
    void SwitchLeftTurnSignal();
    void SwitchRightTurnSignal();
    void SwitchAlarm();
    // Hitches or unhitches the bound car's trailer.
    void ConnectTrailer();
    void ResetCar();
    void RestoreCar();
    void ChangeView();
    void TryExitFromCar();

    void SetPitch(float value) { _pitch = value; }
    void SetViewDelta(const Engine::Vector2& value) { _viewDelta = value; }
    // The panel's legacy driving controls call these; the driving values come from the actions only.
    void SetAcceleration(float) {}
    void SetBrakeReverse(float) {}
    void SetSteer(float) {}
    void SetHandBrake(bool) {}
    void SetBoost(bool) {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyGas(float value);
    void SetTargetHorizontal(float value);
    void SubscribeBoosterArea();
    void UnsubscribeBoosterArea();

    // Run-time state, written only by the actions (and the hub's booster event).
    Engine::Ref<Korvanta::GlobalInputManager> _inputManager;  // whose "Player" map calls this receiver
    float _acceleration = 0.0f;      // 0..1
    float _brakeReverse = 0.0f;      // 0..1
    float _horizontal = 0.0f;        // -1..1, negative to the left
    float _targetHorizontal = 0.0f;  // -1..1, the "Steering" action's last value
    float _pitch = 0.0f;             // -1..1
    bool _handBrake = false;
    bool _boost = false;
    bool _boosterArea = false;
    bool _boosterSubscribed = false;
    Engine::Vector2 _viewDelta;
};

}  // namespace Orvik
