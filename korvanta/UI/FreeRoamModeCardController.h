#pragma once

#include <cstdint>

#include "engine/Objects/Ref.h"
#include "korvanta/UI/RaceModeCardController.h"

namespace Korvanta {

// The free-roam card: it opens once the required category has as many completed levels as the
// remote value "free_roam_unlock" asks, and then goes straight to free roam (by way of the garage
// when no vehicle has been chosen there yet).
class FreeRoamModeCardController : public RaceModeCardController {
public:
    // Designer-set.
    Engine::Ref<Engine::Text> lockInfoRequirementCountText;  // "2/3"

    void Init() override;
    bool IsUnlocked() override;
    void OnClick() override;

    std::int32_t RequiredCompleteLevels() const { return requiredCompleteLevels; }

private:
    // Run time, from remote configuration.
    std::int32_t requiredCompleteLevels = 0;
};

}  // namespace Korvanta
