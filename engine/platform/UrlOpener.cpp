/*
 * Checks a URL against a short list of schemes and passes it to the desktop's opener program, or
 * only logs it when there is no display. Open runs CheckUrl before anything else, so headless runs
 * refuse the same URLs as real ones. PosixProcessSpawner starts the program without waiting for it
 * and keeps its process id until a later Reap collects it. A true result thus means that the
 * opener was started, not that a page was shown.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::platform {
namespace {

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHex(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsUnreserved(char c) {
    return IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
// The characters a URL may hold as they are (unreserved, reserved and '%').
bool IsUrlCharacter(char c) {
    // strchr finds the terminator too: a NUL byte must not pass as one of the set.
    return IsUnreserved(c) || (c != '\0' && std::strchr(":/?#[]@!$&'()*+,;=%", c) != nullptr);
}

std::string_view RefusalText(UrlRefusal r) {
    switch (r) {
    case UrlRefusal::None:
        return "none";
    case UrlRefusal::Empty:
        return "it is empty";
    case UrlRefusal::TooLong:
        return "it is too long";
    case UrlRefusal::Character:
        return "it holds a character a URL may not hold";
    case UrlRefusal::Scheme:
        return "only http, https and mailto URLs are opened";
    case UrlRefusal::Target:
        return "it names no host or recipient";
    }
    return "unknown";
}

} // namespace

UrlRefusal CheckUrl(std::string_view url) {
    if (url.empty()) return UrlRefusal::Empty;
    if (url.size() > MaxUrlLength) return UrlRefusal::TooLong;
    for (std::size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        if (!IsUrlCharacter(c)) return UrlRefusal::Character;
        // Both digits must lie inside the text: in "a%4" the '%' is at index 1 and 1 + 2 reaches
        // the size 3, so it is refused before url[i + 2] is read.
        if (c == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2]))) {
            return UrlRefusal::Character;
        }
    }
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return UrlRefusal::Scheme;
    const std::string scheme = ToLowerAscii(url.substr(0, colon));
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (!StartsWith(rest, "//")) return UrlRefusal::Target;
        // The authority ends at the first '/', '?' or '#'. In "//host/path" that is index 6,
        // giving 4 characters from index 2. With none of them, npos - 2 is still larger than the
        // text and substr stops at its end.
        const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        // Text up to the last '@' is user information, so "user@" alone names no host, and
        // "user@host:80" leaves "host:80". A leading ':' means a port without a host.
        const std::size_t at = authority.rfind('@');
        const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
        if (host.empty() || host[0] == ':') return UrlRefusal::Target;
        return UrlRefusal::None;
    }
    if (scheme == "mailto") return rest.empty() ? UrlRefusal::Target : UrlRefusal::None;
    return UrlRefusal::Scheme;
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (IsUnreserved(c)) {
            out.push_back(c);
        } else {
            // char may be signed, so a byte above 0x7F could give a negative index into kHex. As
            // unsigned, 0xC3 becomes "%C3".
            const auto b = static_cast<unsigned char>(c);
            out.push_back('%');
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 0x0f]);
        }
    }
    return out;
}

std::string StorePageUrl(std::string_view applicationId) {
    // Encoding keeps the identifier inside its parameter: "a&b" becomes "a%26b" and can't begin a
    // second one.
    return "https://store.slime-cleaner.dev/app?id=" + PercentEncode(applicationId);
}

PosixProcessSpawner::~PosixProcessSpawner() {
    Reap();
}

void PosixProcessSpawner::Reap() {
    // WNOHANG keeps this from blocking: a child still running yields 0 and stays in the list.
    // ECHILD means there is no such child left to wait for, so its id is dropped as well.
    std::erase_if(_children, [](pid_t pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

bool PosixProcessSpawner::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) throw ArgumentError("Spawn needs a program");
    Reap();
    // The pointers borrow the strings of argv, which outlive the call. posix_spawnp takes
    // non-const pointers but doesn't change the text, and it needs the closing null to find the
    // end.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), ::environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so the message is made from rc and not from
    // errno.
    if (rc != 0) {
        Debug::LogWarning("Cannot start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    _children.push_back(pid);
    return true;
}

LocalUrlOpener::LocalUrlOpener(std::unique_ptr<ProcessSpawner> spawner) : _spawner(std::move(spawner)) {
    if (!_spawner) throw ArgumentError("LocalUrlOpener: the spawner is null");
}

bool LocalUrlOpener::HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        if (v != nullptr && *v != '\0') return true;
    }
    return false;
}

bool LocalUrlOpener::IsHeadless() const {
    // Tests whether a choice was set, not its value, so an explicit false wins even without a
    // display.
    return _headless ? *_headless : !HasDisplay();
}

bool LocalUrlOpener::Open(std::string_view url) {
    const UrlRefusal refusal = CheckUrl(url);
    if (refusal != UrlRefusal::None) {
        ++_refused;
        // The URL itself is not logged: it may hold control characters.
        Debug::LogWarning("Open URL refused: " + std::string(RefusalText(refusal)));
        return false;
    }
    if (IsHeadless()) {
        Debug::Log("Open URL (no display, logged only): " + std::string(url));
        _opened.emplace_back(url);
        return true;
    }
    Debug::Log("Open URL: " + std::string(url));
    // A failed start is neither recorded as opened nor counted as refused.
    if (!_spawner->Spawn({std::string(OpenerProgram), std::string(url)})) return false;
    _opened.emplace_back(url);
    return true;
}

} // namespace engine::platform
