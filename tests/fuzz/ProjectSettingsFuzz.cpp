// The project settings asset as the start-up reads it (the data asset's parse of
// settings/project_settings.json): settings that load are written back with the serialiser, and
// the text read again must give the same settings, written the same way.

#include "engine/core/Errors.h"
#include "engine/serial/JsonSerializer.h"
#include "framework/core/ProjectSettings.h"
#include "tests/fuzz/FuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    framework::ProjectSettings settings;
    try {
        settings = engine::JsonSerializer::FromJson<framework::ProjectSettings>(fuzz::AsText(data, size));
    } catch (const engine::SerializationError&) {
        return 0; // refused: the start-up logs the failed load
    }
    const std::string saved = engine::JsonSerializer::ToJson(settings);
    framework::ProjectSettings again;
    try {
        again = engine::JsonSerializer::FromJson<framework::ProjectSettings>(saved);
    } catch (const engine::SerializationError& e) {
        fuzz::Fail(std::string("the written settings do not load: ") + e.what());
    }
    fuzz::Require(engine::JsonSerializer::ToJson(again) == saved,
                  "the settings changed across a write and a read");
    return 0;
}
