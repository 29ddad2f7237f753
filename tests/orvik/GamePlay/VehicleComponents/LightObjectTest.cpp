/*
 * Tests a single lamp in its two modes: a hard lamp swaps its glass material when switched, and a
 * fading one keeps the lit material and changes the renderer's emission colour over time. Make
 * builds the lamp, the helpers read its glass, emission, light source and animator flags, and the
 * tests switch, damage and repair it between steps. A fading lamp also needs TryInitSoftSwitch,
 * which may come before or after its start.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/Content.h"
#include "engine/Animation/Animator.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Shader.h"
#include "engine/Testing/Harness.h"
#include "orvik/GamePlay/VehicleComponents/LightObject.h"

namespace {

using Engine::Color;
using Engine::Material;
using Engine::SceneObject;
using Orvik::LightObject;

const Color Unlit{0, 0, 0, 1};
const Color Lit{2, 2, 2, 2};  // the default intensity on every channel

// Alpha counts as well: the first colour of a fade-in, (0, 0, 0, 2), differs from Unlit in alpha
// alone.
bool Near(const Color& a, const Color& b, float tolerance = 1e-4f) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance &&
           std::fabs(a.a - b.a) < tolerance;
}

class Lamp : public ::testing::Test {
protected:
    void SetUp() override { Content::RegisterAll(); }

    // A lamp whose glass is its renderer's only slot, with a light source and an animator.
    LightObject* Make(bool soft, bool enableOnStart = false, bool withRenderer = true) {
        auto* holder = SceneObject::Create("Holder");
        // The holder is inactive until all fields are set, so the lamp wakes with its materials,
        // mode and light source in place.
        holder->SetActive(false);
        auto* o = SceneObject::Create("Lamp", holder->GetTransform());
        if (withRenderer) o->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({glass});
        o->AddComponent<Engine::Animator>();
        auto* lamp = o->AddComponent<LightObject>();
        // Less than the 10 points of damage the tests deal, so a single hit breaks the lamp.
        lamp->Health = 5;
        lamp->OnLightMaterial = lit;
        lamp->BrokenGlassMaterial = broken;
        lamp->IsSoftSwitch = soft;
        lamp->EnableOnStart = enableOnStart;
        lamp->LightGO = SceneObject::Create("Light", o->GetTransform())->AddComponent<Engine::Light>();
        holder->SetActive(true);
        return lamp;
    }
    static std::shared_ptr<Material> Glass(const LightObject* lamp) {
        return lamp->GetComponent<Engine::MeshRenderer>()->SharedMaterials()[0];
    }
    // Reads the renderer's property block, not the material, because that is where a fading lamp
    // writes its glow.
    static Color Emission(const LightObject* lamp) {
        return lamp->GetComponent<Engine::MeshRenderer>()->PropertyBlock().GetColor(Engine::Shader::PropertyToID("_EmissionColor"));
    }
    // The light is switched through its own object's active flag, so the component's enabled state
    // says nothing here.
    static bool LightOn(const LightObject* lamp) { return lamp->LightGO->GetSceneObject()->ActiveSelf(); }
    static bool Animated(const LightObject* lamp, const char* flag) { return lamp->GetComponent<Engine::Animator>()->GetBool(flag); }

    Engine::Testing::Harness h;
    std::shared_ptr<Material> glass = std::make_shared<Material>("Glass");
    std::shared_ptr<Material> lit = std::make_shared<Material>("Lit");
    std::shared_ptr<Material> broken = std::make_shared<Material>("Broken");
};

TEST_F(Lamp, AHardLampSwapsItsGlassAndLightAndCannotBeLitBroken) {
    LightObject* lamp = Make(false);
    h.Step();
    EXPECT_FALSE(lamp->LightIsOn);
    EXPECT_EQ(Glass(lamp)->GetName(), "Glass");
    EXPECT_FALSE(LightOn(lamp)) << "the start state is applied";
    lamp->Switch(true, false);
    EXPECT_EQ(Glass(lamp), lit);
    EXPECT_TRUE(LightOn(lamp));
    EXPECT_TRUE(Animated(lamp, "LightIsOn"));

    lamp->SetDamage(10);
    EXPECT_EQ(Glass(lamp), broken);
    EXPECT_FALSE(LightOn(lamp));
    EXPECT_TRUE(Animated(lamp, "IsBroken"));
    // Off and on again while broken: the refused command is not remembered either, so the repair
    // below brings back the plain glass.
    lamp->Switch(false, false);
    lamp->Switch(true, false);
    EXPECT_FALSE(lamp->LightIsOn) << "a broken lamp stays dark";
    EXPECT_EQ(Glass(lamp), broken);

    // Repaired while its group is on, it shows it: the lit glass and its light.
    lamp->RestoreObject();
    EXPECT_EQ(Glass(lamp)->GetName(), "Glass");
    // This time the lamp is lit before the damage, and the repair brings it back lit without
    // another command.
    lamp->Switch(true, false);
    lamp->SetDamage(10);
    lamp->RestoreObject();
    EXPECT_TRUE(lamp->LightIsOn);
    EXPECT_EQ(Glass(lamp), lit);
    EXPECT_TRUE(LightOn(lamp));
    EXPECT_FALSE(Animated(lamp, "IsBroken"));

    lamp->Switch();  // toggles
    EXPECT_FALSE(lamp->LightIsOn);
}

TEST_F(Lamp, AFadingLampFadesFromItsFixedStartColoursAndAForcedSwitchLandsAtOnce) {
    LightObject* lamp = Make(true);
    lamp->TryInitSoftSwitch();
    h.Step();
    EXPECT_EQ(Glass(lamp), lit) << "prepared: the lit material, shown by the emission alone";
    EXPECT_TRUE(Near(Emission(lamp), Unlit));

    lamp->Switch(true, false);
    EXPECT_TRUE(Near(Emission(lamp), {0, 0, 0, 2})) << "from (0, 0, 0, intensity)";
    EXPECT_FALSE(LightOn(lamp)) << "the light comes at the end of the fade-in";
    int frames = 0;
    // The tight tolerance ends the loop on the final colour rather than on a frame close to it.
    // The limit of 100 frames makes a fade that never arrives fail the frame count instead of
    // hanging the test.
    while (!Near(Emission(lamp), Lit, 1e-6f) && frames < 100) {
        h.Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 6, 1) << "a tenth of a second at 60 frames a second";
    EXPECT_TRUE(LightOn(lamp));

    lamp->Switch(false, false);
    EXPECT_TRUE(Near(Emission(lamp), {1, 1, 1, 1})) << "from white, not from where it was";
    EXPECT_FALSE(LightOn(lamp)) << "the light goes at once";
    frames = 0;
    while (!Near(Emission(lamp), Unlit, 1e-6f) && frames < 100) {
        h.Step();
        ++frames;
    }
    // About half a second at 60 frames a second, five times as long as the fade-in.
    EXPECT_NEAR(frames, 30, 1);

    lamp->Switch(true, false);
    // One frame into a fade-in of about six, so a fade is really running when the forced switch
    // comes.
    h.Step();
    lamp->Switch(false, true);  // a forced switch replaces the running fade and lands in this frame
    EXPECT_TRUE(Near(Emission(lamp), Unlit, 1e-6f));
    // Longer than the rest of the fade-in, so a fade that had not been replaced would show up in
    // the colour.
    h.Step(10);
    EXPECT_TRUE(Near(Emission(lamp), Unlit, 1e-6f));
}

// The lamp and its lighting start in either order: a fading lamp shows its start state both ways.
TEST_F(Lamp, AFadingLampShowsItsStartStateWhicheverStartsFirst) {
    for (bool enableOnStart : {false, true}) {
        SCOPED_TRACE(enableOnStart);
        LightObject* preparedFirst = Make(true, enableOnStart);
        preparedFirst->TryInitSoftSwitch();
        LightObject* startedFirst = Make(true, enableOnStart);
        // This step starts both lamps, one already prepared and the other not. No step follows the
        // second preparation, so its result must be visible at once.
        h.Step();
        startedFirst->TryInitSoftSwitch();
        for (LightObject* lamp : {preparedFirst, startedFirst}) {
            EXPECT_EQ(lamp->LightIsOn, enableOnStart);
            EXPECT_EQ(Glass(lamp), lit);
            // A lamp that starts lit is at full colour after a single frame, where a fade-in would
            // need about six: the start state is applied without fading.
            EXPECT_TRUE(Near(Emission(lamp), enableOnStart ? Lit : Unlit));
            EXPECT_EQ(LightOn(lamp), enableOnStart);
        }
    }
}

TEST_F(Lamp, ABrokenFadingLampStopsGlowingAndARepairLightsItAgain) {
    LightObject* lamp = Make(true, true);
    lamp->TryInitSoftSwitch();
    h.Step();
    ASSERT_TRUE(Near(Emission(lamp), Lit));
    lamp->SetDamage(10);
    EXPECT_EQ(Glass(lamp), broken);
    // The glow is kept apart from the material, so putting in the broken glass would not clear it.
    // It has to be reset separately.
    EXPECT_TRUE(Near(Emission(lamp), Unlit)) << "no glow through the broken glass";
    EXPECT_FALSE(LightOn(lamp));
    lamp->RestoreObject();
    EXPECT_EQ(Glass(lamp), lit);
    // Full glow right after the call, with no step in between: a repair does not fade in.
    EXPECT_TRUE(Near(Emission(lamp), Lit));
    EXPECT_TRUE(LightOn(lamp));
}

TEST_F(Lamp, ALampWithoutARendererStillKeepsItsStateAndItsAnimator) {
    // Glass and Emission read the renderer, which this lamp lacks, so the checks keep to the state
    // and the animator flag.
    LightObject* lamp = Make(true, false, false);
    lamp->TryInitSoftSwitch();
    h.Step();
    lamp->Switch(true, false);
    EXPECT_TRUE(lamp->LightIsOn);
    EXPECT_TRUE(Animated(lamp, "LightIsOn"));
}

}  // namespace
