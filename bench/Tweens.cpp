// The tween step that runs every frame: 1000 tweens playing at once.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Animation/TransformTweens.h"
#include "engine/Animation/Tweens.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"

namespace {

constexpr float Frame = 1.0f / 61.0f;  // seconds: the game's target frame rate

// 1000 floats, each tweened without end through a getter and setter (what UI fades and camera
// effects do).
void BM_ThousandValueTweensPerFrame(benchmark::State& state) {
    Engine::Testing::Harness harness;
    std::vector<float> values(1000, 0.0f);
    for (std::size_t i = 0; i < values.size(); ++i) {
        float* v = &values[i];
        Engine::Tweens::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f, 0.5f + 0.001f * i)
            ->SetEase(Engine::Ease::InOutQuad)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        Engine::Tweens::Update(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(values.size()));
}
BENCHMARK(BM_ThousandValueTweensPerFrame)->Unit(benchmark::kMicrosecond);

// 1000 scene objects, each moved without end by its own transform tween (track props, icons).
void BM_ThousandTransformTweensPerFrame(benchmark::State& state) {
    Engine::Testing::Harness harness;
    for (int i = 0; i < 1000; ++i) {
        Engine::Transform& t = *Engine::SceneObject::Create("Prop")->GetTransform();
        Engine::TransformTweens::LocalMove(t, {0, 2, 0}, 1.0f + 0.001f * i)->SetLoops(-1, Engine::LoopType::Yoyo);
    }
    for (auto _ : state) Engine::Tweens::Update(Frame, Frame);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandTransformTweensPerFrame)->Unit(benchmark::kMicrosecond);

// 250 looping sequences of four tweens each: 1000 tweens inside sequences.
void BM_ThousandTweensInSequencesPerFrame(benchmark::State& state) {
    Engine::Testing::Harness harness;
    std::vector<float> values(1000, 0.0f);
    for (std::size_t s = 0; s < 250; ++s) {
        auto sequence = Engine::Tweens::CreateSequence();
        for (std::size_t k = 0; k < 4; ++k) {
            float* v = &values[s * 4 + k];
            sequence->Append(Engine::Tweens::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f, 0.25f));
        }
        sequence->SetLoops(-1);
    }
    for (auto _ : state) {
        Engine::Tweens::Update(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandTweensInSequencesPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
