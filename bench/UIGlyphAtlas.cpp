// What text costs at start-up: reading DejaVu Sans, and rasterising the strikes a screen shows.

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

#include "engine/Text/Font.h"
#include "engine/Text/GlyphAtlas.h"

namespace {

// Rasterises `strikes` (pixel sizes) of the default font into a fresh atlas each iteration.
void PrepareStrikes(benchmark::State& state, std::initializer_list<int> strikes) {
    std::string error;
    const auto font = Engine::Font::Load(Engine::Font::DefaultPath, error);
    if (!font) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        Engine::GlyphAtlas atlas(font);
        for (int strike : strikes) atlas.Prepare(strike);
        benchmark::DoNotOptimize(atlas.GlyphCount());
    }
}

// The strikes of one screen at 1920x1080: body text, buttons, titles and big counters
// (the printable ASCII of each).
void BM_GlyphAtlasStartUp(benchmark::State& state) { PrepareStrikes(state, {24, 36, 48, 64, 96}); }
BENCHMARK(BM_GlyphAtlasStartUp)->Unit(benchmark::kMillisecond);

// The same screen at 4K: every strike twice the size.
void BM_GlyphAtlasStartUp4K(benchmark::State& state) { PrepareStrikes(state, {48, 72, 96, 128, 192}); }
BENCHMARK(BM_GlyphAtlasStartUp4K)->Unit(benchmark::kMillisecond);

void BM_FontLoad(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(Engine::Font::Load(Engine::Font::DefaultPath, error));
    }
}
BENCHMARK(BM_FontLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
