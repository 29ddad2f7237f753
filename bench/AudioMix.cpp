// Mixing 32 playing sources (the engine tone at different pitches and places, 3D) through the
// OpenAL loopback device: one 1024-frame block of 48 kHz stereo, about 21 ms of sound.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/Audio/GeneratedClips.h"
#include "engine/Audio/AudioListener.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Transform.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/Scenes/SceneManager.h"

namespace {

constexpr int Sources = 32;
constexpr int BlockFrames = 1024;

// A fresh engine with a listener and the 32 engine sounds playing; false when there is no loopback.
bool SetUpSources(benchmark::State& state) {
    Engine::ResetEngine();
    Engine::SceneManager::CreateScene("Bench");
    if (!Engine::AudioSystem::UseLoopback(48000)) {
        state.SkipWithError("no OpenAL loopback device");
        return false;
    }
    Engine::SceneObject::Create("Ears")->AddComponent<Engine::AudioListener>();
    for (int i = 0; i < Sources; ++i) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Car");
        o->GetTransform()->SetPosition({static_cast<float>(i % 8) * 4.0f - 14.0f, 0, static_cast<float>(i / 8) * 6.0f + 2.0f});
        auto* s = o->AddComponent<Engine::AudioSource>();
        s->clip = Content::GeneratedClips::EngineTone();
        s->loop = true;
        s->spatialBlend = 1.0f;
        s->pitch = 0.5f + 0.05f * static_cast<float>(i);
        s->Play();
    }
    Engine::AudioSystem::Update();
    return true;
}

void Mix32Sources(benchmark::State& state) {
    if (!SetUpSources(state)) return;
    std::vector<float> block(BlockFrames * 2);
    for (auto _ : state) {
        Engine::AudioSystem::RenderLoopback(block.data(), BlockFrames);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * BlockFrames);
    Engine::ResetEngine();
}
BENCHMARK(Mix32Sources)->Unit(benchmark::kMicrosecond);

// The per-frame audio update for the same 32 sources (placement and loudness pushed to OpenAL).
void Update32Sources(benchmark::State& state) {
    if (!SetUpSources(state)) return;
    for (auto _ : state) Engine::AudioSystem::Update();
    Engine::ResetEngine();
}
BENCHMARK(Update32Sources)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
