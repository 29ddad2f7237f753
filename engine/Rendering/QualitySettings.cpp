/*
 * One shared State holds the levels and the current index, and every call reads or changes it
 * through Current(). Changes keep two rules that RenderPipeline() relies on when it indexes
 * without a check: the list has at least one level, and the current index lies inside it. An
 * engine reset puts freshly made defaults back.
 */
#include "engine/Rendering/QualitySettings.h"

#include "engine/Core/Log.h"
#include "engine/Rendering/RenderPipelineAsset.h"
#include "engine/Runtime/EngineReset.h"

namespace Engine {

namespace {
struct State {
    std::vector<QualityLevel> levels;
    int current = 0;
};

QualityLevel MakeLevel(const char* name, float shadowDistance, int cascades, int resolution) {
    auto asset = std::make_shared<RenderPipelineAsset>(std::string(name) + " pipeline");
    asset->shadowDistance = shadowDistance;
    asset->shadowCascadeCount = cascades;
    asset->mainLightShadowmapResolution = resolution;
    return {name, asset};
}

State Defaults() {
    State s;
    s.levels = {MakeLevel("Low", 30.0f, 1, 512), MakeLevel("Medium", 60.0f, 2, 1024), MakeLevel("High", 100.0f, 4, 2048)};
    s.current = 2;
    return s;
}

// Built on the first call, so other static initialisers can use the settings whatever order they
// run in.
State& Current() {
    static State state = Defaults();
    return state;
}
// The variable exists so that the hook is registered during static initialisation.
const int g_resetHook = RegisterResetHook([] { QualitySettings::Reset(); });
}  // namespace

int QualitySettings::GetQualityLevel() { return Current().current; }

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    (void)applyExpensiveChanges;
    if (index < 0 || index >= Count()) {
        Log::Error("QualitySettings: no quality level " + std::to_string(index) + " (there are " +
                   std::to_string(Count()) + ")");
        return;
    }
    Current().current = index;
}

std::vector<std::string> QualitySettings::Names() {
    std::vector<std::string> names;
    for (const auto& l : Current().levels) names.push_back(l.name);
    return names;
}

int QualitySettings::Count() { return static_cast<int>(Current().levels.size()); }

// The reference points into the level list, which SetLevels and Reset replace; copy the shared
// pointer to hold the settings longer.
const std::shared_ptr<RenderPipelineAsset>& QualitySettings::RenderPipeline() {
    return Current().levels[Current().current].renderPipeline;
}

const std::shared_ptr<RenderPipelineAsset>& QualitySettings::RenderPipelineAt(int index) {
    // Static because the function returns a reference, which needs a null pointer that outlives
    // the call.
    static const std::shared_ptr<RenderPipelineAsset> none;
    return index >= 0 && index < Count() ? Current().levels[index].renderPipeline : none;
}

bool QualitySettings::SetLevels(std::vector<QualityLevel> levels) {
    if (levels.empty()) {
        Log::Error("QualitySettings: an empty list of quality levels is refused");
        return false;
    }
    // Levels given without settings get default ones, so that the current pipeline is never null.
    for (auto& l : levels)
        if (!l.renderPipeline) l.renderPipeline = std::make_shared<RenderPipelineAsset>(l.name + " pipeline");
    State& s = Current();
    s.levels = std::move(levels);
    // With index 2 current, a new list of two levels makes index 1 current.
    if (s.current >= Count()) s.current = Count() - 1;
    return true;
}

void QualitySettings::Reset() { Current() = Defaults(); }

}  // namespace Engine
