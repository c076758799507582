// The interrupted-stage record, the text the save store keeps under the stage-record key, as the
// stage start-up reads it: with the interrupted flag set, the store loads it against the shape of
// the stage it would resume on (each stage the seeds were saved on); a record it accepts is saved
// back, and the saved text, loaded and saved again, must be the same text and be accepted again.

#include "engine/storage/MemoryFileSystem.h"
#include "framework/core/SaveStore.h"
#include "game/save/StageInterruptionStore.h"
#include "game/stage/StageRecordShape.h"
#include "tests/fuzz/FuzzSupport.h"

#include <string>
#include <vector>

namespace {

using framework::SaveStore;
using game::StageInterruptionStore;

// The shipped stages the seeds' records were saved on.
const std::vector<game::InterruptionStageShape>& Stages() {
    static const std::vector<game::InterruptionStageShape> stages = [] {
        std::vector<game::InterruptionStageShape> out;
        for (const char* name : {"Stage_1_1", "Stage_2_1"}) {
            std::optional<game::InterruptionStageShape> shape = game::InterruptionShapeOfStage(name);
            fuzz::Require(shape.has_value(), std::string("no shape of ") + name);
            out.push_back(std::move(*shape));
        }
        return out;
    }();
    return stages;
}

// Stores text as the record of an interrupted stage.
void Store(const std::string& text) {
    SaveStore::SetBool(StageInterruptionStore::FlagKey(), true);
    SaveStore::SetString(StageInterruptionStore::StageRecordKey(), text);
    SaveStore::SetString(StageInterruptionStore::PlayerRecordKey(), std::string());
}

// Loads the stored records as the start-up does on stage; the saved stage record, or none when
// the store refused the stored one.
std::optional<std::string> LoadAndSave(const game::InterruptionStageShape& stage) {
    StageInterruptionStore& store = StageInterruptionStore::CreateInstance();
    store.Load(&stage);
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
    Stages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(fuzz::AsText(data, size));
    for (const game::InterruptionStageShape& stage : Stages()) {
        Store(text);
        const std::optional<std::string> saved = LoadAndSave(stage);
        if (!saved) continue;
        fuzz::Require(!saved->empty(), "an accepted record saves as no text");
        const std::optional<std::string> again = LoadAndSave(stage);
        fuzz::Require(again.has_value(), "the saved record is refused on the stage that accepted it");
        fuzz::Require(*again == *saved, "the saved record, loaded and saved again, changed");
    }
    StageInterruptionStore::ResetInstanceForTests();
    return 0;
}
