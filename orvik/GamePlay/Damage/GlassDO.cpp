/*
 * Switches a glass part between whole and broken looks. InitDamageObject finds the renderer and
 * remembers the whole material; DoDeath and RestoreObject then both go through ShowBroken, and
 * switch the shards effect on or off. A missing renderer, effect or sound source leaves out that
 * piece of the show.
 */
#include "orvik/GamePlay/Damage/GlassDO.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Renderer.h"
#include "orvik/GamePlay/VehicleComponents/VehicleSFX.h"
#include "orvik/GamePlay/VehicleController.h"

namespace Orvik {

void GlassDO::InitDamageObject() {
    // A repeat after the glass broke would record the broken material as DefaultGlassMaterial.
    if (IsInited) return;
    DamageableObject::InitDamageObject();
    if (Engine::SceneObject* shards = ShardsParticles.Get()) shards->SetActive(false);
    VehicleController* vehicle = GetComponentInParent<VehicleController>(true);
    VehicleSFX = vehicle ? vehicle->VehicleSFX() : nullptr;
    Engine::Renderer* renderer = GetComponent<Engine::Renderer>();
    if (!renderer) return;
    const size_t slots = renderer->SharedMaterials().size();
    if (GlassMaterialIndex < 0 || GlassMaterialIndex >= static_cast<int>(slots)) {
        // Breaking would write outside the renderer's slots: the part keeps its health but shows no glass.
        Engine::Log::Error("[GlassDO] " + GetSceneObject()->GetName() + ": glass material index " +
                           std::to_string(GlassMaterialIndex) + " is outside its renderer's " +
                           std::to_string(slots) + " materials; it acts without glass");
        return;
    }
    // Set only after the index check, so a non-null Renderer tells ShowBroken that the glass slot
    // exists.
    Renderer = renderer;
    Materials = renderer->Materials();
    DefaultGlassMaterial = Materials[static_cast<size_t>(GlassMaterialIndex)];
}

void GlassDO::ShowBroken(bool broken) {
    Engine::Renderer* renderer = Renderer.Get();
    if (!renderer) return;
    if (BrokenGlassMaterial) {
        Materials[static_cast<size_t>(GlassMaterialIndex)] = broken ? BrokenGlassMaterial : DefaultGlassMaterial;
        renderer->SetMaterials(Materials);
    } else {
        // Hides the whole renderer, including its other material slots.
        renderer->SetEnabled(!broken);
    }
}

void GlassDO::DoDeath() {
    ShowBroken(true);
    // Activating the effect's object starts its particles.
    if (Engine::SceneObject* shards = ShardsParticles.Get()) shards->SetActive(true);
    if (Orvik::VehicleSFX* sfx = VehicleSFX.Get()) sfx->PlayGlassShards(SoundShardsType, GetTransform()->Position());
}

void GlassDO::RestoreObject() {
    DamageableObject::RestoreObject();
    // Also correct for glass that did not break: it puts back the same material or enables a
    // renderer that is already on.
    ShowBroken(false);
    if (Engine::SceneObject* shards = ShardsParticles.Get()) shards->SetActive(false);
}

}  // namespace Orvik
