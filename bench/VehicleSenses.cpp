// One frame of the senses of twenty content cars sliding round on the test track's sand and
// asphalt, headless: every car's sound, effects, lighting and dashboard step, the wheel-effect and
// car-effect particles they feed, and the audio update that hands the sources to the backend.
// The cars are moving and seen by a camera, so every updater and every emitter has work to do.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/Scenes/TestTrackScene.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Rendering/Camera.h"
#include "engine/Testing/Harness.h"
#include "korvanta/Core/GlobalSceneManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Controls/ScriptedDriver.h"
#include "orvik/GamePlay/VehicleComponents/CarLighting.h"
#include "orvik/GamePlay/VehicleComponents/CarSFX.h"
#include "orvik/GamePlay/VehicleComponents/CarVFX.h"
#include "orvik/GamePlay/VehicleComponents/DashboardInsideCar.h"

namespace {

using Engine::Vector3;

constexpr int kCars = 20;
// Hard round at full throttle with the lamps' groups all busy: braking pulses and turn signals.
constexpr const char* kSliding = R"({"throttle": [[0, 1]], "steer": [[0, 0.9]], "brake": [[0, 0], [1, 0.5], [1.2, 0]]})";

struct Senses {
    Orvik::CarSFX* sfx;
    Orvik::CarVFX* vfx;
    Orvik::CarLighting* lighting;
    Orvik::DashboardInsideCar* dashboard;
};

class Scene {
public:
    Scene() {
        Content::RegisterAll();
        Content::BuildTestTrackGround();
        // In a race, as the game has its cars: elsewhere the vehicle manager switches the effects off.
        auto* root = Engine::SceneObject::Create("Persistent Root");
        auto* scenes = root->AddComponent<Korvanta::GlobalSceneManager>();
        auto* refs = root->AddComponent<Korvanta::ReferenceManager>();
        refs->SetGlobalSceneManager(scenes);
        refs->Init();
        scenes->OnRacingManagerEnabled(nullptr);
        auto* eyes = Engine::SceneObject::Create("Camera");
        eyes->GetTransform()->SetPositionAndRotation({60, 60, -60}, Engine::Quaternion::Euler(35, 0, 0));
        eyes->AddComponent<Engine::Camera>()->farClipPlane = 2000;
        const std::string key = Content::VehicleTemplateKey("hatch");
        std::string error;
        const auto script = Orvik::DriveScript::Parse(kSliding, error);
        for (int i = 0; i < kCars; ++i) {
            // Half of them on the sand patch, half on the asphalt beside it.
            const Vector3 at{(i % 2 ? Content::TestTrack::SandX : 20.0f) + static_cast<float>(i / 2 % 2) * 12.0f, 0,
                             20.0f + static_cast<float>(i / 4) * 40.0f};
            Engine::SceneObject* car = Engine::Instantiate(key, at + Vector3{0, Content::VehicleSpawnHeight(key), 0});
            auto* driver = car->AddComponent<Orvik::ScriptedDriver>();
            driver->SetScript(*script);
            car->GetComponent<Orvik::CarController>()->SetCarControl(driver);
            senses.push_back({car->GetComponentInChildren<Orvik::CarSFX>(), car->GetComponentInChildren<Orvik::CarVFX>(),
                              car->GetComponent<Orvik::CarLighting>(), car->GetComponentInChildren<Orvik::DashboardInsideCar>()});
            if (i % 3 == 0) senses.back().lighting->TurnsEnable(Orvik::TurnsStates::Alarm);
            if (i % 2 == 0) senses.back().lighting->SwitchMainLights();
        }
        harness.StepSeconds(3.0);  // up to speed and sliding
        for (auto* p : Engine::FindObjectsOfType<Engine::ParticleSystem>()) particles.push_back(p);
    }

    // The senses' part of one frame.
    void Frame() {
        for (const Senses& s : senses) {
            s.sfx->Update();
            s.vfx->Update();
            s.lighting->Update();
            s.dashboard->Update();
        }
        for (Engine::ParticleSystem* p : particles) p->Update();
        Engine::AudioSystem::Update();
    }

    int LivingParticles() const {
        int n = 0;
        for (const Engine::ParticleSystem* p : particles) n += p->ParticleCount();
        return n;
    }

    Engine::Testing::Harness harness;
    std::vector<Senses> senses;
    std::vector<Engine::ParticleSystem*> particles;
};

void BM_TwentyCarsSensesFrame(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 60; ++i) scene.Frame();  // the particles reach their steady number
    for (auto _ : state) scene.Frame();
    state.counters["cars"] = kCars;
    state.counters["particles"] = scene.LivingParticles();
    state.counters["particle_systems"] = static_cast<double>(scene.particles.size());
}
BENCHMARK(BM_TwentyCarsSensesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
