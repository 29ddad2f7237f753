// Cost of one raise of a hub event with 1, 10 and 100 subscribed handlers, each a member function of
// a live object (the common case: a component subscribed in its enable step).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "korvanta/Core/EventManager.h"

namespace {

struct Listener : Engine::Object {
    long sum = 0;
    void OnCheckpoint(int index) { sum += index; }
};

void BM_HubRaise(benchmark::State& state) {
    const int handlers = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int i = 0; i < handlers; ++i) {
        listeners.push_back(std::make_unique<Listener>());
        Korvanta::EventManager::OnCheckpoint += Engine::Delegate<void(int)>(listeners.back().get(), &Listener::OnCheckpoint);
    }
    int index = 0;
    for (auto _ : state) {
        Korvanta::EventManager::Checkpoint(++index);
    }
    benchmark::DoNotOptimize(listeners.front()->sum);
    state.SetItemsProcessed(state.iterations() * handlers);
    Korvanta::EventManager::OnCheckpoint.Clear();
}
BENCHMARK(BM_HubRaise)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
