/*
 * Copies the two groups of the settings asset, game and resources, from its content into the
 * members. An absent group is skipped and its members keep their values. A malformed vehicle list
 * or entry is logged and passed over, so the rest of the asset still loads.
 */
#include "orvik/Balance/Settings.h"

#include "engine/Core/Log.h"
#include "engine/Storage/EditorValues.h"
#include "orvik/Balance/LayerMaskReader.h"

namespace Orvik {

void Settings::LoadEditorValues(const nlohmann::json& data) {
    if (auto game = data.find("GameSettings"); game != data.end()) {
        Engine::EditorValues values(*this, *game);
        values.ReadEnum("EnumMeasurementSystem", GameSettings.EnumMeasurementSystem,
                        {{"KM", MeasurementSystem::KM}, {"Mile", MeasurementSystem::Mile}});
        LayerMaskReader::ReadLayer(*this, *game, "LayerForAiDetection", GameSettings.LayerForAiDetection.value);
        if (auto list = game->find("AvailableVehicles"); list != game->end()) {
            if (!list->is_array()) {
                Engine::Log::Error("Data asset \"" + GetName() +
                                   "\", member \"AvailableVehicles\": expected a list of template keys; keeps its default");
            } else {
                // Keys are appended in content order to what the list already holds. A list of
                // "a", 5, "b" adds a and b and logs one error for the 5.
                for (const auto& key : *list) {
                    if (key.is_string())
                        GameSettings.AvailableVehicles.push_back(key.get<std::string>());
                    else
                        Engine::Log::Error("Data asset \"" + GetName() +
                                           "\", member \"AvailableVehicles\": an entry is not a template key; left out");
                }
            }
        }
    }
    if (auto resources = data.find("ResourcesSettings"); resources != data.end()) {
        Engine::EditorValues values(*this, *resources);
        values.Read("DefaultGroundDetection", ResourcesSettings.DefaultGroundDetection);
    }
}

}  // namespace Orvik
