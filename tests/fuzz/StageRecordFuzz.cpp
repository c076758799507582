// A stage's expanded record (assets/stages/<Stage>.json) as the stage loader reads it (parsed, then
// built into the stage's objects as it stands) and as the layout tool checks a record: a record
// that parses is written in its committed form, and that text must parse to a record that is
// written the same way and that the checks judge the same.

#include "engine/backend/null/HeadlessApp.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "game/stage/StageBuilder.h"
#include "game/stage/StageLayout.h"
#include "tests/fuzz/FuzzSupport.h"

#include <string>
#include <vector>

namespace {

using game::StageLayout;

std::vector<std::string> Faults(const game::StageRecord& record) {
    std::vector<std::string> faults;
    for (const game::StageLayoutFault& fault : StageLayout::ValidateRecord(record))
        faults.push_back(fault.ToString());
    return faults;
}

// The engine the stages are built in, kept for the whole process.
engine::HeadlessApp* App() {
    static engine::HeadlessApp* app = new engine::HeadlessApp();
    return app;
}

// Builds the stage as the loader does, then destroys it with the frame's destroy pass.
void Build(const game::StageRecord& record) {
    engine::GameObject* stage = game::StageBuilder::Build(record, nullptr);
    fuzz::Require(stage != nullptr, "a record built no stage");
    engine::Object::Destroy(stage);
    App()->Step(1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    App();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    game::StageRecord record;
    try {
        record = StageLayout::ParseRecord(fuzz::AsText(data, size), "fuzz");
    } catch (const game::StageLayoutError&) {
        return 0; // refused with its faults named
    }
    try {
        Build(record);
    } catch (const engine::Exception&) {
        return 0; // a named error ends the stage's instantiation, which logs it
    }
    const std::vector<std::string> faults = Faults(record);
    const std::string written = StageLayout::FormatRecord(record);
    game::StageRecord again;
    try {
        again = StageLayout::ParseRecord(written, "fuzz");
    } catch (const game::StageLayoutError& e) {
        fuzz::Fail(std::string("the written record does not parse: ") + e.what());
    }
    fuzz::Require(StageLayout::FormatRecord(again) == written,
                  "the record changed across a write and a read");
    fuzz::Require(Faults(again) == faults, "the written record is judged differently");
    return 0;
}
