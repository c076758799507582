/*
 * Checks a key in two passes, first over its characters and then over its '/'-separated segments,
 * and stops at the first broken rule. It only inspects the text: nothing is normalised and the
 * file system is not consulted.
 */
#include "engine/assets/AssetKey.h"

namespace engine {
namespace {

bool Reject(std::string* reason, const char* why) {
    if (reason != nullptr) *reason = why;
    return false;
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

bool IsValidAssetKey(std::string_view key, std::string* reason) {
    if (key.empty()) return Reject(reason, "it is empty");
    if (key.front() == '/') return Reject(reason, "it is an absolute path");
    // "C:..." is absolute (or drive-relative) on some systems; never a key.
    if (key.size() >= 2 && IsAsciiLetter(key[0]) && key[1] == ':') return Reject(reason, "it names a drive");
    for (char c : key) {
        if (c == '\\') return Reject(reason, "it contains a backslash");
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters without the cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return Reject(reason, "it contains a control character");
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = key.find('/', start);
        const std::string_view segment = key.substr(start, end == std::string_view::npos ? end : end - start);
        // Catches a trailing slash as well: for "a/" the second round starts at the end of the key
        // and gets an empty segment.
        if (segment.empty()) return Reject(reason, "it has an empty segment");
        if (segment == "..") return Reject(reason, "it has a '..' segment");
        if (segment == ".") return Reject(reason, "it has a '.' segment");
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

} // namespace engine
