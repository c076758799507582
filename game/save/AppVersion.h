#pragma once
// A dotted build version of three numbers with a packed integer that orders like the
// version (major × 1,000,000 + minor × 1,000 + patch), for the forced-update check.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class AppVersion {
public:
    // The default text, zero numbers and a packed value of 0.
    AppVersion();
    // At least three parts split at '.', each a whole number 0..999 (further parts are
    // ignored); anything else gives the default version, so a malformed required version
    // never asks for an update.
    explicit AppVersion(std::string_view text);

    const std::string& Text() const { return _text; }
    int32_t Packed() const { return _packed; }
    int32_t Major() const { return _major; }
    int32_t Minor() const { return _minor; }
    int32_t Patch() const { return _patch; }

    bool Matches(int32_t major, int32_t minor) const { return _major == major && _minor == minor; }
    bool Matches(int32_t major, int32_t minor, int32_t patch) const {
        return Matches(major, minor) && _patch == patch;
    }
    std::string ToString() const;

    static std::string DefaultText();

private:
    std::string _text;
    int32_t _packed = 0;
    int32_t _major = 0;
    int32_t _minor = 0;
    int32_t _patch = 0;
};

} // namespace game
