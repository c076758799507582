#pragma once
// Facts about the system the game runs on, read through static integer fields of the
// system's classes (as the mobile bridge reads them). On this platform the fields are a
// table: the OS API level (34 by default) and the vibration effect's default amplitude.
// Tests change the table. Main thread only.

#include <optional>
#include <string_view>

namespace engine::platform {

class BuildInfo {
public:
    static constexpr std::string_view VersionClass = "BuildVersion";
    static constexpr std::string_view ApiLevelField = "ApiLevel";
    static constexpr std::string_view VibrationEffectClass = "VibrationEffect";
    static constexpr std::string_view DefaultAmplitudeField = "DefaultAmplitude";
    static constexpr int DefaultOsApiLevel = 34;
    // The level callers assume when the field cannot be read.
    static constexpr int UnknownOsApiLevel = 99;

    // The API level field, or UnknownOsApiLevel when it cannot be read.
    static int OsApiLevel();
    // A static integer field; none when the class or the field is not known.
    static std::optional<int> StaticIntField(std::string_view className, std::string_view field);
    // How many field reads were made (callers that cache a value test that they read once).
    static int FieldReads();

    // none makes the API level field unreadable.
    static void SetOsApiLevelForTests(std::optional<int> level);
    static void SetStaticIntFieldForTests(std::string_view className, std::string_view field,
                                          std::optional<int> value);
    static void ResetForTests();
};

} // namespace engine::platform
