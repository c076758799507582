// The save store's file as the game opens it: a file that verifies loads, is saved again through
// the crash-safe write, and the saved file loads with every entry equal in key, type and bits.

#include "engine/core/Errors.h"
#include "engine/serial/Json.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryFileSystem.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/StoreFileMutator.h"

#include <bit>
#include <cmath>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kFile = "savedata.dat";

// The entries of a file the store wrote: key and type letter, in file order.
std::vector<std::pair<std::string, char>> EntriesOf(const std::vector<std::byte>& file) {
    const std::string_view payload(reinterpret_cast<const char*>(file.data()) + 16, file.size() - 16);
    const engine::Json root = engine::ParseJson(payload);
    std::vector<std::pair<std::string, char>> entries;
    for (const auto& [key, entry] : root.items())
        entries.emplace_back(key, entry.at("t").get<std::string>().at(0));
    return entries;
}

bool SameValue(const engine::KeyValueStore& a, const engine::KeyValueStore& b, const std::string& key,
               char type) {
    switch (type) {
    case 'i':
        return a.GetInt(key) == b.GetInt(key);
    case 'l':
        return a.GetInt64(key) == b.GetInt64(key);
    case 'f': {
        const float x = a.GetFloat(key), y = b.GetFloat(key);
        // NaN keeps no payload; every other float comes back bit for bit.
        return std::isnan(x) ? std::isnan(y) : std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y);
    }
    case 'b':
        return a.GetBool(key) == b.GetBool(key);
    case 's':
        return a.GetString(key) == b.GetString(key);
    default:
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    return fuzz::MutateStoreFile(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::MemoryFileSystem fs;
    fs.SetFile(kFile, fuzz::AsBytes(data, size));
    engine::KeyValueStore first(kFile, fs);
    if (!first.Load()) return 0; // refused: the store starts from defaults
    fuzz::Require(first.Save(), "a store that loaded does not save");
    const std::vector<std::byte> saved = fs.GetFile(kFile).value_or(std::vector<std::byte>{});
    fuzz::Require(saved == first.Encode(), "the saved file is not the store's encoding");

    engine::KeyValueStore second(kFile, fs);
    fuzz::Require(second.Load(), "the file a store saved does not load");
    fuzz::Require(second.Count() == first.Count(), "the saved file holds another number of entries");
    const auto entries = EntriesOf(saved);
    fuzz::Require(static_cast<int>(entries.size()) == first.Count(), "the saved file lists another count");
    for (const auto& [key, type] : entries)
        fuzz::Require(SameValue(first, second, key, type), "an entry changed across a save and a load");
    fuzz::Require(second.Encode() == saved, "the reloaded store encodes differently");
    return 0;
}
