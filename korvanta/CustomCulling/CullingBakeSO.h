#pragma once

#include <string>
#include <vector>

#include "engine/Core/Matrix4x4.h"
#include "engine/Core/Vector3Int.h"
#include "engine/Storage/ScriptableObject.h"
#include "korvanta/CustomCulling/CullingArea.h"

namespace Korvanta {

// The offline bake of one scene's culling, as the bake tool writes it under content/data (never by
// hand): the renderers it judged, by their object paths in the scene ("Props/Crate 3"), and per
// culling area the grid it found and one set per cell. An additive scene's bake has only the sets,
// for the cells of its base scene's areas. The scene reads it through CullingBakeLoader.
//
//   {"class": "CullingBakeSO", "renderers": ["Props/Crate 3", ...], "lodGroups": [],
//    "strippedRenderers": [...], "areas": [{"maxSize": [6, 2, 7], "worldToLocalMatrix": [16 numbers,
//    column by column], "visibleSets": ["0110...", ... one per cell, one digit per renderer]}]}
class CullingBakeSO : public Engine::ScriptableObject {
public:
    struct Area {
        Engine::Vector3Int maxSize;  // cells along the area's local x, y and z
        Engine::Matrix4x4 worldToLocalMatrix = Engine::Matrix4x4::identity();
        std::vector<VisibleSet> visibleSets;  // one per cell, by CullingArea::VisibleSetHolder::GetIndex
    };

    // baked
    std::vector<std::string> renderers;
    std::vector<std::string> lodGroups;
    std::vector<std::string> strippedRenderers;  // seen from no cell: the bake took them out of the scene
    std::vector<Area> areas;

    // What in the file is not a bake (the first fault found), empty when it reads as one.
    const std::string& Fault() const { return _fault; }

    void LoadEditorValues(const nlohmann::json& data) override;
    // The file's content (without "class").
    nlohmann::json ToJson() const;

private:
    std::string _fault;
};

}  // namespace Korvanta
