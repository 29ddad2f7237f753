/*
 * Reads the optional `excludedShaders` list all or nothing: an entry that is not a text gives an
 * error line and keeps the current list, a missing member changes nothing, and an empty list
 * replaces the current one.
 */
#include "korvanta/CustomCulling/CullingSettings_SO.h"

#include "engine/Core/Log.h"

namespace Korvanta {

void CullingSettings_SO::LoadEditorValues(const nlohmann::json& data) {
    auto it = data.find("excludedShaders");
    if (it == data.end()) return;
    std::vector<std::string> names;
    bool ok = it->is_array();
    if (ok)
        for (const auto& e : *it) {
            if (!e.is_string()) {
                ok = false;
                break;
            }
            names.push_back(e.get<std::string>());
        }
    if (!ok) {
        Engine::Log::Error("Data asset \"" + GetName() +
                           "\", member \"excludedShaders\": expected a list of shader names; keeps its default");
        return;
    }
    excludedShaders = std::move(names);
}

}  // namespace Korvanta
