#pragma once

#include "engine/Objects/Component.h"
#include "orvik/GamePlay/Controls/DriveScript.h"
#include "orvik/GamePlay/ICarControl.h"

namespace Orvik {

// A driver that plays a DriveScript: the car on the same object (or the one it is handed to) reads
// the script's values at the time since the driver started, in fixed-step time. Inside a booster area
// it reports so, following the event hub as the player's input does; since the hub's event does not
// say which car it is about, the driver takes it as its own only when the colliders of the car it
// sits on entered (or left) a trigger in the same physics step, so one car on a strip boosts no other.
class ScriptedDriver : public Engine::Component, public ICarControl {
public:
    void SetScript(DriveScript script) { _script = std::move(script); }
    const DriveScript& Script() const { return _script; }
    // Seconds of the script played so far.
    float ScriptTime() const;

    float Acceleration() const override { return _script.Throttle(ScriptTime()); }
    float BrakeReverse() const override { return _script.Brake(ScriptTime()); }
    float Horizontal() const override { return _script.Steer(ScriptTime()); }
    float Pitch() const override { return 0.0f; }
    bool HandBrake() const override { return _script.HandBrake(ScriptTime()); }
    bool Boost() const override { return _script.Nitro(ScriptTime()); }
    bool BoosterArea() const override { return _inBoosterArea; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void OnBoosterArea(bool isEnter);
    // Applies the hub's event once the car's own contact of the same kind and step has come too.
    void Match();

    DriveScript _script;
    mutable bool _started = false;
    mutable float _startTime = 0.0f;  // s of fixed time when the script began
    bool _inBoosterArea = false;
    // Game time (s) of the physics step of the last such event; -1 for none.
    double _hubStep = -1.0;
    bool _hubIsEnter = false;
    double _ownEnterStep = -1.0, _ownExitStep = -1.0;
};

}  // namespace Orvik
