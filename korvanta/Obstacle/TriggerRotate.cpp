/*
 * Starts a local rotation tween for each listed object on every car touch, replacing the one still
 * held for it.
 */
#include "korvanta/Obstacle/TriggerRotate.h"

#include "engine/Animation/RotateMode.h"
#include "engine/Animation/Tween.h"
#include "engine/Animation/TransformTweens.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Collider.h"
#include "korvanta/InRace/RaceTriggerController.h"

void TriggerRotate::OnTriggerEnter(Engine::Collider& other) {
    if (!other.CompareTag(Korvanta::RaceTriggerController::CarTriggerTag)) return;
    // Matches the list's size so that index i is valid; new slots start null.
    _turns.resize(objectsToRotate.size());
    for (size_t i = 0; i < objectsToRotate.size(); ++i) {
        Engine::SceneObject* o = objectsToRotate[i].Get();
        if (!o) continue;
        if (_turns[i]) _turns[i]->Kill();
        Engine::Transform& t = *o->GetTransform();
        // Read after the kill, so the new turn starts where the old one stopped: with 90 degrees
        // about Y, a pass at 30 aims for 120.
        const Engine::Vector3 from = t.LocalEulerAngles();  // each in [0, 360)
        _turns[i] = Engine::TransformTweens::LocalRotate(t, from + rotationAxis * rotationAngle, rotationSpeed,
                                                         Engine::RotateMode::FastBeyond360);
    }
}
