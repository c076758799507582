// The save store's file as the game reads its progress: the store opened on it, the user data and
// the interrupted-stage store loaded from it as a play scene loads them, then saved and the file
// written. The written file, read back the same way and saved again, must give the same bytes:
// what one run saved, the next run loads and keeps.

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/serial/Json.h"
#include "engine/storage/MemoryFileSystem.h"
#include "framework/core/SaveStore.h"
#include "game/data/MasterManagerAccess.h"
#include "game/data/MasterQueries.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserData.h"
#include "game/stage/StageRecordShape.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/GameContent.h"
#include "tests/fuzz/StoreFileMutator.h"

#include <vector>

namespace {

using framework::SaveStore;

const std::filesystem::path kFile = "savedata.dat";

// Opens the store on the file; false when it did not verify (the store then starts from
// defaults, which the key-value store's own target covers).
bool Open(engine::MemoryFileSystem& fs) {
    SaveStore::ResetForTests();
    const int errors = engine::Debug::ErrorCount();
    SaveStore::InitWithFile(kFile, fs);
    return engine::Debug::ErrorCount() == errors;
}

// The shape of the stage the progress would play, as the start-up takes it; none when the progress
// names no shipped stage (the start-up then stops before the interruption is read).
std::optional<game::InterruptionStageShape> ShapeOfCurrentStage(game::UserData& data) {
    if (data.PlayModeData().Mode() != game::PlayMode::World) return std::nullopt;
    try {
        const game::WorldMasterRow& row = game::MasterQueries::GetWorldRow(
            game::MasterManagerAccess::Require().World(), data.StageProgressData().WorldId(),
            data.StageProgressData().StageNo());
        return game::InterruptionShapeOfStage(row.StageAddressName);
    } catch (const engine::Exception&) {
        return std::nullopt;
    }
}

// Loads the progress and the interrupted stage (on the stage the progress plays), saves both and
// writes the file; its bytes.
std::vector<std::byte> LoadAndSave(engine::MemoryFileSystem& fs) {
    {
        game::UserData data;
        data.Load();
        game::StageInterruptionStore& interruption = game::StageInterruptionStore::CreateInstance();
        const std::optional<game::InterruptionStageShape> stage = ShapeOfCurrentStage(data);
        interruption.Load(stage ? &*stage : nullptr);
        data.Save();
        interruption.Save();
        data.Dispose();
    }
    game::StageInterruptionStore::ResetInstanceForTests();
    fuzz::Require(SaveStore::Save(), "the progress that loaded does not save");
    return fs.GetFile(kFile).value_or(std::vector<std::byte>{});
}

// The first key whose entry differs between two store files, for the report.
std::string FirstDifference(const std::vector<std::byte>& a, const std::vector<std::byte>& b) {
    auto entries = [](const std::vector<std::byte>& file) {
        const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
        return file.size() < 16 ? engine::Json::object() : engine::ParseJson(text.substr(16));
    };
    const engine::Json x = entries(a), y = entries(b);
    for (const auto& [key, value] : x.items())
        if (!y.contains(key) || y.at(key) != value) return key;
    for (const auto& [key, value] : y.items())
        if (!x.contains(key)) return key;
    return "(the order of the entries)";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    fuzz::StartGameContent();
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    return fuzz::MutateStoreFile(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::MemoryFileSystem fs;
    fs.SetFile(kFile, fuzz::AsBytes(data, size));
    if (Open(fs)) {
        const std::vector<std::byte> saved = LoadAndSave(fs);
        fuzz::Require(Open(fs), "the file the progress saved does not verify");
        const std::vector<std::byte> again = LoadAndSave(fs);
        if (again != saved)
            fuzz::Fail("the saved progress, loaded and saved again, changed: " +
                       FirstDifference(saved, again));
    }
    SaveStore::ResetForTests();
    return 0;
}
