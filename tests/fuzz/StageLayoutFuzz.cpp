// A hand-written stage layout (assets/stages/layouts/<Stage>.json) as the layout tool reads it: a
// layout that parses and expands gives a record, written in its committed form; that text must
// parse to a record that passes the record checks and is written the same way. The layout itself,
// written back with the serialiser and read again, must expand to the same record.

#include "engine/serial/JsonSerializer.h"
#include "game/stage/StageLayout.h"
#include "tests/fuzz/FuzzSupport.h"

#include <string>

namespace {

using game::StageLayout;

// The committed text of the layout's record; none when the layout is refused.
std::optional<std::string> Expanded(const game::StageLayoutSource& source) {
    try {
        return StageLayout::FormatRecord(StageLayout::Expand(source));
    } catch (const game::StageLayoutError&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    game::StageLayoutSource source;
    try {
        source = StageLayout::ParseSource(fuzz::AsText(data, size), "fuzz");
    } catch (const game::StageLayoutError&) {
        return 0; // refused with its faults named
    }
    const std::optional<std::string> written = Expanded(source);
    if (!written) return 0;
    game::StageRecord record;
    try {
        record = StageLayout::ParseRecord(*written, "fuzz");
    } catch (const game::StageLayoutError& e) {
        fuzz::Fail(std::string("the expanded record does not parse: ") + e.what());
    }
    fuzz::Require(StageLayout::ValidateRecord(record).empty(),
                  "the expanded record, written and read, has faults");
    fuzz::Require(StageLayout::FormatRecord(record) == *written,
                  "the expanded record changed across a write and a read");

    game::StageLayoutSource reread;
    try {
        reread = StageLayout::ParseSource(engine::JsonSerializer::ToJson(source), "fuzz");
    } catch (const game::StageLayoutError& e) {
        fuzz::Fail(std::string("the written layout does not parse: ") + e.what());
    }
    fuzz::Require(Expanded(reread) == written, "the written layout expands differently");
    return 0;
}
