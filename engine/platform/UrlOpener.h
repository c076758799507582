#pragma once
// Opening web pages and mail links in the system's handler. Only http, https and mailto
// URLs are opened, and never through a shell: the opener program gets the URL as one
// argument of an argument vector. Without a display (headless runs, CI) a URL is only
// logged. Any text put into a URL goes through PercentEncode first.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace engine::platform {

// Why a URL is refused; None when it may be opened.
enum class UrlRefusal { None, Empty, TooLong, Character, Scheme, Target };

// Checks a URL: at most MaxUrlLength bytes of the characters a URL may hold (no space,
// control character or non-ASCII byte; '%' only before two hex digits), a scheme of
// http or https (in any case) followed by "//" and a host, or mailto followed by a target.
UrlRefusal CheckUrl(std::string_view url);
inline constexpr std::size_t MaxUrlLength = 2048;

// Every byte but the unreserved ones (letters, digits, '-', '.', '_', '~') as %XX.
std::string PercentEncode(std::string_view text);

// The store page of an application, by its identifier.
std::string StorePageUrl(std::string_view applicationId);

// Starts programs from an argument vector. Tests replace it so that nothing is started.
class ProcessSpawner {
public:
    virtual ~ProcessSpawner() = default;
    // argv[0] is looked up in PATH; false when the program could not be started.
    virtual bool Spawn(const std::vector<std::string>& argv) = 0;
};

// posix_spawnp with the argument vector as given (no shell) and stdin from /dev/null.
// Finished children are reaped at the next spawn and at destruction.
class PosixProcessSpawner final : public ProcessSpawner {
public:
    PosixProcessSpawner() = default;
    PosixProcessSpawner(const PosixProcessSpawner&) = delete;
    PosixProcessSpawner& operator=(const PosixProcessSpawner&) = delete;
    ~PosixProcessSpawner() override;
    bool Spawn(const std::vector<std::string>& argv) override;

private:
    void Reap();
    std::vector<pid_t> _children;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the URL was handed to the system (or, headless, logged); false when it was
    // refused or could not be handed over.
    virtual bool Open(std::string_view url) = 0;
    bool OpenStorePage(std::string_view applicationId) { return Open(StorePageUrl(applicationId)); }
};

class LocalUrlOpener final : public UrlOpener {
public:
    static constexpr std::string_view OpenerProgram = "xdg-open";

    explicit LocalUrlOpener(
        std::unique_ptr<ProcessSpawner> spawner = std::make_unique<PosixProcessSpawner>());

    bool Open(std::string_view url) override;

    // Headless: none decides by the environment (no $DISPLAY and no $WAYLAND_DISPLAY).
    void SetHeadless(std::optional<bool> headless) { _headless = headless; }
    bool IsHeadless() const;
    static bool HasDisplay();

    // Accepted URLs in order (opened or, headless, logged), and the refused count.
    const std::vector<std::string>& Opened() const { return _opened; }
    int RefusedCount() const { return _refused; }

private:
    std::unique_ptr<ProcessSpawner> _spawner;
    std::optional<bool> _headless;
    std::vector<std::string> _opened;
    int _refused = 0;
};

} // namespace engine::platform
