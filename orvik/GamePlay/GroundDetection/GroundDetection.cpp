/*
 * Indexes the scene's ground configs by type and answers lookups through static calls on the
 * singleton instance. Waking builds the index and picks the default config, which lookups of
 * unlisted types fall back on. Only the default lookup creates a missing instance from the
 * template; the other two log an error instead.
 */
#include "orvik/GamePlay/GroundDetection/GroundDetection.h"

#include "engine/Core/Log.h"
#include "engine/Objects/Templates.h"
#include "orvik/Balance/B.h"
#include "orvik/Balance/ResourcesSettings.h"
#include "orvik/Balance/Settings.h"
#include "orvik/GamePlay/GroundDetection/IGroundEntity.h"

namespace Orvik {

namespace {
constexpr const char* NoInstanceError = "Scene without GroundDetection";
// Settings whose template could not make a ground detection: wheels ask every step, so the failure
// is reported once per settings asset rather than once per step.
Engine::Ref<Settings> g_templateFailedFor;
}  // namespace

void GroundDetection::AwakeSingleton() {
    for (const auto& config : Configs) {
        if (!config) continue;
        const int key = static_cast<int>(config->GroundType);
        // The first config of a type wins, so the order of the list decides between duplicates.
        if (_ConfigsDict.count(key)) {
            Engine::Log::Error("Has duplicate type configs");
            continue;
        }
        _ConfigsDict.emplace(key, config);
    }
    // Must follow the loop, since it reads the finished index. With no config of the default type,
    // lookups of unlisted types return null.
    auto it = _ConfigsDict.find(static_cast<int>(DefaultGroundType));
    _DefaultGroundConfig = it != _ConfigsDict.end() ? it->second : nullptr;
}

std::shared_ptr<const GroundConfig> GroundDetection::GetDefaultGroundConfig() {
    if (!Instance()) {
        Settings* settings = B::Settings();
        // Only the settings asset that failed last is skipped, so a different asset still gets its
        // own attempt.
        if (settings && g_templateFailedFor.Get() != settings) {
            Engine::Instantiate(settings->ResourcesSettings.DefaultGroundDetection);
            // Success is judged by whether an instance now exists.
            if (!Instance()) {
                Engine::Log::Error("The default ground detection template \"" +
                                   settings->ResourcesSettings.DefaultGroundDetection + "\" made no GroundDetection");
                g_templateFailedFor = settings;
            }
        }
    }
    GroundDetection* instance = Instance();
    return instance ? instance->_DefaultGroundConfig : nullptr;
}

std::shared_ptr<const GroundConfig> GroundDetection::GetGroundConfig(GroundType type) {
    GroundDetection* instance = Instance();
    if (!instance) {
        Engine::Log::Error(NoInstanceError);
        return std::make_shared<const GroundConfig>();
    }
    auto it = instance->_ConfigsDict.find(static_cast<int>(type));
    return it != instance->_ConfigsDict.end() ? it->second : instance->_DefaultGroundConfig;
}

IGroundEntity* GroundDetection::GetGroundEntity(const Engine::SceneObject* object) {
    GroundDetection* instance = Instance();
    if (!instance) {
        Engine::Log::Error(NoInstanceError);
        return nullptr;
    }
    if (!object) return nullptr;
    auto [it, added] = instance->_GroundsDictionary.try_emplace(object->GetInstanceID());
    // The component search runs only on first insertion. A null result is cached too, so an object
    // without a ground entity costs one search.
    if (added) it->second = object->GetComponent<IGroundEntity>();
    return it->second.Get();
}

}  // namespace Orvik
