#pragma once

#include <cstdint>

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "korvanta/Interface/IInit.h"

namespace Korvanta {

class AllQualityLevelsHolderSO;
class QualityLevelSO;

// On the persistent root: puts the player's graphics preset in force, at start-up (last, after the
// save load) and whenever the quality setting changes. It subscribes to the change at start-up,
// before any scene's applier, so the appliers always read the preset already switched.
class GlobalSettingsManager : public Engine::Component, public IInit {
public:
    // Designer-set.
    Engine::Ref<AllQualityLevelsHolderSO> allQualityLevelsHolder;

    void Init() override;
    // An index outside the presets takes the nearest one, with a warning.
    void ApplyQualityLevel(std::int32_t qualityLevel);
    void OnSettingsChanged(std::int32_t qualityLevel);

    // The preset in force; null without presets.
    QualityLevelSO* CurrentQualityLevelSO() const;
    std::int32_t CurrentQualityLevel() const { return _currentQualityLevel; }

    void OnDestroy() override;

private:
    // Run-time state.
    std::int32_t _currentQualityLevel = 0;
    bool _subscribed = false;
};

}  // namespace Korvanta
