// SaveStore::Save with 200 keys of mixed types, fsyncs included, in a temporary folder,
// against plain stdio writes of the same bytes (without and with fsync). Wall-clock time:
// the fsyncs wait off the CPU. The play-time tick: what a save costs the calling (frame)
// thread, synchronous or handed to the writer thread, as median and p99 of single calls made
// once per simulated second's worth of frames apart.
//
//   build/release/bench/bench_SaveStoreBench

#include "engine/storage/KeyValueStore.h"
#include "framework/core/SaveStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Keys = 200;

// A temporary folder, removed at the end (the benchmarks do not link the test helpers).
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "slime-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// 200 keys, 40 of each type, with game-like key texts and string lengths.
template <class Store> void Fill(Store&& set, int iteration) {
    for (int i = 0; i < Keys; ++i) {
        const std::string key = "UserData.Section" + std::to_string(i / 10) + ".Value" + std::to_string(i);
        switch (i % 5) {
        case 0:
            set.Int(key, iteration * 31 + i);
            break;
        case 1:
            set.Float(key, static_cast<float>(i) * 0.1F + static_cast<float>(iteration));
            break;
        case 2:
            set.Bool(key, (i + iteration) % 2 == 0);
            break;
        case 3:
            set.String(key, "1,2,3,5,8,13,21,34," + std::to_string(iteration));
            break;
        case 4:
            set.Int64(key, int64_t{1} << 40 | i);
            break;
        }
    }
}

struct FacadeSetter {
    void Int(const std::string& k, int32_t v) { framework::SaveStore::SetInt(k, v); }
    void Float(const std::string& k, float v) { framework::SaveStore::SetFloat(k, v); }
    void Bool(const std::string& k, bool v) { framework::SaveStore::SetBool(k, v); }
    void String(const std::string& k, std::string v) { framework::SaveStore::SetString(k, std::move(v)); }
    void Int64(const std::string& k, int64_t v) { framework::SaveStore::SetInt64(k, v); }
};

struct StoreSetter {
    engine::KeyValueStore& store;
    void Int(const std::string& k, int32_t v) { store.SetInt(k, v); }
    void Float(const std::string& k, float v) { store.SetFloat(k, v); }
    void Bool(const std::string& k, bool v) { store.SetBool(k, v); }
    void String(const std::string& k, std::string v) { store.SetString(k, std::move(v)); }
    void Int64(const std::string& k, int64_t v) { store.SetInt64(k, v); }
};

// The bytes SaveStore writes for the 200 keys.
std::vector<char> SavedBytes() {
    BenchDir dir;
    engine::KeyValueStore store(dir.Path() / "savedata.dat");
    Fill(StoreSetter{store}, 0);
    const auto bytes = store.Encode();
    const auto* p = reinterpret_cast<const char*>(bytes.data());
    return {p, p + bytes.size()};
}

void BM_SaveStoreSave(benchmark::State& state) {
    BenchDir dir;
    framework::SaveStore::ResetForTests();
    framework::SaveStore::InitWithFile(dir.Path() / "savedata.dat");
    Fill(FacadeSetter{}, 0);
    if (!framework::SaveStore::Save()) state.SkipWithError("Save failed");
    int iteration = 0;
    for (auto _ : state) {
        framework::SaveStore::SetInt("UserData.Section0.Value0", ++iteration); // something changed since
        if (!framework::SaveStore::Save()) state.SkipWithError("Save failed");
    }
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(dir.Path() / "savedata.dat"));
    framework::SaveStore::ResetForTests();
}
BENCHMARK(BM_SaveStoreSave)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The CPU part of a save: building the bytes for the 200 keys, no file access.
void BM_SaveStoreEncodeOnly(benchmark::State& state) {
    engine::KeyValueStore store("unused.dat");
    Fill(StoreSetter{store}, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Encode());
}
BENCHMARK(BM_SaveStoreEncodeOnly)->Unit(benchmark::kMicrosecond);

void PlainWrite(benchmark::State& state, bool sync) {
    BenchDir dir;
    const std::vector<char> bytes = SavedBytes();
    const std::string path = (dir.Path() / "plain.dat").string();
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
            state.SkipWithError("write failed");
        }
        if (sync && (std::fflush(f) != 0 || ::fsync(::fileno(f)) != 0)) state.SkipWithError("fsync failed");
        if (f != nullptr) std::fclose(f);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

// Baselines: the same bytes through fopen/fwrite/fclose, in place (not crash-safe).
void BM_SaveBaselineFwrite(benchmark::State& state) {
    PlainWrite(state, false);
}
void BM_SaveBaselineFwriteFsync(benchmark::State& state) {
    PlainWrite(state, true);
}
BENCHMARK(BM_SaveBaselineFwrite)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveBaselineFwriteFsync)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Median and p99 of each call's time on the calling thread, with a short pause between calls
// (a save tick comes once a second; the writer has usually finished by the next).
template <class Call> void TickCosts(benchmark::State& state, Call call) {
    BenchDir dir;
    framework::SaveStore::ResetForTests();
    framework::SaveStore::InitWithFile(dir.Path() / "savedata.dat");
    Fill(FacadeSetter{}, 0);
    framework::SaveStore::Save();
    std::vector<double> micros;
    int iteration = 0;
    for (auto _ : state) {
        framework::SaveStore::SetInt("UserData.Section0.Value0", ++iteration);
        const auto start = std::chrono::steady_clock::now();
        call();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    framework::SaveStore::Flush();
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
    framework::SaveStore::ResetForTests();
}

void BM_SaveTickSynchronous(benchmark::State& state) {
    TickCosts(state, [] { framework::SaveStore::Save(); });
}
void BM_SaveTickInBackground(benchmark::State& state) {
    TickCosts(state, [] { framework::SaveStore::SaveInBackground(); });
}
BENCHMARK(BM_SaveTickSynchronous)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveTickInBackground)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

} // namespace
