// One engine frame with many components: the per-frame and per-step dispatch cost.
#include <benchmark/benchmark.h>

#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Testing/Harness.h"

namespace {

class Ticking : public Engine::Component {
public:
    void Update() override { _frames += 1; }
    void FixedUpdate() override { _steps += 1; }
    long long Total() const { return _frames + _steps; }

private:
    long long _frames = 0;
    long long _steps = 0;
};

class Idle : public Engine::Component {};

template <class C>
void RunFrames(benchmark::State& state) {
    Engine::Testing::Harness harness;
    harness.SetFrameDelta(0.02);  // exactly one fixed step per frame
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) Engine::SceneObject::Create("C")->AddComponent<C>();
    harness.Step();  // Start runs, and idle components leave the dispatch lists
    for (auto _ : state) Engine::FrameLoop::RunFrame();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["components"] = count;
}

// 10,000 components, each taking Update and FixedUpdate: one frame (one fixed step included).
void BM_FrameWithTickingComponents(benchmark::State& state) { RunFrames<Ticking>(state); }
BENCHMARK(BM_FrameWithTickingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same number of components overriding no per-frame callback: should cost next to nothing.
void BM_FrameWithIdleComponents(benchmark::State& state) { RunFrames<Idle>(state); }
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
