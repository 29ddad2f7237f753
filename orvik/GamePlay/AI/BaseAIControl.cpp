/*
 * Holds what the computer drivers share: taking the car, turning angles and speeds into steering
 * and pedals, recovering when stuck and rolling for boost in trigger zones. StartDriving has to
 * run first, since it fills the car reference, detection mask and configuration used later. In a
 * physics step the drift driver asks BackingOut first, and only on false sets its controls and
 * ends with StuckTest, which may overwrite them.
 */
#include "orvik/GamePlay/AI/BaseAIControl.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Core/Random.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Runtime/Time.h"
#include "orvik/Balance/B.h"
#include "orvik/Balance/GameSettings.h"
#include "orvik/GamePlay/AI/AITrigger.h"
#include "orvik/GamePlay/AI/BaseAIConfigAsset.h"
#include "orvik/GamePlay/CarController.h"

namespace Orvik {

// Splits one signed pedal so that throttle and brake are never on together: -0.4 gives throttle 0
// and brake 0.4. The size is not limited here, so callers keep it within -1..1.
void BaseAIControl::SetVertical(float value) {
    _acceleration = std::max(value, 0.0f);
    _brakeReverse = std::max(-value, 0.0f);
}

void BaseAIControl::Start() { StartDriving(); }

bool BaseAIControl::StartDriving() {
    _car = GetComponent<CarController>();
    if (!_car) {
        Engine::Log::Error("[" + GetSceneObject()->GetName() + "] " + "AI driver without a CarController on its object");
        SetEnabled(false);
        return false;
    }
    _car->SetCarControl(this);
    // The setting is a layer number while the mask needs its bit: layer 3 becomes 8.
    if (GameSettings* settings = B::GameSettings()) _aiDetectionMask = 1 << settings->LayerForAiDetection.value;
    if (!AIConfigAsset) {
        Engine::Log::Error("AIConfigAsset is Null");
        // Still a successful start, on the default configuration; false is kept for having no car.
        return true;
    }
    _baseAIConfig = AIConfigAsset->AIConfig;
    return true;
}

float BaseAIControl::TargetSpeedForLookAngle(float lookAngle, float topSpeed) const {
    const float factor = LookAngleSppedFactor();  // degrees
    // With the default factor 30 and minimum 6 and a top speed of 80, a bend of 15 degrees gives
    // share 0.5 and 43 m/s.
    const float share = factor == 0.0f ? 1.0f : std::min(std::fabs(1.0f - std::fabs(lookAngle) / factor), 1.0f);
    return Engine::Mathf::Clamp(MinSpeed() + share * (topSpeed - MinSpeed()), MinSpeed(), MaxSpeed());
}

float BaseAIControl::SpeedGap(float targetSpeed, float speed) {
    if (speed < StandstillSpeed) return targetSpeed > 0.0f ? 1.0f : 0.0f;
    // A target of 15 at 20 m/s gives -0.25, a light brake.
    return targetSpeed / speed - 1.0f;
}

float BaseAIControl::SteerForAngle(float angle) const {
    const CarController* car = Car();
    const float maxSteer = car ? car->Steer.MaxSteerAngle : 0.0f;  // degrees
    if (maxSteer == 0.0f) return angle > 0.0f ? 1.0f : (angle < 0.0f ? -1.0f : 0.0f);
    // With a maximum of 30 degrees and a multiplier of 2, an angle of 6 gives 0.4, and 15 or more
    // gives full lock.
    return Engine::Mathf::Clamp(angle / maxSteer * SetSteerAngleMultiplayer(), -1.0f, 1.0f);
}

float BaseAIControl::FlatAngleTo(const Engine::Vector3& worldPoint, const Engine::Vector3& axis) const {
    Engine::Vector3 local = GetTransform()->InverseTransformPoint(worldPoint);
    // Height is dropped in the vehicle's own space, so on a slope the angle lies in the plane the
    // car stands on.
    local.y = 0.0f;
    return Engine::Vector3::SignedAngle(Engine::Vector3::forward(), local, axis);
}

void BaseAIControl::FollowStuckAction(StuckRecovery::Action action, float backOutPedal) {
    switch (action) {
        case StuckRecovery::Action::None:
            break;
        case StuckRecovery::Action::BackOut:
            SetHorizontal(-Horizontal());
            SetVertical(backOutPedal);
            break;
        case StuckRecovery::Action::Reset:
            SetVertical(0.0f);
            SetHorizontal(0.0f);
            if (CarController* car = Car()) car->ResetVehicle();
            break;
    }
}

void BaseAIControl::StuckTest(float speed, float dt, float now, float backOutPedal) {
    // Vertical() reads as throttle plus brake, so a pedal of -0.4 reaches the test as 0.4.
    FollowStuckAction(_stuck.Test(BaseAIConfig(), speed, Vertical(), dt, now), backOutPedal);
}

bool BaseAIControl::BackingOut(float now) {
    if (!_stuck.Reverse()) return false;
    _stuck.ReverseStep(BaseAIConfig(), Engine::Time::FixedDeltaTime(), now);
    // True for this step even if ReverseStep has just ended the reverse.
    return true;
}

void BaseAIControl::OnTriggerEnter(Engine::Collider& other) {
    AITrigger* trigger = other.GetComponent<AITrigger>();
    // Touching the active zone again does not roll a second time.
    if (trigger && trigger != _activeTrigger.Get()) SetActiveTrigger(trigger);
}

void BaseAIControl::OnTriggerExit(Engine::Collider& other) {
    AITrigger* active = _activeTrigger.Get();
    // With overlapping zones, entering the second and then leaving the first keeps the second
    // active.
    if (active && other.GetSceneObject() == active->GetSceneObject()) SetActiveTrigger(nullptr);
}

void BaseAIControl::SetActiveTrigger(AITrigger* trigger) {
    // The old zone's boost ends before the new roll, so moving into a zone with probability 0
    // leaves it off.
    if (AITrigger* old = _activeTrigger.Get(); old && _boost && old->BoostProbability > 0.0f) _boost = false;
    _activeTrigger = trigger;
    if (trigger && trigger->BoostProbability > 0.0f) _boost = Engine::Random::Value() < trigger->BoostProbability;
}

}  // namespace Orvik
