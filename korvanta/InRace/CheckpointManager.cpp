/*
 * Receives contacts from the numbered checkpoints, keeps the furthest index and writes the respawn
 * position into the active race holder, where RacingManager reads it for a reset.
 */
#include "korvanta/InRace/CheckpointManager.h"

#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/InRace/CheckpointController.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"

namespace Korvanta {

void CheckpointManager::Init() {
    ReferenceManager* refs = ReferenceManager::Instance();
    _activeRaceHolder = refs ? refs->ActiveRaceHolder() : nullptr;
    for (size_t i = 0; i < checkpoints.size(); ++i)
        if (CheckpointController* checkpoint = checkpoints[i].Get())
            checkpoint->Init(static_cast<int>(i), {this, &CheckpointManager::OnCheckpointIsTrigged});
}

void CheckpointManager::OnCheckpointIsTrigged(int index) {
    // Progress only moves forward, and gaps are allowed: at 2, an index of 1 or 2 is ignored and 4
    // counts. Starting from -1, this also rejects negative indices, so the list access below stays
    // in range.
    if (_currentCheckpointIndex >= index || index >= static_cast<int>(checkpoints.size())) return;
    _currentCheckpointIndex = index;
    CheckpointController* checkpoint = checkpoints[index].Get();
    if (ActiveRaceHolderSO* active = _activeRaceHolder.Get(); active && checkpoint)
        active->SetLastCheckpointPosition(checkpoint->GetTransform()->Position());
    // Raised after the position is stored, so listeners already see the new respawn place.
    EventManager::Checkpoint(index);
}

Engine::Vector3 CheckpointManager::GetNearestCheckpoint(const Engine::Vector3& vehiclePosition) const {
    Engine::Vector3 nearest = vehiclePosition;
    // Negative means nothing found yet, as a distance never is. With distances 8, 5 and 5 the
    // second checkpoint is kept.
    float best = -1.0f;
    for (const auto& checkpoint : checkpoints) {
        if (!checkpoint) continue;
        const Engine::Vector3 at = checkpoint->GetTransform()->Position();
        const float distance = Engine::Vector3::Distance(at, vehiclePosition);
        if (best < 0.0f || distance < best) {
            best = distance;
            nearest = at;
        }
    }
    return nearest;
}

}  // namespace Korvanta
