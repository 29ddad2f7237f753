#pragma once

#include <memory>
#include <vector>

#include "engine/Objects/Ref.h"
#include "orvik/GamePlay/Damage/DamageableObject.h"
#include "orvik/GamePlay/VehicleComponents/GlassShardsType.h"

namespace Engine {
class Material;
class Renderer;
class SceneObject;
}  // namespace Engine

namespace Orvik {

class VehicleSFX;

// Glass that breaks when its health runs out: the broken material replaces the glass (or the glass
// disappears), shards fly and sound; a restore mends it.
class GlassDO : public DamageableObject {
public:
    // Designer-set.
    std::shared_ptr<Engine::Material> BrokenGlassMaterial;  // optional: without it the glass hides
    Engine::Ref<Engine::SceneObject> ShardsParticles;       // optional effect, shown while broken
    int GlassMaterialIndex = 0;                             // slot of the glass in the renderer's materials
    GlassShardsType SoundShardsType = GlassShardsType::None;

    // Run-time state, found at set-up.
    Engine::Ref<Engine::Renderer> Renderer;                 // null also when the slot does not exist
    std::vector<std::shared_ptr<Engine::Material>> Materials;
    std::shared_ptr<Engine::Material> DefaultGlassMaterial;
    Engine::Ref<Orvik::VehicleSFX> VehicleSFX;

    void InitDamageObject() override;
    void DoDeath() override;
    void RestoreObject() override;

private:
    // Broken: the broken material in the glass slot, or the glass hidden without one.
    void ShowBroken(bool broken);
};

}  // namespace Orvik
