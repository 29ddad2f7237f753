#pragma once

#include <vector>

#include "engine/Core/Event.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "engine/Runtime/Routine.h"
#include "orvik/GamePlay/VehicleComponents/CarLightType.h"
#include "orvik/GamePlay/VehicleComponents/TurnsStates.h"

namespace Orvik {

class CarController;
class LightObject;

// The lamps of a vehicle by group, on its root: brake lamps follow the car's brake and reversing
// lamps its gear, head lamps switch on command, turn signals and hazard lights blink. Every command
// also reaches a connected trailer's lighting, whose turn signals follow the car's.
class CarLighting : public Engine::Component {
public:
    // Designer-set.
    float TurnsSwitchHalfRepeatTime = 0.5f;  // seconds of scaled time a blinking lamp is lit, and then dark

    // Found at start among the children.
    std::vector<Engine::Ref<LightObject>> MainLights, LeftTurnLights, RightTurnLights, BrakeLights, ReverseLights;

    // Raised whenever a group is switched.
    Engine::Event<void(CarLightType, bool)> OnSetActiveLight;
    Engine::Ref<CarLighting> AdditionalLighting;  // a connected trailer's lighting, or none

    CarController* Car() const { return _car.Get(); }
    // Moves the gear subscription to the new car; the old car's reversing lamps go out.
    void SetCar(CarController* car);

    // Toggles the head lamps; nothing without any.
    void SwitchMainLights();
    void SetActiveMainLights(bool value);
    void SetActiveBrake(bool value);
    void SetActiveReverse(bool value);
    // The same signal again turns it off; another one switches straight to it.
    void TurnsEnable(TurnsStates state);
    // Stops the blinking and darkens the blinking lamps; the signal state stays.
    void TurnsDisable();
    void SwithOffAllLights();
    void OnChangeGear(int gear);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Run-time state.
    bool InBrake = false;         // the brake state last applied from the car
    bool MainLightsIsOn = false;
    std::vector<Engine::Ref<LightObject>> ActiveTurns;  // the lamps blinking now
    TurnsStates CurrentTurnsState = TurnsStates::Off;

private:
    void SetGroup(std::vector<Engine::Ref<LightObject>>& group, CarLightType type, bool value);
    // Takes the turn signals to `target`; `toggledOff` when the same signal was pressed again.
    void ApplyTurns(TurnsStates target, bool toggledOff);
    Engine::Routine Blink(TurnsStates state);
    std::vector<Engine::Ref<LightObject>>* Group(CarLightType type);

    Engine::Ref<CarController> _car;
    Engine::RoutineHandle _blink{};
    bool _blinking = false;
};

}  // namespace Orvik
