// A content car's senses on the test track's real physics: what it sounds like through the
// loopback device, what its wheels and hits throw up, and what its lamps and dashboard show.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "content/Audio/GeneratedClips.h"
#include "content/Scenes/TestTrackScene.h"
#include "engine/Audio/AudioListener.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Vehicle/VehicleSoundManager.h"
#include "orvik/GamePlay/GroundDetection/GroundDetection.h"
#include "orvik/GamePlay/VehicleComponents/CarLighting.h"
#include "orvik/GamePlay/VehicleComponents/CarSFX.h"
#include "orvik/GamePlay/VehicleComponents/CarVFX.h"
#include "orvik/GamePlay/VehicleComponents/DashboardInsideCar.h"
#include "orvik/GamePlay/VehicleComponents/LightObject.h"
#include "tests/content/Vehicles/DriveFixture.h"
#include "tests/Support/RaceContext.h"
#include "tests/engine/Audio/LoopbackSupport.h"

namespace {

using DriveTest::Figure;
using DriveTest::Track;
using Engine::AudioSource;
using Engine::SceneObject;
using Engine::Vector3;

// The hatch on the test track as in a race (elsewhere its vehicle manager switches its effects
// off), with a camera riding behind it (so that it is on screen) that is also where it is heard from.
struct SensesDrive {
    // Members are built from top to bottom and destroyed in reverse, so the track is there before
    // the race context and outlives it. The raw pointers below belong to the spawned car and must
    // not be used once the track is gone.
    Track track;
    RaceTesting::RaceContext race;
    Orvik::CarController* car = nullptr;
    Orvik::CarSFX* sfx = nullptr;
    Orvik::CarVFX* vfx = nullptr;
    Orvik::CarLighting* lighting = nullptr;
    std::vector<float> mix;  // stereo frames heard so far (loopback only)

    // The loopback choice and the race state both come before the spawn, so the car never runs a
    // frame without them. The 30 settling frames go through Frames, so with loopback on the mix
    // already holds their sound when a test begins.
    explicit SensesDrive(float x = 0, float z = -140, bool loopback = false) {
        if (loopback) {
            // An ASSERT returns from its function and can't be used in a constructor, so a failure
            // here is recorded and the set-up goes on.
            EXPECT_TRUE(Engine::AudioSystem::UseLoopback(AudioTest::Rate));
        }
        race.EnterRace();
        car = track.Spawn("hatch", x, z);
        auto* eyes = SceneObject::Create("Eyes", car->GetTransform());
        eyes->GetTransform()->SetLocalPosition({0, 2, -7});
        eyes->AddComponent<Engine::Camera>();
        eyes->AddComponent<Engine::AudioListener>();
        sfx = car->GetComponentInChildren<Orvik::CarSFX>();
        vfx = car->GetComponentInChildren<Orvik::CarVFX>();
        lighting = car->GetComponent<Orvik::CarLighting>();
        Frames(30);  // on its springs
    }
    // Whole frames, each heard through the loopback device when that is on.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            track.harness.Step();
            // A rate of 0 is taken as loopback off: the world still steps, but the mix stays empty
            // and Rms then returns 0.
            if (Engine::AudioSystem::SampleRate() == 0) continue;
            // A step need not be worth a whole number of sound frames, so the fraction is carried
            // over. Were it worth 533.5, the calls would render 533 and 534 in turn and the mix
            // would not drift from the game's time. Unscaled time keeps sound flowing while the
            // time scale is 0.
            heard += Engine::Time::UnscaledDeltaTime() * AudioTest::Rate;
            const int frames = static_cast<int>(heard);
            heard -= frames;
            const std::vector<float> block = AudioTest::Render(frames);
            mix.insert(mix.end(), block.begin(), block.end());
        }
    }
    // Rounds to the nearest whole frame: at steps of 1/60 s, 0.15 s gives 9 frames. It divides by
    // the unscaled step of the last frame, so it also works in a pause, but some frame must have
    // run before; the constructor sees to that.
    void Seconds(float s) { Frames(static_cast<int>(s / Engine::Time::UnscaledDeltaTime() + 0.5f)); }
    Orvik::ScriptedDriver* Drive(const std::string& json) { return Track::Drive(car, json); }

    // Only the listed sources of the car are heard (and those the sound makes from them).
    void HearOnly(std::initializer_list<AudioSource*> keep) {
        // This is one pass over the sources that exist now; a source added later is not muted by
        // it. It only mutes, so a second call with another list would not bring back what the
        // first one silenced.
        for (AudioSource* s : car->GetComponentsInChildren<AudioSource>(true))
            if (std::find(keep.begin(), keep.end(), s) == keep.end()) s->mute = true;
    }
    // Root mean square of the mix over `seconds` ending `before` seconds ago.
    float Rms(float seconds, float before = 0) const {
        // The mix interleaves left and right, so a span in sound frames is doubled to count
        // floats. Both ends are clamped with min before subtracting, since size_t would wrap to a
        // huge index when more time is asked for than has been heard.
        const size_t n = static_cast<size_t>(seconds * AudioTest::Rate) * 2;
        const size_t end = mix.size() - std::min(mix.size(), static_cast<size_t>(before * AudioTest::Rate) * 2);
        const size_t begin = end - std::min(end, n);
        double sum = 0;
        for (size_t i = begin; i < end; ++i) sum += static_cast<double>(mix[i]) * mix[i];
        // A mix shorter than the window is averaged over what there is, and an empty one gives 0
        // instead of a division by zero.
        return end > begin ? static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin))) : 0.0f;
    }
    // A wall across the car's way, `gap` metres ahead of its front bumper.
    void WallAhead(float gap) const {
        // Assumes the car heads along +z with its bumper 2.1 m ahead of its origin. The box is 1 m
        // deep, so its centre lies half a metre behind the face: from z = -140 with a gap of 2 the
        // face is at -135.9 and the centre at -135.4.
        const float face = car->GetTransform()->Position().z + 2.1f + gap;
        auto* wall = SceneObject::Create("Wall");
        wall->GetTransform()->SetPosition({car->GetTransform()->Position().x, 1.5f, face + 0.5f});
        wall->AddComponent<Engine::BoxCollider>()->SetSize({20, 3, 1});
    }

private:
    float heard = 0;  // frames of sound owed to the mix
};

// Gear changes and the engine's dominant tone over one drive, frame by frame.
TEST(VehicleSenses, TheEngineToneRisesWithTheRevsAndDropsAtEveryUpShift) {
    SensesDrive s(0, -140, true);
    s.HearOnly({s.sfx->EngineSourceRef.Get()});
    // The running engine loops are sources of their own, which HearOnly has just muted along with
    // the rest.
    for (const auto& e : s.sfx->EngineSources) e->mute = false;
    s.Drive(R"({"throttle": [[0, 1]]})");
    struct Window {
        float rpm, hz;
        int gear;
    };
    std::vector<Window> windows;
    const int perWindow = 6;  // frames: a tenth of a second
    for (int w = 0; w < 90; ++w) {
        float rpm = 0;
        // Marks where this window starts in the mix, so the tone is taken from the same six frames
        // over which the revs are averaged.
        const size_t from = s.mix.size();
        for (int f = 0; f < perWindow; ++f) {
            s.Frames(1);
            rpm += s.car->EngineRPM / perWindow;
        }
        const std::vector<float> heard(s.mix.begin() + static_cast<std::ptrdiff_t>(from), s.mix.end());
        // By the ratio given below, the search range of 20 to 400 Hz spans 600 to 12000 rpm. The
        // gear is the one at the window's end, so the change itself may lie inside the window that
        // first shows it.
        windows.push_back({rpm, AudioTest::DominantFrequency(heard, 20, 400), s.car->CurrentGear()});
    }
    // The tone is the firing rate of the engine's speed: 100 Hz at 3000 rpm.
    int onPitch = 0, shifts = 0, drops = 0;
    double sr = 0, sh = 0, srr = 0, shh = 0, srh = 0;
    for (size_t i = 0; i < windows.size(); ++i) {
        const Window& w = windows[i];
        // At 4500 rpm the expected tone is 150 Hz, and the check below then allows 9.5 Hz either
        // way. The fixed 2 Hz keeps the margin from getting too narrow at low revs.
        const float expected = w.rpm / Content::GeneratedClips::EngineToneRpm * Content::GeneratedClips::EngineToneHz;
        if (std::fabs(w.hz - expected) < 0.05f * expected + 2) ++onPitch;
        sr += w.rpm, sh += w.hz, srr += w.rpm * w.rpm, shh += w.hz * w.hz, srh += w.rpm * w.hz;
        // Only up-shifts with three windows before them and four from the change on are judged;
        // with 90 windows the last usable index is 86. The index test comes first, so windows[i -
        // 1] is never read at 0.
        if (i < 3 || i + 4 > windows.size() || w.gear <= windows[i - 1].gear) continue;
        // A change takes a few windows: the lowest tone after it against the highest before it.
        ++shifts;
        float before = 0, after = 1e9f;
        for (size_t k = i - 3; k < i; ++k) before = std::max(before, windows[k].hz);
        for (size_t k = i; k < i + 4; ++k) after = std::min(after, windows[k].hz);
        // The tone must fall by more than a tenth: from 200 Hz it has to get below 180.
        if (after < before * 0.9f) ++drops;
    }
    const double n = static_cast<double>(windows.size());
    // Pearson's correlation worked out from the running sums: 1 means that tone and revs lie on
    // one rising line. It complements the count of windows on pitch, which says nothing about how
    // the misses behave.
    const double correlation = (srh - sr * sh / n) / std::sqrt((srr - sr * sr / n) * (shh - sh * sh / n));
    Figure("engine_tone_on_pitch_windows", static_cast<float>(onPitch), static_cast<float>(windows.size()));
    Figure("engine_tone_rpm_correlation", static_cast<float>(correlation), 1);
    EXPECT_GE(onPitch, static_cast<int>(windows.size() * 9 / 10)) << "the tone is at the revs' firing rate";
    EXPECT_GT(correlation, 0.98) << "and rises and falls with them";
    // Without this floor the next check would also pass on a drive with no shift at all, as 0
    // equals 0.
    EXPECT_GE(shifts, 2) << "up the gears on the straight";
    EXPECT_EQ(drops, shifts) << "the tone drops at each up-shift";
}

TEST(VehicleSenses, TheTyresSquealLouderSlidingThanRolling) {
    SensesDrive s(0, -140, true);
    s.HearOnly({s.sfx->WheelsEffectSourceRef.Get()});
    // The driver gets its car and target speed before it is handed to the car, so no frame runs
    // with it half set up.
    auto* cruise = s.car->GetSceneObject()->AddComponent<DriveTest::CruiseDriver>();
    cruise->car = s.car;
    cruise->targetSpeed = 15;
    s.car->SetCarControl(cruise);
    s.Seconds(6);
    const float rolling = s.Rms(0.5f);
    // A hand-brake turn at the same speed.
    s.Drive(R"({"handBrake": [[0, true]], "steer": [[0, 1]]})");
    // Only the last 0.3 s of these 0.4 s are measured, which leaves out the first tenth, when the
    // slide is still building up.
    s.Seconds(0.4f);
    const float sliding = s.Rms(0.3f);
    Figure("tyres_rolling_rms", rolling, 0.003f);
    Figure("tyres_sliding_rms", sliding, 2.0f * rolling);
    // The floor gives the comparison below its meaning: against a silent rolling sound, any noise
    // at all would count as more than double.
    EXPECT_GT(rolling, 0.003f) << "the tyres are heard rolling";
    EXPECT_GT(sliding, 2.0f * rolling);
}

TEST(VehicleSenses, AWallCrashBurstsLouderThanTheEngine) {
    SensesDrive s(0, -140, true);
    s.HearOnly({s.sfx->EngineSourceRef.Get(), s.sfx->OtherEffectsSource.Get()});
    for (const auto& e : s.sfx->EngineSources) e->mute = false;
    s.Drive(R"({"throttle": [[0, 1]]})");
    s.Seconds(3.5f);
    s.WallAhead(2);
    // No frame has run since the wall was set up, so this is still the engine alone.
    const float engine = s.Rms(0.3f);
    const float before = s.sfx->LastCollisionTime;
    // Steps frame by frame until the stored time changes, for 60 frames at most, so that the
    // measurement starts right at the hit whatever the car's speed.
    for (int f = 0; f < 60 && s.sfx->LastCollisionTime == before; ++f) s.Frames(1);
    ASSERT_NE(s.sfx->LastCollisionTime, before) << "the crash sounded";
    s.Seconds(0.15f);
    const float withCrash = s.Rms(0.15f);
    // The mean squares of unrelated sounds add up, so the engine's share is subtracted as a
    // square: 0.05 in all with 0.03 of engine leaves a burst of 0.04. The max keeps a quieter mix
    // from giving the root of a negative number.
    const float burst = std::sqrt(std::max(0.0f, withCrash * withCrash - engine * engine));
    Figure("engine_rms", engine, 0.01f);
    Figure("crash_burst_rms", burst, engine);
    EXPECT_GT(engine, 0.01f);
    EXPECT_GT(burst, engine);
}

// The pause view's fade: every source of the car falls silent, those the sound made while driving
// (wheel loops of another ground, engine loops) included.
TEST(VehicleSenses, ThePausesFadeSilencesEverySourceOfTheCar) {
    // Astride the sand's edge: the left wheels on asphalt, the right ones on sand.
    SensesDrive s(Content::TestTrack::SandX - 20, 20, true);
    auto* manager = s.car->GetComponent<Korvanta::VehicleSoundManager>();
    manager->Init();
    s.Drive(R"({"throttle": [[0, 1]]})");
    s.Seconds(3.0f);
    ASSERT_GE(s.sfx->WheelSounds.size(), 2u) << "asphalt and sand";
    EXPECT_GT(s.Rms(0.3f), 0.01f);
    const size_t sources = s.car->GetComponentsInChildren<AudioSource>(true).size();
    EXPECT_GT(sources, 8u);
    Engine::Testing::LogCapture log;
    manager->SetAllVolumesWithTween(0, 0.5f);
    // Scaled time stands still from here on, so the half-second fade can only finish if it runs on
    // unscaled time. Seconds counts unscaled time too and still steps its 0.6 s.
    Engine::Time::SetTimeScale(0);  // the pause
    s.Seconds(0.6f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "cannot play"), 0) << "the sound leaves a switched-off source alone";
    // The window covers 0.55 to 0.6 s after the fade began, so it starts just after the fade's end
    // at 0.5 s.
    EXPECT_LT(s.Rms(0.05f), 1e-4f);
    for (AudioSource* a : s.car->GetComponentsInChildren<AudioSource>(true))
        EXPECT_TRUE(!a->IsActiveAndEnabled() || a->EffectiveGain() == 0.0f) << a->GetSceneObject()->GetName();
    // The fade back takes half of the second that follows, so the last 0.3 s are measured at full
    // volume.
    manager->SetAllVolumesWithTween(1, 0.5f);
    Engine::Time::SetTimeScale(1);
    s.Seconds(1.0f);
    EXPECT_GT(s.Rms(0.3f), 0.01f) << "and back after the pause";
}

// Living particles of the grounds' wheel effects whose name starts with `kind` (every one for "").
int GroundParticles(const std::string& kind = "") {
    int n = 0;
    for (Engine::ParticleSystem* p : Orvik::GroundDetection::Instance()->GetSceneObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
        if (p->GetSceneObject()->GetName().rfind(kind, 0) == 0) n += p->ParticleCount();
    return n;
}

// The sand's dust while rolling, its heavier spray while sliding; nothing from cruising on asphalt.
TEST(VehicleSenses, SandThrowsDustAndSprayWhileSlidingAndCruisingOnAsphaltThrowsNothing) {
    // The counts outlive the two blocks so they can be compared at the end. Each block ends its
    // drive before the next one starts, and the particles are counted inside it, while their
    // ground objects still exist.
    int asphalt = 0, rollingDust = 0, rollingSpray = 0, slidingSpray = 0;
    {
        SensesDrive s;
        auto* cruise = s.car->GetSceneObject()->AddComponent<DriveTest::CruiseDriver>();
        cruise->car = s.car;
        cruise->targetSpeed = 20;
        s.car->SetCarControl(cruise);
        s.Seconds(5);
        asphalt = GroundParticles();
    }
    {
        SensesDrive s(Content::TestTrack::SandX, 20);
        auto* cruise = s.car->GetSceneObject()->AddComponent<DriveTest::CruiseDriver>();
        cruise->car = s.car;
        cruise->targetSpeed = 12;
        s.car->SetCarControl(cruise);
        s.Seconds(8.0f);  // long enough for the spray of the spinning start to have settled
        rollingDust = GroundParticles("Dust");
        rollingSpray = GroundParticles("Spray");
        // The hand brake is on from the start, while the steering goes from 0 to full over the
        // first 0.2 s.
        s.Drive(R"({"handBrake": [[0, true]], "steer": [[0, 0], [0.2, 1]]})");
        s.Seconds(0.6f);
        slidingSpray = GroundParticles("Spray");
        bool trail = false;
        for (const auto& [wheel, t] : s.vfx->ActiveTrails()) trail = trail || t;
        EXPECT_TRUE(trail) << "a sliding wheel draws its skid mark";
    }
    Figure("asphalt_cruise_particles", static_cast<float>(asphalt), 5);
    Figure("sand_rolling_dust_particles", static_cast<float>(rollingDust), 20);
    Figure("sand_rolling_spray_particles", static_cast<float>(rollingSpray), 5);
    Figure("sand_sliding_spray_particles", static_cast<float>(slidingSpray), 20);
    EXPECT_LE(asphalt, 5);
    EXPECT_GT(rollingDust, 20);
    EXPECT_LE(rollingSpray, 5);
    EXPECT_GT(slidingSpray, 20);
}

TEST(VehicleSenses, AWallCrashThrowsSparksAtTheContact) {
    SensesDrive s;
    s.Drive(R"({"throttle": [[0, 1]]})");
    s.Seconds(2.5f);
    s.WallAhead(1);
    // Repeats the sum in WallAhead for a gap of 1. It holds because the car has not moved since; a
    // change to the bumper distance there has to be made here too.
    const float face = s.car->GetTransform()->Position().z + 2.1f + 1;
    const float before = s.vfx->LastCollisionTime;
    for (int f = 0; f < 60 && s.vfx->LastCollisionTime == before; ++f) s.Frames(1);
    s.Frames(2);
    Engine::ParticleSystem* sparks = s.vfx->DefaultCollisionParticles.Get();
    ASSERT_GT(sparks->ParticleCount(), 10);
    float nearest = 1e9f;
    // Only the distance along z counts, and one spark near the face is enough, since others may
    // have flown off by now.
    for (const auto& p : sparks->Particles()) nearest = std::min(nearest, std::fabs(p.position.z - face));
    EXPECT_LT(nearest, 0.3f) << "thrown from where the bumper met the wall";
}

// Expects a MeshRenderer on the lamp with the glass in its first material slot. It returns the
// shared material itself, so the tests can compare pointers to tell which glass the lamp is
// wearing.
std::shared_ptr<Engine::Material> GlassOf(const Orvik::LightObject* lamp) {
    return lamp->GetComponent<Engine::MeshRenderer>()->SharedMaterials()[0];
}

TEST(VehicleSenses, TheBrakeLampsLightWhileBrakingAndAFrontCrashBreaksTheHeadLampsUntilARepair) {
    SensesDrive s;
    // Fatal, because the test indexes the first brake lamp and the first head lamp below.
    ASSERT_EQ(s.lighting->BrakeLights.size(), 2u);
    ASSERT_EQ(s.lighting->MainLights.size(), 2u);
    EXPECT_EQ(s.lighting->ReverseLights.size(), 2u);
    EXPECT_EQ(s.lighting->LeftTurnLights.size(), 2u);
    auto brakeGlow = [&] {
        // Looked up anew on each call, since the lamp may have changed its material in between.
        const Engine::Color e = GlassOf(s.lighting->BrakeLights[0].Get())->emissionColor;
        return e.r + e.g + e.b;
    };
    // Throttle until 2 s, full brake from 2.01 to 3 s, then neither. The checks come at 1.5, 2.5
    // and 3.5 s, one in each phase.
    s.Drive(R"({"throttle": [[0, 1], [2, 1], [2.01, 0]], "brake": [[2, 0], [2.01, 1], [3, 1], [3.01, 0]]})");
    s.Seconds(1.5f);
    EXPECT_EQ(brakeGlow(), 0.0f) << "dark under throttle";
    s.Seconds(1.0f);
    EXPECT_GT(brakeGlow(), 1.0f) << "lit while braking";
    s.Seconds(1.0f);
    EXPECT_EQ(brakeGlow(), 0.0f);

    s.lighting->SwitchMainLights();
    s.Seconds(0.2f);
    auto* head = s.lighting->MainLights[0].Get();
    // The lamp has to be lit before the crash, or finding its light off afterwards would prove
    // nothing.
    ASSERT_TRUE(head->LightIsOn);
    ASSERT_TRUE(head->LightGO->GetSceneObject()->ActiveSelf());
    s.WallAhead(2);
    // Sets the speed directly, so the hit does not depend on a run-up: at 18 m/s the 2 m gap
    // closes in about a ninth of a second.
    s.car->RB()->SetVelocity(s.car->GetTransform()->Forward() * 18);
    s.Seconds(1.0f);
    for (const auto& lamp : s.lighting->MainLights) {
        EXPECT_TRUE(lamp->IsDead());
        EXPECT_FALSE(lamp->LightGO->GetSceneObject()->ActiveSelf()) << "its light is off";
        EXPECT_EQ(GlassOf(lamp.Get()), lamp->BrokenGlassMaterial) << "its glass broken";
    }
    s.car->RestoreVehicle();
    s.Seconds(1.0f);
    for (const auto& lamp : s.lighting->MainLights) {
        EXPECT_FALSE(lamp->IsDead());
        EXPECT_TRUE(lamp->LightGO->GetSceneObject()->ActiveSelf()) << "lit again: the lights were left on";
        EXPECT_EQ(GlassOf(lamp.Get()), lamp->OnLightMaterial);
    }
}

TEST(VehicleSenses, TheDashboardNeedlesFollowSpeedAndRevs) {
    SensesDrive s;
    auto* dashboard = s.car->GetComponentInChildren<Orvik::DashboardInsideCar>();
    ASSERT_TRUE(dashboard);
    s.Drive(R"({"throttle": [[0, 1]]})");
    // These are waits, not times: the needles are read 1, 3 and 5 s into the drive. A failure
    // message shows the wait.
    for (float t : {1.0f, 2.0f, 2.0f}) {
        s.Seconds(t);
        // The needle's angle runs linearly from its minimum to its maximum and stops at full
        // scale: at half of MaxSpeed it stands midway, and beyond MaxSpeed it stays at
        // MaxSpeedAngle.
        const float speedAngle = dashboard->MinSpeedAngle + (dashboard->MaxSpeedAngle - dashboard->MinSpeedAngle) *
                                                                std::min(s.car->CurrentSpeed() / dashboard->MaxSpeed, 1.0f);
        const float rpmAngle = dashboard->MinRPMAngle + (dashboard->MaxRPMAngle - dashboard->MinRPMAngle) *
                                                            std::min(s.car->EngineRPM / s.car->Engine.MaxRPM, 1.0f);
        EXPECT_NEAR(dashboard->SpeedArrow->LocalEulerAngles().z, speedAngle, 1.5f) << t;
        EXPECT_NEAR(dashboard->RPMArrow->LocalEulerAngles().z, rpmAngle, 4.0f) << t;
    }
    // A parked car would pass the speed comparisons above with its needle at rest, so this makes
    // sure that it really swung.
    EXPECT_GT(dashboard->SpeedArrow->LocalEulerAngles().z, dashboard->MinSpeedAngle + 30) << "under way";
}

}  // namespace
