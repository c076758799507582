#pragma once
// Asset addresses are keys, never paths. The same rules guard the file paths that data
// assets are registered with, so that no address or registration can reach outside the
// assets root.

#include <string>
#include <string_view>

namespace engine {

// True when key is a non-empty relative key of '/'-separated segments: no leading '/',
// no drive prefix, no backslash, no control character, no empty, "." or ".." segment.
// Otherwise false, with the reason in *reason.
bool IsValidAssetKey(std::string_view key, std::string* reason = nullptr);

} // namespace engine
