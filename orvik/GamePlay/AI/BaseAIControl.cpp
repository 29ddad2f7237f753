#include "orvik/GamePlay/AI/BaseAIControl.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Collider.h"
#include "orvik/Balance/B.h"
#include "orvik/Balance/GameSettings.h"
#include "orvik/GamePlay/AI/AITrigger.h"
#include "orvik/GamePlay/AI/BaseAIConfigAsset.h"
#include "orvik/GamePlay/CarController.h"

namespace Orvik {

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
    if (GameSettings* settings = B::GameSettings()) _aiDetectionMask = 1 << settings->LayerForAiDetection.value;
    if (!AIConfigAsset) {
        Engine::Log::Error("AIConfigAsset is Null");
        return true;
    }
    _baseAIConfig = AIConfigAsset->AIConfig;
    return true;
}

void BaseAIControl::OnTriggerEnter(Engine::Collider& other) {
    AITrigger* trigger = other.GetComponent<AITrigger>();
    if (trigger && trigger != _activeTrigger.Get()) SetActiveTrigger(trigger);
}

void BaseAIControl::OnTriggerExit(Engine::Collider& other) {
    AITrigger* active = _activeTrigger.Get();
    if (active && other.GetSceneObject() == active->GetSceneObject()) SetActiveTrigger(nullptr);
}

void BaseAIControl::SetActiveTrigger(AITrigger* trigger) {
    if (AITrigger* old = _activeTrigger.Get(); old && _boost && old->BoostProbability > 0.0f) _boost = false;
    _activeTrigger = trigger;
    if (trigger && trigger->BoostProbability > 0.0f) _boost = Engine::Random::Value() < trigger->BoostProbability;
}

}  // namespace Orvik
