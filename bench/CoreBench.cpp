#include <benchmark/benchmark.h>

#include "Platform/Core/Core.h"

namespace {

// The cheapest useful behaviour: one counter bump per frame.
class Ticker : public Component {
public:
    void Update() override { ++ticks; }
    long ticks = 0;
};

// One frame of the loop with that many trivially updating components.
void BM_FrameTick(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) world.CreateGameObject("ticker").AddComponent<Ticker>();
    world.Step(1.0f / 60.0f);  // start them
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.counters["per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameTick)->Arg(1000)->Arg(10000);

}  // namespace
