/*
 * Covers a glass part breaking and mending: material swap, shards effect, sound and the fallbacks.
 * The fixture builds a window with a frame slot and a glass slot, alone or under a car that
 * carries the sound component, and wakes it once its fields are set. Tests then break it with one
 * hit larger than its health, look at the renderer, the shards object and the playing clip, and
 * restore it. Window and Car leave the shards object and the sound component in fixture members
 * for the checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/Content.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "orvik/GamePlay/Damage/GlassDO.h"
#include "orvik/GamePlay/VehicleComponents/VehicleSFX.h"
#include "orvik/GamePlay/VehicleController.h"

namespace {

using Engine::LogLevel;
using Engine::Material;

// The clip that sounds, from a temporary source at the glass, when glass breaks; null when none does.
std::shared_ptr<Engine::AudioClip> ShardsHeard() {
    // The one-shot source is looked up by its object name, so this finds nothing unless a sound
    // was started in the current scene.
    Engine::SceneObject* oneShot = Engine::SceneObject::Find("One shot audio");
    auto* source = oneShot ? oneShot->GetComponent<Engine::AudioSource>() : nullptr;
    return source && source->IsPlaying() ? source->clip : nullptr;
}

class GlassTest : public ::testing::Test {
protected:
    void SetUp() override { Content::RegisterAll(); }

    // A window with two material slots (frame, glass) and a shards effect, under `parent` or alone.
    Orvik::GlassDO* Window(Engine::Transform* parent, std::shared_ptr<Material> broken, int index = 1) {
        auto* holder = Engine::SceneObject::Create("Holder", parent);
        // Kept inactive while the window is put together, so it wakes only when health, materials,
        // index and shards are all assigned. Glass index and hidden shards are settled at that
        // moment.
        holder->SetActive(false);
        auto* o = Engine::SceneObject::Create("Window", holder->GetTransform());
        auto* renderer = o->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterials({frame, glass});
        shards = Engine::SceneObject::Create("Shards", o->GetTransform());
        auto* window = o->AddComponent<Orvik::GlassDO>();
        window->Health = 10;
        window->BrokenGlassMaterial = std::move(broken);
        window->GlassMaterialIndex = index;
        window->ShardsParticles = shards;
        window->SoundShardsType = Orvik::GlassShardsType::Medium;
        holder->SetActive(true);
        return window;
    }
    Engine::Transform* Car() {
        auto* car = Engine::SceneObject::Create("Car");
        car->AddComponent<Orvik::VehicleController>();
        sfx = Engine::SceneObject::Create("Sound", car->GetTransform())->AddComponent<Orvik::VehicleSFX>();
        // 4800 samples at 48000 Hz last 0.1 s, so the clip is still playing when checked right
        // after the break. Two separate clips show that the shards type picks the right one.
        sfx->EasyShardsClip = Engine::AudioClip::Create("easy", std::vector<float>(4800, 0.1f), 48000);
        sfx->MediumShardsClip = Engine::AudioClip::Create("medium", std::vector<float>(4800, 0.1f), 48000);
        return car->GetTransform();
    }

    // First of the members, so the engine is set up before the materials and torn down after them.
    Engine::Testing::Harness h;
    std::shared_ptr<Material> frame = std::make_shared<Material>("Frame");
    std::shared_ptr<Material> glass = std::make_shared<Material>("Glass");
    std::shared_ptr<Material> cracked = std::make_shared<Material>("Cracked");
    Engine::SceneObject* shards = nullptr;
    Orvik::VehicleSFX* sfx = nullptr;
};

TEST_F(GlassTest, BreakingSwapsInTheBrokenMaterialShowsShardsAndSoundsAndRestoreMends) {
    Orvik::GlassDO* window = Window(Car(), cracked);
    auto* renderer = window->GetComponent<Engine::MeshRenderer>();
    // The window hides the effect itself while waking; nothing in the fixture switches it off.
    EXPECT_FALSE(shards->ActiveSelf());
    // 50 against a health of 10 breaks the glass in one hit.
    window->SetDamage(50);
    EXPECT_EQ(renderer->SharedMaterials()[1], cracked);
    // The frame in slot 0 keeps its material; only the slot at GlassMaterialIndex is replaced.
    EXPECT_EQ(renderer->SharedMaterials()[0]->GetName(), "Frame");
    EXPECT_TRUE(shards->ActiveSelf());
    EXPECT_EQ(ShardsHeard(), sfx->MediumShardsClip);

    window->RestoreObject();
    EXPECT_EQ(renderer->SharedMaterials()[1], window->DefaultGlassMaterial);
    EXPECT_EQ(renderer->SharedMaterials()[1]->GetName(), "Glass");
    EXPECT_FALSE(shards->ActiveSelf());
    EXPECT_TRUE(renderer->Enabled());
}

TEST_F(GlassTest, GlassWithoutABrokenMaterialHidesAndOutsideACarIsSilent) {
    Orvik::GlassDO* window = Window(nullptr, nullptr);
    auto* renderer = window->GetComponent<Engine::MeshRenderer>();
    // With no broken material to show, the whole renderer is switched off. There is no car above
    // the window either, so breaking must cope without a sound component.
    window->SetDamage(50);
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_EQ(window->VehicleSFX.Get(), nullptr);
    window->RestoreObject();
    EXPECT_TRUE(renderer->Enabled());
}

TEST_F(GlassTest, AMaterialIndexOutsideTheRendererIsAnErrorAndThePartActsWithoutGlass) {
    // The renderer has slots 0 and 1, so 2 is the first index past the end and -1 lies before the
    // start.
    for (int index : {2, -1}) {
        Engine::Testing::LogCapture log;
        Orvik::GlassDO* window = Window(Car(), cracked, index);
        EXPECT_EQ(log.Count(LogLevel::Error, "glass material index"), 1) << index;
        auto* renderer = window->GetComponent<Engine::MeshRenderer>();
        window->SetDamage(50);
        // The bad index disables only the glass effects: the part still takes damage and dies,
        // while its materials and visibility stay as they were.
        EXPECT_TRUE(window->IsDead());
        EXPECT_TRUE(renderer->Enabled());
        EXPECT_EQ(renderer->SharedMaterials().size(), 2u);
        EXPECT_EQ(renderer->SharedMaterials()[1], glass);
        window->RestoreObject();
        EXPECT_EQ(renderer->SharedMaterials()[1], glass);
    }
}

}  // namespace
