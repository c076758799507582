/*
 * Answers reads of static integer fields from one process-wide table keyed by class and field
 * name. Lookups, test overrides and the reset all work on that same table, so an override stays in
 * force until it is replaced or ResetForTests runs.
 */
#include "engine/platform/BuildInfo.h"

#include "engine/platform/Vibrator.h"

#include <map>
#include <string>
#include <utility>

namespace engine::platform {
namespace {

using FieldKey = std::pair<std::string, std::string>;

struct Fields {
    std::map<FieldKey, int, std::less<>> values;
    int reads = 0;

    Fields() { Reset(); }
    void Reset() {
        values.clear();
        values[{std::string(BuildInfo::VersionClass), std::string(BuildInfo::ApiLevelField)}] =
            BuildInfo::DefaultOsApiLevel;
        values[{std::string(BuildInfo::VibrationEffectClass),
                std::string(BuildInfo::DefaultAmplitudeField)}] = DefaultAmplitude;
        reads = 0;
    }
};

// Built on first use, so the defaults are in place before any lookup, even one made during static
// initialisation.
Fields& State() {
    static Fields fields;
    return fields;
}

} // namespace

int BuildInfo::OsApiLevel() {
    return StaticIntField(VersionClass, ApiLevelField).value_or(UnknownOsApiLevel);
}

std::optional<int> BuildInfo::StaticIntField(std::string_view className, std::string_view field) {
    auto& s = State();
    // Counted before the lookup, so a read of an unknown field counts too, as does each OsApiLevel
    // call.
    ++s.reads;
    auto it = s.values.find(FieldKey(className, field));
    if (it == s.values.end()) return std::nullopt;
    return it->second;
}

int BuildInfo::FieldReads() {
    return State().reads;
}

void BuildInfo::SetOsApiLevelForTests(std::optional<int> level) {
    SetStaticIntFieldForTests(VersionClass, ApiLevelField, level);
}

void BuildInfo::SetStaticIntFieldForTests(std::string_view className, std::string_view field,
                                          std::optional<int> value) {
    FieldKey key(className, field);
    // An empty value removes the entry, which makes the field unreadable; 0 is stored as an
    // ordinary value.
    if (value) {
        State().values[key] = *value;
    } else {
        State().values.erase(key);
    }
}

void BuildInfo::ResetForTests() {
    State().Reset();
}

} // namespace engine::platform
