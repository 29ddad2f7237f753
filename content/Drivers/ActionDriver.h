#pragma once

#include "engine/Objects/Component.h"
#include "korvanta/Input/GameInputs.h"
#include "orvik/GamePlay/ICarControl.h"

namespace Content {

// The person at the keyboard or gamepad: turns the "Player" actions of the game's one set of input
// actions into what the car reads. It receives the actions from the moment it is enabled; a later
// receiver of the "Player" map replaces it.
class ActionDriver : public Engine::Component, public Orvik::ICarControl, public Korvanta::GameInputs::IPlayerActions {
public:
    using CallbackContext = Korvanta::GameInputs::CallbackContext;

    // Designer-set.
    float HorizontalChangeSpeed = 10.0f;  // steering units per second of scaled time the wheel turns towards the action's value

    float Acceleration() const override { return _acceleration; }
    float BrakeReverse() const override { return _brakeReverse; }
    float Horizontal() const override { return _horizontal; }
    float Pitch() const override { return 0.0f; }
    bool HandBrake() const override { return _handBrake; }
    bool Boost() const override { return _boost; }
    bool BoosterArea() const override { return _inBoosterArea; }
    float TargetHorizontal() const { return _targetHorizontal; }

    void OnGas(const CallbackContext& context) override;
    void OnSteering(const CallbackContext& context) override;
    void OnHandbrake(const CallbackContext& context) override;
    void OnNOS(const CallbackContext& context) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ApplyGas(float value);
    void SetTargetHorizontal(float value);
    void OnBoosterArea(bool isEnter);

    // Run-time state, set only by the actions.
    float _acceleration = 0.0f;      // 0..1
    float _brakeReverse = 0.0f;      // 0..1
    float _horizontal = 0.0f;        // -1..1, negative to the left
    float _targetHorizontal = 0.0f;  // -1..1, the "Steering" action's last value
    bool _handBrake = false;
    bool _boost = false;
    bool _inBoosterArea = false;
};

}  // namespace Content
