/*
 * Times curve evaluation for several key counts, with and without weighted tangents, and the
 * Base64 decoding of 28 bytes. Inputs are built before the timed loops, so their cost stays out of
 * the figures.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Core/AnimationCurve.h"
#include "engine/Core/Base64.h"

namespace {

Engine::AnimationCurve MakeCurve(int keyCount, bool weighted) {
    std::vector<Engine::Keyframe> keys;
    for (int i = 0; i < keyCount; ++i) {
        // Keys sit one time unit apart; the values (0, 4, 8, 1, ...) vary but are the same in each
        // run.
        Engine::Keyframe k(static_cast<float>(i), static_cast<float>((i * 37) % 11), 0.5f, -0.25f);
        if (weighted) {
            k.weightedMode = Engine::WeightedMode::Both;
            k.inWeight = 0.2f;
            k.outWeight = 0.6f;
        }
        keys.push_back(k);
    }
    Engine::AnimationCurve c(keys);
    c.SetPostWrapMode(Engine::WrapMode::Loop);
    return c;
}

// A typical torque or steering curve: a handful of keys, evaluated every physics step per vehicle.
void BM_CurveEvaluate(benchmark::State& state) {
    Engine::AnimationCurve c = MakeCurve(static_cast<int>(state.range(0)), state.range(1) != 0);
    float t = 0.0f;
    float step = 0.37f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.Evaluate(t));
        t += step;
        // Four keys span 0 to 3 but t runs up to 6, so the looping past the last key is timed too.
        if (t > state.range(0) * 1.5f) t -= state.range(0) * 1.5f;
    }
}
// Arguments: key count, then weighted (0/1).
BENCHMARK(BM_CurveEvaluate)->Args({4, 0})->Args({4, 1})->Args({64, 0})->Args({1024, 0})->Args({1024, 1});

void BM_Base64DecodeKeyframe(benchmark::State& state) {
    std::uint8_t bytes[28] = {1, 2, 3};
    std::string text = Engine::Base64::Encode(bytes, sizeof bytes);
    std::uint8_t out[28];
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Base64::DecodeExactly(text, out));
}
BENCHMARK(BM_Base64DecodeKeyframe);

}  // namespace

BENCHMARK_MAIN();
