// Costs of the preference store: a read from the cache, a Save of n changes
// (one transaction and, with synchronous=FULL, one fsync), and opening a file.
#include "engine/prefs/DurablePrefStore.h"
#include "engine/prefs/MemoryPrefStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// Owns a temp path made unique by name and process id, so two runs at once don't share files. It
// clears leftovers at both ends of its life but never creates the folder itself.
class BenchDir {
public:
    explicit BenchDir(const char* name)
        : path_(std::filesystem::temp_directory_path() /
                ("th-prefs-bench-" + std::string(name) + "-" + std::to_string(getpid()))) {
        std::error_code ec;
        // The error_code overload reports failure without throwing, and the result is ignored.
        std::filesystem::remove_all(path_, ec);
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void BM_PrefsGetInt(benchmark::State& state) {
    engine::MemoryPrefStore store;
    for (int i = 0; i < 1000; ++i) store.SetInt("LevelStars" + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("LevelStars500"));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsSaveChanges(benchmark::State& state) {
    // Declared before the store, so it is destroyed after it and the files go last.
    BenchDir dir("save");
    auto store = engine::OpenDurablePrefStore(dir.path());
    if (!store->IsDurable()) {
        state.SkipWithError("no durable store");
        return;
    }
    const int changes = static_cast<int>(state.range(0));
    int32_t counter = 0;
    for (auto _ : state) {
        // The counter runs on across iterations, so a key never gets the same value twice: with
        // 100 changes, key0 gets 1, then 101.
        for (int i = 0; i < changes; ++i) store->SetInt("key" + std::to_string(i), ++counter);
        if (!store->Save()) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * changes);
}
BENCHMARK(BM_PrefsSaveChanges)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_PrefsOpen(benchmark::State& state) {
    BenchDir dir("open");
    {
        // The inner scope destroys this filling store before the timed opens begin.
        auto store = engine::OpenDurablePrefStore(dir.path());
        for (int i = 0; i < 500; ++i) store->SetString("key" + std::to_string(i), std::string(32, 'x'));
    }
    // The returned temporary dies within the statement, so each iteration times closing as well as
    // opening.
    for (auto _ : state) benchmark::DoNotOptimize(engine::OpenDurablePrefStore(dir.path()));
}
BENCHMARK(BM_PrefsOpen)->Unit(benchmark::kMicrosecond);

} // namespace
