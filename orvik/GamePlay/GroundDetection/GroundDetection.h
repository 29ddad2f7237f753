#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Objects/Ref.h"
#include "orvik/GamePlay/GroundDetection/GroundConfig.h"
#include "orvik/GamePlay/GroundDetection/GroundType.h"
#include "orvik/Utils/Singleton.h"

namespace Orvik {

class IGroundEntity;

// The scene's table of ground kinds: one config per ground type, and which ground entity each
// object carries. A scene without one gets one from the package's template when a wheel first asks.
class GroundDetection : public Singleton<GroundDetection> {
public:
    // Designer-set.
    GroundType DefaultGroundType = GroundType::Asphalt;
    std::vector<std::shared_ptr<GroundConfig>> Configs;

    // The instance's default config, creating the instance from the template when there is none.
    // Null when neither exists (the template is missing or has no config of its default type).
    static std::shared_ptr<const GroundConfig> GetDefaultGroundConfig();
    // The config of a type (DefaultGroundConfig when the type has none); a zero-valued config, after
    // an error line, when the scene has no ground detection.
    static std::shared_ptr<const GroundConfig> GetGroundConfig(GroundType type);
    // The object's ground entity, looked up once per object; null without one.
    static IGroundEntity* GetGroundEntity(const Engine::SceneObject* object);

    const std::shared_ptr<const GroundConfig>& DefaultGroundConfig() const { return _DefaultGroundConfig; }

protected:
    void AwakeSingleton() override;

private:
    // Run-time state.
    std::unordered_map<unsigned long long, Engine::Ref<IGroundEntity>> _GroundsDictionary;  // by object id
    std::unordered_map<int, std::shared_ptr<const GroundConfig>> _ConfigsDict;              // by ground type
    std::shared_ptr<const GroundConfig> _DefaultGroundConfig;
};

}  // namespace Orvik
