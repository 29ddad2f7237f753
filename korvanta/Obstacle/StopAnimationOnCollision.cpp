/*
 * Pauses the referenced tween when a collider with the car trigger tag enters; no flag is kept, so
 * later entries pause it again.
 */
#include "korvanta/Obstacle/StopAnimationOnCollision.h"

#include "engine/Animation/TweenAnimation.h"
#include "engine/Physics/Collider.h"
#include "korvanta/InRace/RaceTriggerController.h"

void StopAnimationOnCollision::OnTriggerEnter(Engine::Collider& other) {
    if (!other.CompareTag(Korvanta::RaceTriggerController::CarTriggerTag)) return;
    if (Engine::TweenAnimation* animation = tweenAnimation.Get()) animation->Pause();
}
