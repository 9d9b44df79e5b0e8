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
    state.counters["per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameTick)->Arg(1000)->Arg(10000);

// Classes for the searches: a scene's objects carry a few of these each.
class Body : public Component {};
class Pickup : public Component {};
class Spinner : public Pickup {};
class Marker : public Component {};

// An object with a handful of components asked for the last one and for a base class.
void BM_GetComponent(benchmark::State& state) {
    World world;
    GameObject& object = world.CreateGameObject("pickup");
    object.AddComponent<Body>();
    object.AddComponent<Marker>();
    object.AddComponent<Ticker>();
    object.AddComponent<Spinner>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(object.GetComponent<Spinner>());
        benchmark::DoNotOptimize(object.GetComponent<Pickup>());
    }
}
BENCHMARK(BM_GetComponent);

// A search over a scene of that many objects, one in ten a pickup, as a bot looking for rings does.
void BM_FindObjectsOfType(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& object = world.CreateGameObject("piece");
        object.AddComponent<Body>();
        object.AddComponent<Marker>();
        if (i % 10 == 0) object.AddComponent<Spinner>();
    }
    world.Step(1.0f / 60.0f);
    for (auto _ : state) benchmark::DoNotOptimize(world.FindObjectsOfType<Spinner>());
}
BENCHMARK(BM_FindObjectsOfType)->Arg(300);

}  // namespace
