// Cost of the tween pass against the bare work it wraps: the same number of values blended with
// the same ease and written through the same kind of setter, in a plain loop.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace {

void BareBlend(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(count);
    std::vector<std::function<void(float)>> setters;
    for (int i = 0; i < count; ++i) setters.push_back([&values, i](float v) { values[i] = v; });
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60 / 1000;  // never reaches the end, like the tweens below
        for (int i = 0; i < count; ++i) setters[i](0 + (10.0f - 0) * wf::Evaluate(wf::Ease::OutQuad, t));
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void TweenPass(benchmark::State& state) {
    wf::Log::SetEnabled(false);
    wf::Engine engine;
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(count);
    for (int i = 0; i < count; ++i)
        wf::Tweens::To([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 10.0f,
                       1000);
    for (auto _ : state) {
        engine.tweens().AfterRoutines();
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BareBlend)->Arg(1000)->Arg(10000);
BENCHMARK(TweenPass)->Arg(1000)->Arg(10000);
BENCHMARK_MAIN();
