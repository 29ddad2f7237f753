/*
 * Switches a vehicle's lamps in groups and passes each switching command on to the lighting linked
 * through AdditionalLighting. Start sorts the child lamps into groups and subscribes to the car's
 * gear changes, while the brake is polled in Update. Turn signals take a separate path:
 * TurnsEnable decides the resulting signal once, and ApplyTurns carries it out on every lighting
 * it reaches, where a Blink routine runs until TurnsDisable stops it.
 */
#include "orvik/GamePlay/VehicleComponents/CarLighting.h"

#include "engine/Objects/SceneObject.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/VehicleComponents/LightObject.h"

namespace Orvik {

namespace {

// A chain of lightings (car, trailer, a trailer's trailer) is short; a longer one is a loop.
constexpr int MaxChainLength = 8;

}  // namespace

std::vector<Engine::Ref<LightObject>>* CarLighting::Group(CarLightType type) {
    switch (type) {
        case CarLightType::Main: return &MainLights;
        case CarLightType::Brake: return &BrakeLights;
        case CarLightType::TurnLeft: return &LeftTurnLights;
        case CarLightType::TurnRight: return &RightTurnLights;
        case CarLightType::Reverse: return &ReverseLights;
    }
    // A lamp whose type matches no group gets null here, and Start leaves it out.
    return nullptr;
}

void CarLighting::Start() {
    for (LightObject* lamp : GetComponentsInChildren<LightObject>())
        if (auto* group = Group(lamp->CarLightType)) group->emplace_back(lamp);
    // On an object without a car this passes null. Such a lighting, a trailer's for instance, gets
    // its brake and reversing commands through the AdditionalLighting link instead.
    SetCar(GetComponent<CarController>());
    for (auto* group : {&MainLights, &ReverseLights, &BrakeLights, &LeftTurnLights, &RightTurnLights})
        for (const auto& lamp : *group)
            if (lamp) lamp->TryInitSoftSwitch();
}

// The old subscription goes before the new one is added, so setting the same car again still
// leaves just one. The reversing lamps are put out because the old car's gear changes no longer
// arrive.
void CarLighting::SetCar(CarController* car) {
    if (CarController* old = _car.Get()) {
        old->OnChangeGearAction.Remove({this, &CarLighting::OnChangeGear});
        SetActiveReverse(false);
    }
    _car = car;
    if (car) car->OnChangeGearAction.Add({this, &CarLighting::OnChangeGear});
}

void CarLighting::OnDestroy() {
    // The car may outlive this component, and its event must not keep a handler to a destroyed
    // object.
    if (CarController* car = _car.Get()) car->OnChangeGearAction.Remove({this, &CarLighting::OnChangeGear});
}

void CarLighting::Update() {
    const CarController* car = _car.Get();
    const bool brake = car && car->CurrentBrake > 0.0f;
    // Lamps are switched only when braking starts or ends: a brake going 0, 0.4, 1 switches them
    // once. With no car, brake and InBrake both stay false, so Update does not override what a
    // towing car has commanded.
    if (brake == InBrake) return;
    InBrake = brake;
    SetActiveBrake(brake);
}

void CarLighting::OnChangeGear(int gear) { SetActiveReverse(gear < 0); }

void CarLighting::SetGroup(std::vector<Engine::Ref<LightObject>>& group, CarLightType type, bool value) {
    for (const auto& lamp : group)
        if (lamp) lamp->Switch(value, false);
    // Raised once per command for the whole group, even when the group has no lamps.
    OnSetActiveLight.Invoke(type, value);
}

void CarLighting::SwitchMainLights() {
    // Without head lamps of its own the vehicle also leaves the trailer's alone.
    if (MainLights.empty()) return;
    MainLightsIsOn = !MainLightsIsOn;
    SetActiveMainLights(MainLightsIsOn);
}

void CarLighting::SetActiveMainLights(bool value) {
    SetGroup(MainLights, CarLightType::Main, value);
    if (CarLighting* more = AdditionalLighting.Get()) more->SetActiveMainLights(value);
}

void CarLighting::SetActiveBrake(bool value) {
    SetGroup(BrakeLights, CarLightType::Brake, value);
    if (CarLighting* more = AdditionalLighting.Get()) more->SetActiveBrake(value);
}

void CarLighting::SetActiveReverse(bool value) {
    SetGroup(ReverseLights, CarLightType::Reverse, value);
    if (CarLighting* more = AdditionalLighting.Get()) more->SetActiveReverse(value);
}

void CarLighting::SwithOffAllLights() {
    SetActiveMainLights(false);
    SetActiveBrake(false);
    SetActiveReverse(false);
    TurnsEnable(TurnsStates::Off);
}

void CarLighting::TurnsEnable(TurnsStates state) {
    // The trailer takes the car's resulting signal rather than toggling its own: one hitched while
    // the car blinked would otherwise blink whenever the car stopped.
    const bool toggledOff = CurrentTurnsState == state;
    // With Left showing, Left again gives Off, while Right gives Right.
    const TurnsStates target = toggledOff ? TurnsStates::Off : state;
    CarLighting* lighting = this;
    for (int i = 0; lighting && i < MaxChainLength; ++i, lighting = lighting->AdditionalLighting.Get())
        lighting->ApplyTurns(target, toggledOff);
}

// The old blinking is stopped first, so two routines never drive the lamps together.
// CurrentTurnsState must still hold the old signal in the toggled-off branch, since it selects the
// group reported as off; hazard lights are reported as TurnRight, just as Blink reports them on.
void CarLighting::ApplyTurns(TurnsStates target, bool toggledOff) {
    TurnsDisable();
    if (toggledOff) {
        if (CurrentTurnsState == TurnsStates::Left) OnSetActiveLight.Invoke(CarLightType::TurnLeft, false);
        else if (CurrentTurnsState != TurnsStates::Off) OnSetActiveLight.Invoke(CarLightType::TurnRight, false);
        CurrentTurnsState = TurnsStates::Off;
        return;
    }
    CurrentTurnsState = target;
    // An inactive object records the signal but starts no routine.
    if (target == TurnsStates::Off || !GetSceneObject()->ActiveInHierarchy()) return;
    _blinking = true;
    _blink = StartRoutine(Blink(target));
}

void CarLighting::TurnsDisable() {
    if (_blinking) {
        StopRoutine(_blink);
        _blinking = false;
        _blink = {};
    }
    // The routine may have been stopped in its lit half, so the lamps are darkened explicitly.
    for (const auto& lamp : ActiveTurns)
        if (lamp) lamp->Switch(false, false);
}

// Lights and darkens the lamps without end; only stopping the routine finishes it. At the default
// half time of 0.5 s a full blink takes 1 s. Hazard lights join both sides in ActiveTurns, which
// also tells TurnsDisable what to darken.
Engine::Routine CarLighting::Blink(TurnsStates state) {
    ActiveTurns.clear();
    if (state == TurnsStates::Left || state == TurnsStates::Alarm) ActiveTurns = LeftTurnLights;
    if (state == TurnsStates::Right || state == TurnsStates::Alarm)
        ActiveTurns.insert(ActiveTurns.end(), RightTurnLights.begin(), RightTurnLights.end());
    // Announced once when the signal starts, not at each blink.
    OnSetActiveLight.Invoke(state == TurnsStates::Left ? CarLightType::TurnLeft : CarLightType::TurnRight, true);
    for (;;) {
        for (const auto& lamp : ActiveTurns)
            if (lamp) lamp->Switch(true, false);
        co_await Engine::WaitForSeconds{TurnsSwitchHalfRepeatTime};
        for (const auto& lamp : ActiveTurns)
            if (lamp) lamp->Switch(false, false);
        co_await Engine::WaitForSeconds{TurnsSwitchHalfRepeatTime};
    }
}

}  // namespace Orvik
