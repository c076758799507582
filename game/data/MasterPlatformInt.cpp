/*
 * Reads the platform's API level through BuildInfo and keeps it in a function-local static, so
 * later calls return the stored number.
 */
#include "game/data/MasterValueUtil.h"

#include "engine/core/Debug.h"
#include "engine/platform/BuildInfo.h"
#include "game/base/HiddenText.h"

namespace game {
namespace {
int32_t& Cache() {
    static int32_t cache = -1; // -1 until the first read
    return cache;
}
} // namespace

void MasterValueUtil::GetPlatformInt(int32_t& value) {
    int32_t& cache = Cache();
    // Any value of zero or more counts as already read; only a negative one leads to a new read.
    if (cache >= 0) {
        value = cache;
        return;
    }
    using engine::platform::BuildInfo;
    const auto read = BuildInfo::StaticIntField(BuildInfo::VersionClass, BuildInfo::ApiLevelField);
    if (read.has_value()) {
        cache = *read;
    } else {
        static constexpr auto kUnreadable =
            Hide("GetPlatformInt: the platform's API level field cannot be read");
        engine::Debug::LogError(kUnreadable.Reveal());
        // The fallback is stored like a real reading, so value is assigned on this path too.
        cache = BuildInfo::UnknownOsApiLevel;
    }
    value = cache;
}

void MasterValueUtil::ResetPlatformIntForTests() {
    Cache() = -1;
}

} // namespace game
