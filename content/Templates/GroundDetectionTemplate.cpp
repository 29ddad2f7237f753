#include "content/Templates/GroundDetectionTemplate.h"

#include <memory>

#include "content/Templates/WheelGroundEffects.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "orvik/GamePlay/GroundDetection/GroundDetection.h"

namespace Content {

namespace {

struct GroundFeel {
    const char* caption;
    Orvik::GroundType type;
    float stiffness;  // factor on the tyre's grip
    bool temperatureDependent;  // smoke that grows as the tyre heats (hard grounds)
    bool speedDependent;        // dust that grows with speed (loose grounds)
};

// Loose grounds give less grip the deeper the tyre digs in: gravel rolls under it, sand gives way.
constexpr GroundFeel Grounds[] = {
    {"Default", Orvik::GroundType::Default, 1.0f, true, false},
    {"Asphalt", Orvik::GroundType::Asphalt, 1.0f, true, false},
    {"Ground", Orvik::GroundType::Ground, 0.85f, false, true},
    {"Sand", Orvik::GroundType::Sand, 0.6f, false, true},
    {"Gravel", Orvik::GroundType::Gravel, 0.8f, false, true},
    {"Dirt", Orvik::GroundType::Dirt, 0.75f, false, true},
    {"Desert", Orvik::GroundType::Desert, 0.65f, false, true},
};

void BuildGroundDetection(Engine::SceneObject& root) {
    auto* detection = root.AddComponent<Orvik::GroundDetection>();
    detection->DefaultGroundType = Orvik::GroundType::Asphalt;
    for (const GroundFeel& g : Grounds) {
        auto config = std::make_shared<Orvik::GroundConfig>();
        config->Caption = g.caption;
        config->GroundType = g.type;
        config->WheelStiffness = g.stiffness;
        config->TemperatureDependent = g.temperatureDependent;
        config->SpeedDependent = g.speedDependent;
        config->IdleParticles = WheelGroundEffects::Make(root, g.type, false);
        config->SlipParticles = WheelGroundEffects::Make(root, g.type, true);
        detection->Configs.push_back(std::move(config));
    }
}

}  // namespace

void RegisterGroundDetectionTemplate() { Engine::Templates::Register(GroundDetectionTemplateKey, BuildGroundDetection); }

}  // namespace Content
