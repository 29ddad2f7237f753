/*
 * Turns a quality index into the engine's quality level. Init and the settings event both go
 * through ApplyQualityLevel, which clamps the index, stores it and then applies the preset that
 * CurrentQualityLevelSO finds for it.
 */
#include "korvanta/Core/GlobalSettingsManager.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Rendering/QualitySettings.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/ScriptableObjects/AllQualityLevelsHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"

namespace Korvanta {

void GlobalSettingsManager::Init() {
    GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    // Without the globals the stored index is applied again, which is 0 on a first Init.
    ApplyQualityLevel(globals ? globals->QualityLevel() : _currentQualityLevel);
    if (!_subscribed) {
        _subscribed = true;
        EventManager::OnSettingsChanged += Engine::Delegate<void(int)>(this, &GlobalSettingsManager::OnSettingsChanged);
    }
}

void GlobalSettingsManager::ApplyQualityLevel(std::int32_t qualityLevel) {
    const AllQualityLevelsHolderSO* holder = allQualityLevelsHolder.Get();
    // A missing holder counts as zero presets, so both cases end in the same error and keep the
    // stored index.
    const auto count = holder ? static_cast<std::int32_t>(holder->QualityLevels().size()) : 0;
    if (count == 0) {
        Engine::Log::Error("GlobalSettingsManager: no quality presets; the engine's quality level stays as it is");
        return;
    }
    if (qualityLevel < 0 || qualityLevel >= count) {
        // With 3 presets, -1 becomes 0 and 5 becomes 2.
        const std::int32_t nearest = qualityLevel < 0 ? 0 : count - 1;
        Engine::Log::Warning("GlobalSettingsManager: quality level " + std::to_string(qualityLevel) + " is outside the " +
                             std::to_string(count) + " presets; " + std::to_string(nearest) + " is used");
        qualityLevel = nearest;
    }
    // Must be stored before the lookup below, which reads this field.
    _currentQualityLevel = qualityLevel;
    if (const QualityLevelSO* preset = CurrentQualityLevelSO())
        Engine::QualitySettings::SetQualityLevel(preset->GraphicQualityLevel(), true);
}

void GlobalSettingsManager::OnSettingsChanged(std::int32_t qualityLevel) { ApplyQualityLevel(qualityLevel); }

QualityLevelSO* GlobalSettingsManager::CurrentQualityLevelSO() const {
    const AllQualityLevelsHolderSO* holder = allQualityLevelsHolder.Get();
    // Checked again here because the stored index can be 0 while there are no presets at all.
    if (!holder || _currentQualityLevel < 0 || _currentQualityLevel >= static_cast<std::int32_t>(holder->QualityLevels().size()))
        return nullptr;
    return holder->QualityLevels()[static_cast<std::size_t>(_currentQualityLevel)].Get();
}

void GlobalSettingsManager::OnDestroy() {
    if (!_subscribed) return;
    _subscribed = false;
    EventManager::OnSettingsChanged -= Engine::Delegate<void(int)>(this, &GlobalSettingsManager::OnSettingsChanged);
}

}  // namespace Korvanta
