/*
 * Drives a vehicle sound component on a simulated car and checks which clips play, how loud and
 * for how long. A setup functor builds the sound objects while the rig constructs its car; the
 * tests then change speed, wheel contacts or walls, step the harness, and read the sources and the
 * component's maps. Loops are kept per ground type or per scrape clip, while crashes and knocks go
 * through one shared one-shot source, so the tests tell them apart by source, by timestamps or by
 * the number of shots still playing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/PhysicMaterial.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Vehicle/VehicleSoundManager.h"
#include "orvik/GamePlay/VehicleComponents/VehicleSFX.h"
#include "tests/engine/Audio/LoopbackSupport.h"
#include "tests/orvik/GamePlay/VehicleComponents/SensesRig.h"

namespace {

using Engine::AudioSource;
using Engine::SceneObject;
using Engine::Vector3;
using Orvik::GroundType;
using Orvik::VehicleSFX;
using SensesTest::kWallLayer;
using SensesTest::Loop;
using SensesTest::Rig;
using SensesTest::Tone;

constexpr float kFrame = 1.0f / 60.0f;  // s, the harness's frame

// The vehicle sound on a child of the rig's car, with a wheel-loop model playing the asphalt roll,
// a scrape model, a one-shot source, and the vehicle sound manager listing the loops as dynamic.
struct Sound {
    // Both pointers stay null until the functor has run; the rig's scene owns the components.
    VehicleSFX* sfx = nullptr;
    Korvanta::VehicleSoundManager* manager = nullptr;
    std::shared_ptr<Engine::AudioClip> roll = Tone("roll"), skid = Tone("skid"), scrape = Tone("scrape");

    // The manager goes on the root and the sound component on a child, because the component looks
    // for its vehicle above itself.
    void operator()(SceneObject& root) {
        manager = root.AddComponent<Korvanta::VehicleSoundManager>();
        auto* o = SceneObject::Create("SFX", root.GetTransform());
        sfx = o->AddComponent<VehicleSFX>();
        // Asphalt is the single ground given clips, so a wheel on another ground has to borrow
        // this record.
        Orvik::GroundSound asphalt;
        asphalt.GroundType = GroundType::Asphalt;
        asphalt.IdleGroundClip = roll;
        asphalt.SlipGroundClip = skid;
        sfx->GroundSounds = {asphalt};
        // This source carries the same clip as the asphalt record's roll. That match lets asphalt
        // play through this source instead of a new one.
        sfx->WheelsEffectSourceRef = Loop(*o, "Wheels", roll);
        sfx->FrictionEffectSourceRef = Loop(*o, "Friction", scrape);
        sfx->DefaultFrictionClip = scrape;
        sfx->OtherEffectsSource = Loop(*o, "Effects");
        sfx->OtherEffectsSource->loop = false;
        // The list starts with two entries, so a source the component creates later shows up as
        // the third and last.
        manager->dynamicVolumeAudioSources = {sfx->WheelsEffectSourceRef, sfx->FrictionEffectSourceRef};
        manager->audioSources = {sfx->OtherEffectsSource};
    }
};

class VehicleSound : public ::testing::Test {
protected:
    // Declaration order matters here: the rig's constructor calls this functor, and the pointer
    // below copies a value that exists only after that call.
    Sound sound;
    Rig rig{[this](SceneObject& root) { sound(root); }};
    VehicleSFX* sfx = sound.sfx;

    AudioSource* WheelSource(GroundType type) {
        // A lookup with find leaves the map alone. Indexing would insert an empty record and spoil
        // the tests that count its entries.
        auto it = sfx->WheelSounds.find(type);
        return it == sfx->WheelSounds.end() ? nullptr : it->second.Source.Get();
    }
};

TEST_F(VehicleSound, WheelLoopsSkidFromNinetyPercentSlipAndEaseTowardsTheirTarget) {
    rig.Speed(15);  // speed factor 0.5
    struct Case {
        float slip;
        bool skids;
        float target;  // volume the loop settles at
    };
    // At speed factor 0.5 the roll settles at 0.5, while the skid follows the slip: 0.45 just past
    // the threshold, 1 at a slip of 3. The order makes one source change clip from skid to roll
    // and back.
    for (const Case c : {Case{0.95f, true, 0.45f}, Case{0.85f, false, 0.5f}, Case{3.0f, true, 1.0f}}) {
        SCOPED_TRACE(c.slip);
        rig.Wheels(nullptr, c.slip);
        // Each frame closes a sixth of the gap, so after 120 frames practically nothing of it is
        // left and the volume can be compared with the target itself.
        rig.harness.StepSeconds(2);
        AudioSource* loop = WheelSource(GroundType::Asphalt);
        ASSERT_EQ(loop, sfx->WheelsEffectSourceRef.Get()) << "the model plays the ground whose roll it carries";
        EXPECT_EQ(loop->clip, c.skids ? sound.skid : sound.roll);
        EXPECT_NEAR(loop->volume, c.target, 1e-3f);
        // The pitch rises with the volume: 0.925 at 0.45, 0.95 at 0.5 and 1.2 at full volume.
        EXPECT_NEAR(loop->pitch, 0.7f + 0.5f * c.target, 1e-3f);
        EXPECT_TRUE(loop->IsPlaying());
        // One frame moves a tenth of the frame's share of the way: a sixth at 60 frames a second.
        loop->volume = 0;
        rig.harness.Step();
        // Starting from silence, a target of 0.45 gives 0.45 / 6 = 0.075 after one frame.
        EXPECT_NEAR(loop->volume, c.target * kFrame * 10, 1e-4f);
    }
}

TEST_F(VehicleSound, AtAStandstillTheWheelLoopsFadeToSilenceAndStop) {
    rig.Speed(15);
    rig.Wheels(nullptr, 0.5f);
    rig.harness.StepSeconds(1);
    AudioSource* loop = WheelSource(GroundType::Asphalt);
    ASSERT_TRUE(loop->IsPlaying());
    rig.Speed(0);
    rig.harness.StepSeconds(1);
    // Sixty frames leave (5/6)^60, about 0.00002 of the starting volume. The loop is inaudible by
    // now yet still playing, so a check for a stop this early would fail; the longer wait below
    // covers the rest of the fade.
    EXPECT_LT(loop->volume, 0.01f);
    EXPECT_TRUE(loop->IsPlaying()) << "still fading";
    rig.harness.StepSeconds(14);
    EXPECT_FALSE(loop->IsPlaying());
}

// A ground nobody made a loop for borrows the first record's clips into a record and a source of
// its own: shared, the two grounds would fight over one source and orphan the other.
TEST_F(VehicleSound, AGroundWithoutItsOwnLoopsGetsACopyOfTheFirstWithItsOwnSource) {
    // Full speed factor, so both grounds' loops have a target of 1.
    rig.Speed(30);
    // Two wheels touch sand and two report no collider, which counts as asphalt, so both grounds
    // are in use in the same frame.
    for (int i = 0; i < 4; ++i) rig.wheels[i]->hit.collider = i < 2 ? rig.sandGround : nullptr;
    rig.harness.StepSeconds(2);
    ASSERT_EQ(sfx->WheelSounds.size(), 2u);
    AudioSource* asphalt = WheelSource(GroundType::Asphalt);
    AudioSource* sand = WheelSource(GroundType::Sand);
    ASSERT_TRUE(sand);
    EXPECT_NE(sand, asphalt);
    // The new source sits on the same object as the model, so it sounds from the same place.
    EXPECT_EQ(sand->GetSceneObject(), asphalt->GetSceneObject());
    EXPECT_TRUE(sand->loop);
    const Orvik::GroundSound& copy = sfx->WheelSounds.at(GroundType::Sand);
    EXPECT_EQ(copy.IdleGroundClip, sound.roll);
    EXPECT_EQ(copy.SlipGroundClip, sound.skid);
    for (AudioSource* s : {asphalt, sand}) {
        EXPECT_NEAR(s->volume, 1.0f, 1e-3f) << "each loop reaches its own target";
        EXPECT_TRUE(s->IsPlaying());
    }
    // The map holds copies of the records. A source assigned to a copy must not leak back into the
    // list the designer filled.
    EXPECT_FALSE(sfx->GroundSounds.front().Source) << "the designer's record stays as it was made";
    // Two loops from the setup plus the sand loop. Being listed is what brings the new source
    // under the manager's volume control, which the next steps rely on.
    EXPECT_EQ(sound.manager->dynamicVolumeAudioSources.size(), 3u);
    EXPECT_EQ(sound.manager->dynamicVolumeAudioSources.back().Get(), sand);

    // The pause switches it off with its model, and the end of the vehicle stops it.
    sound.manager->SetAllVolumesWithTween(0, 0.5f);
    // No step runs between the call and these checks, so the source has to go off inside the call,
    // although 0.5 is passed as the second argument.
    EXPECT_FALSE(sand->Enabled());
    EXPECT_FALSE(sand->IsPlaying());
    sound.manager->SetAllVolumesWithTween(1, 0);
    rig.harness.Step();
    EXPECT_TRUE(sand->IsPlaying());
    // Just the component is destroyed. Its sources remain on the object, so they would go on
    // looping if the component did not stop them as it goes.
    Engine::Destroy(sfx);
    rig.harness.Step();
    EXPECT_FALSE(sand->IsPlaying());
    EXPECT_FALSE(asphalt->IsPlaying());
}

// A wall to the right of the car, frictionless, on its own layer.
Engine::BoxCollider* WallBeside(const Rig& rig) { return SensesTest::SlipperyWall(rig, {0.9f + 0.5f, 0, 0}, {1, 4, 400}); }

TEST_F(VehicleSound, AScrapeFadesAfterItsLastContactAndStopsAfterItsTime) {
    const auto wallScrape = Tone("wall scrape");
    // The entry is a clip, a layer mask and a range from 0 to infinity, so the wall's layer
    // decides the match whatever the strength of the contact.
    sfx->FrictionEvents = {{wallScrape, 1 << kWallLayer, 0, Engine::Mathf::Infinity}};
    WallBeside(rig);
    for (int i = 0; i < 20; ++i) {  // pressed against the wall while sliding along it
        // The wall takes away the sideways speed at every contact, so it is set again before each
        // step to keep the car pressed on. Twenty steps of 0.02 s make 0.4 s of scraping.
        rig.body->SetVelocity({0.5f, 0, 15});
        rig.harness.StepFixed(1);
    }
    ASSERT_EQ(sfx->CurrentFrictionClip, wallScrape) << "the wall's layer chooses its clip";
    const Orvik::FrictionSoundData& data = sfx->FrictionSounds.at(wallScrape);
    AudioSource* scrape = data.Source.Get();
    ASSERT_TRUE(scrape);
    // The model carries the default scrape clip, so a different clip needs a source of its own,
    // which also joins the manager's list.
    EXPECT_NE(scrape, sfx->FrictionEffectSourceRef.Get());
    EXPECT_EQ(sound.manager->dynamicVolumeAudioSources.back().Get(), scrape);
    EXPECT_TRUE(scrape->IsPlaying());

    // Off the wall at the same speed: speed factor 0.5.
    rig.root->GetTransform()->SetPosition({-2, 0, rig.root->GetTransform()->Position().z});
    rig.body->SetVelocity({0, 0, 15});
    while (Engine::Time::GameTime() - data.LastFrictionTime < 0.3f) rig.harness.Step();
    // The wait ends on the first frame at or past 0.3 s, so the exact elapsed time is read back.
    // One frame late gives 0.5 * (1 - 0.317 / 0.5) = 0.183, still within 0.02 of the round figure
    // 0.2.
    const float elapsed = Engine::Time::GameTime() - data.LastFrictionTime;
    EXPECT_NEAR(scrape->volume, 0.5f * (1 - elapsed / 0.5f), 1e-4f);
    EXPECT_NEAR(scrape->volume, 0.2f, 0.02f);
    EXPECT_NEAR(scrape->pitch, 0.4f + 0.8f * 0.5f, 1e-4f);
    // This brings the time since the last contact to at least 0.55 s, past the 0.5 s over which a
    // scrape fades.
    rig.harness.StepSeconds(0.25);
    EXPECT_FALSE(scrape->IsPlaying());
}

TEST_F(VehicleSound, ScrapeAndCollisionSoundsSurviveZeroRangesFromContent) {
    // Time since contact is divided by this value, so an unguarded zero would turn the volume into
    // infinity or, at the moment of contact, into not-a-number.
    sfx->PlayFrictionTime = 0;
    sfx->DefaultMagnitudeDivider = 0;
    sfx->DefaultCollisionClip = Tone("crash");
    WallBeside(rig);
    for (int i = 0; i < 5; ++i) {
        // Three metres a second into the wall and 15 along it, so every round can bring both an
        // impact and a scrape.
        rig.body->SetVelocity({3, 0, 15});
        rig.harness.Step();
        for (const auto& [clip, data] : sfx->FrictionSounds)
            if (AudioSource* s = data.Source.Get()) {
                EXPECT_TRUE(std::isfinite(s->volume));
            }
    }
}

// A wall across the car's way, hit again and again at 30 m/s.
TEST(VehicleSoundCollisions, ACrashSoundsAtItsMagnitudeOverItsRangesEndOncePerCoolDown) {
    Sound sound;
    Rig rig{[&](SceneObject& root) { sound(root); }};
    // Loopback output makes the rendered sound measurable, so the loudness of a one-shot can be
    // compared with a known level.
    ASSERT_TRUE(Engine::AudioSystem::UseLoopback(AudioTest::Rate));
    VehicleSFX* sfx = sound.sfx;
    const auto bang = AudioTest::Sine(200, 2.0f);
    // The ranges meet at 10, so a hit at 30 picks the second entry, whose end of 40 then scales
    // the volume.
    sfx->CollisionEvents = {{Tone("soft"), 1 << kWallLayer, 0, 10}, {bang, 1 << kWallLayer, 10, 40}};
    auto* wall = SceneObject::Create("Wall");
    wall->SetLayer(kWallLayer);
    wall->GetTransform()->SetPosition({0, 0, 10});
    wall->AddComponent<Engine::BoxCollider>()->SetSize({10, 10, 1});
    // The clip at full volume, for scale.
    AudioSource* reference = SceneObject::Create("Reference")->AddComponent<AudioSource>();
    reference->clip = bang;
    reference->Play();
    rig.harness.Step();
    const float full = AudioTest::Rms();
    // The reference must be silent before the crash, or its level would be added to the one
    // measured there. The quiet reading confirms it.
    reference->Stop();
    rig.harness.Step();
    const float quiet = AudioTest::Rms();

    // Head on at 30 m/s: 30 / 40 of full volume.
    auto fire = [&] {
        // The wall's face is at 9.5 and the car reaches 2 m ahead of its origin, which leaves a
        // 0.3 m gap. At 30 m/s a 0.02 s step covers 0.6 m, so two steps are enough to hit.
        rig.root->GetTransform()->SetPosition({0, 0, 10 - 0.5f - 2.0f - 0.3f});
        rig.body->SetVelocity({0, 0, 30});
        // The previous crash may have set the car spinning, which would change the next impact.
        rig.body->SetAngularVelocity({});
        rig.harness.StepFixed(2);
    };
    fire();
    AudioSource* effects = sfx->OtherEffectsSource.Get();
    ASSERT_EQ(effects->PlayingOneShots(), 1);
    rig.harness.Step();
    EXPECT_GT(full, 0.1f);
    EXPECT_LT(quiet, 0.01f);
    EXPECT_NEAR(AudioTest::Rms() / full, 0.75f, 0.03f);

    fire();  // 0.04 s later: within the cool-down
    EXPECT_EQ(effects->PlayingOneShots(), 1);
    rig.harness.StepSeconds(0.2);
    fire();
    // The count covers shots still sounding, so 2 means the second crash was added while the first
    // was still ringing.
    EXPECT_EQ(effects->PlayingOneShots(), 2);
}

TEST(VehicleSoundKnocks, TheLoudestWheelPicksTheHighestClipItReachesAndEachClipWaitsItsOwnCoolDown) {
    Sound sound;
    const auto low = Tone("low"), medium = Tone("medium"), high = Tone("high");
    Rig rig{[&](SceneObject& root) {
        sound(root);
        // The clips are assigned while the rig is being built, before the first frame runs.
        sound.sfx->LowSuspensionClip = low;
        sound.sfx->MediumSuspensionClip = medium;
        sound.sfx->HighSuspensionClip = high;
    }};
    VehicleSFX* sfx = sound.sfx;
    rig.harness.Step();
    for (auto* w : rig.wheels) w->SetEnabled(false);  // the test sets their travel from here on
    // Level = travel change x 0.2 m x 10.
    auto knock = [&](float diff) {
        // One wheel is enough, since the loudest wheel decides: a change of 0.35 gives 0.35 * 0.2
        // * 10 = 0.7.
        rig.wheels[2]->SuspensionPosDiff = diff;
        rig.harness.StepFixed(1);
    };
    knock(0.4f);
    EXPECT_TRUE(sfx->LastPlaySoundTime.empty()) << "quiet while the car settles after the scene loaded";

    rig.harness.StepSeconds(0.5);
    knock(0.35f);  // level 0.7
    ASSERT_EQ(sfx->LastPlaySoundTime.count(high), 1u);
    const float first = sfx->LastPlaySoundTime[high];
    knock(0.35f);  // high waits: nothing, not the medium knock instead
    EXPECT_EQ(sfx->LastPlaySoundTime.count(medium), 0u);
    EXPECT_EQ(sfx->LastPlaySoundTime[high], first);
    knock(0.25f);  // level 0.5
    // One step after the high knock the medium one sounds at once, because waiting times are kept
    // per clip.
    EXPECT_EQ(sfx->LastPlaySoundTime.count(medium), 1u);
    knock(0.05f);  // level 0.1: below every clip
    EXPECT_EQ(sfx->LastPlaySoundTime.count(low), 0u);
    rig.harness.StepSeconds(0.25);
    knock(0.35f);
    EXPECT_GT(sfx->LastPlaySoundTime[high], first);
    // High, medium and high again; the knocks that were held back or too weak added nothing.
    EXPECT_EQ(sfx->OtherEffectsSource->PlayingOneShots(), 3);
}

TEST(VehicleSoundGlass, EachKindOfBreakingGlassSoundsAtMostEveryHalfSecondOfRealTime) {
    Sound sound;
    Rig rig{[&](SceneObject& root) {
        sound(root);
        sound.sfx->EasyShardsClip = Tone("easy");
        sound.sfx->MediumShardsClip = Tone("medium");
    }};
    auto heard = [] {
        int n = 0;
        // Glass sounds play on objects of their own with this name, which separates them from the
        // sources on the car.
        for (AudioSource* s : Engine::FindObjectsOfType<AudioSource>())
            if (s->GetSceneObject()->GetName() == "One shot audio" && s->IsPlaying()) ++n;
        return n;
    };
    VehicleSFX* sfx = sound.sfx;
    sfx->PlayGlassShards(Orvik::GlassShardsType::Easy, {1, 0, 0});
    sfx->PlayGlassShards(Orvik::GlassShardsType::Easy, {1, 0, 0});
    sfx->PlayGlassShards(Orvik::GlassShardsType::Medium, {1, 0, 0});
    sfx->PlayGlassShards(Orvik::GlassShardsType::None, {1, 0, 0});
    // The second easy call falls within the wait, medium has a wait of its own, and none is
    // silent: two sounds from four calls.
    EXPECT_EQ(heard(), 2);
    Engine::Time::SetTimeScale(0);  // real time, not game time
    rig.harness.StepSeconds(0.55);
    sfx->PlayGlassShards(Orvik::GlassShardsType::Easy, {1, 0, 0});
    EXPECT_EQ(heard(), 3);
}

TEST(VehicleSoundSetUp, WithoutAVehicleAboveItReportsAndSwitchesItselfOff) {
    Engine::Testing::Harness h;
    Engine::Testing::LogCapture log;
    auto* o = Engine::Testing::Harness::CreateObject("Lone SFX");
    auto* sfx = o->AddComponent<VehicleSFX>();
    h.Step();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "[Lone SFX] VehicleSFX without VehicleController in parent"), 1);
    // Switched off, the component gets no further updates that would need the missing vehicle, and
    // the error is logged once.
    EXPECT_FALSE(sfx->Enabled());
}

TEST_F(VehicleSound, TheStudioListenerComesAndGoesOnTheVehicle) {
    rig.harness.Step();
    sfx->AddStudioListiner();
    auto* listener = rig.root->GetComponent<Engine::AudioListener>();
    ASSERT_TRUE(listener);
    // A disabled listener has to be found and enabled again; adding another would leave two on the
    // same object.
    listener->SetEnabled(false);
    sfx->AddStudioListiner();
    EXPECT_TRUE(listener->Enabled());
    EXPECT_EQ(rig.root->GetComponents<Engine::AudioListener>().size(), 1u);
    sfx->RemoveStudioListiner();
    // Removal takes effect during a step, so the listener is looked for after one.
    rig.harness.Step();
    EXPECT_FALSE(rig.root->GetComponent<Engine::AudioListener>());
}

}  // namespace
