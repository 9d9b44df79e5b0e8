#include "Platform/Store/Store.h"
#include "SavedState/SavedState.h"
#include "tests/Support/TemporaryDirectory.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A store file in a fresh directory, removed again afterwards.
struct ScratchStore {
    TemporaryDirectory dir{"lanedash-store-bench"};  // first: it outlives the store
    Store store{dir / "store.db"};
};

// One int write through the saved state, as a pickup or a shop purchase makes it.
void BM_StoreWrite(benchmark::State& state) {
    ScratchStore scratch;
    SavedState saved(scratch.store);
    std::int32_t rings = 0;
    for (auto _ : state) saved.Set(SavedKeys::Rings, ++rings);
    benchmark::DoNotOptimize(saved.Get(SavedKeys::Rings));
}
BENCHMARK(BM_StoreWrite);

// The end-of-frame commit of range(0) changed keys to the file on disk.
void BM_StoreCommit(benchmark::State& state) {
    ScratchStore scratch;
    std::vector<std::string> keys;
    for (int i = 0; i < state.range(0); ++i) keys.push_back("Key" + std::to_string(i));
    std::int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const auto& key : keys) scratch.store.SetInt(key, frame);
        if (!scratch.store.Commit()) {
            state.SkipWithError("the commit failed");
            break;
        }
    }
}
BENCHMARK(BM_StoreCommit)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
