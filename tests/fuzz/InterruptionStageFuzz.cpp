// The interrupted-stage record, the text the save store keeps under the stage-record key, as the
// stage set-up reads it: with the interrupted flag set, the store loads it; a record it accepts is
// saved back, and the saved text, loaded and saved again, must be the same text.

#include "engine/storage/MemoryFileSystem.h"
#include "framework/core/SaveStore.h"
#include "game/save/StageInterruptionStore.h"
#include "tests/fuzz/FuzzSupport.h"

#include <string>

namespace {

using framework::SaveStore;
using game::StageInterruptionStore;

// Loads the stored records as a stage set-up does; the saved stage record, or none when the
// store refused the stored one.
std::optional<std::string> LoadAndSave() {
    StageInterruptionStore& store = StageInterruptionStore::CreateInstance();
    store.Load();
    if (!store.IsInterrupted()) return std::nullopt;
    store.Save();
    return SaveStore::GetString(StageInterruptionStore::StageRecordKey());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    // A first run: the store has no file, and only memory is used.
    static engine::MemoryFileSystem fs;
    SaveStore::InitWithFile("savedata.dat", fs);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    SaveStore::SetBool(StageInterruptionStore::FlagKey(), true);
    SaveStore::SetString(StageInterruptionStore::StageRecordKey(), std::string(fuzz::AsText(data, size)));
    SaveStore::SetString(StageInterruptionStore::PlayerRecordKey(), std::string());
    const std::optional<std::string> saved = LoadAndSave();
    if (saved) {
        fuzz::Require(!saved->empty(), "an accepted record saves as no text");
        const std::optional<std::string> again = LoadAndSave();
        fuzz::Require(again.has_value(), "the saved record is refused");
        fuzz::Require(*again == *saved, "the saved record, loaded and saved again, changed");
    }
    StageInterruptionStore::ResetInstanceForTests();
    return 0;
}
