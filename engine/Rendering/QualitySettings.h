#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class RenderPipelineAsset;

struct QualityLevel {
    std::string name;
    std::shared_ptr<RenderPipelineAsset> renderPipeline;
};

// The engine's quality levels, by index and name, each with its own render-pipeline settings.
// Defaults: "Low", "Medium", "High" (index 2 current); an engine reset restores them.
class QualitySettings {
public:
    static int GetQualityLevel();
    // An index outside 0..count-1 is refused with an error line. Expensive changes (the shadow map
    // size) are applied by the window backend before the next frame either way.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static std::vector<std::string> Names();
    static int Count();
    // The settings of the current level (never null).
    static const std::shared_ptr<RenderPipelineAsset>& RenderPipeline();
    static const std::shared_ptr<RenderPipelineAsset>& RenderPipelineAt(int index);  // null when out of range

    // Replaces the levels (content); an empty list is refused. The current index is kept when it
    // still exists, else the last level is current.
    static bool SetLevels(std::vector<QualityLevel> levels);
    static void Reset();
};

}  // namespace Engine
