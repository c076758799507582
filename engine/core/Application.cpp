/*
 * Keeps the process-wide application settings and flags in one static AppState, which the static
 * methods read and write. The setters only record values and call nothing back, so whoever runs
 * the loop has to poll them. The data folder is the one value worked out on demand.
 */
#include "engine/core/Application.h"

#include <cstdlib>

namespace engine {
namespace {

struct AppState {
    int targetFrameRate = 60;
    bool playing = false;
    bool focused = true;
    bool paused = false;
    bool quitRequested = false;
    int exitCode = 0;
    std::filesystem::path dataPath;
};

// Built on the first call, so code that runs during static initialisation can already use it.
AppState& State() {
    static AppState s;
    return s;
}

} // namespace

void Application::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}
int Application::TargetFrameRate() {
    return State().targetFrameRate;
}

const std::string& Application::Version() {
    static const std::string version = "0.1.0";
    return version;
}

const std::string& Application::Identifier() {
    static const std::string id = "dev.slime.cleaner";
    return id;
}

bool Application::IsPlaying() {
    return State().playing;
}
bool Application::IsFocused() {
    return State().focused;
}
bool Application::IsPaused() {
    return State().paused;
}

// Fixed at compile time: a build that defines NDEBUG answers false.
bool Application::IsDevelopmentBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

const std::filesystem::path& Application::PersistentDataPath() {
    auto& s = State();
    // An empty path means not chosen yet. The default is looked up once and kept, so later changes
    // to the environment have no effect; setting an empty path makes the next call look it up
    // again. The returned reference follows later calls to SetPersistentDataPath.
    if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
    return s.dataPath;
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
    State().dataPath = std::move(path);
}

std::filesystem::path Application::DefaultDataPath() {
    // A variable that is set but empty counts as unset. With XDG_DATA_HOME empty and HOME=/home/u
    // the result is /home/u/.local/share/slime.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "slime";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "slime";
    }
    return std::filesystem::path("slime-data");
}

// Only records the request; when called more than once, the last exit code stands.
void Application::Quit(int exitCode) {
    State().quitRequested = true;
    State().exitCode = exitCode;
}

bool Application::QuitRequested() {
    return State().quitRequested;
}
int Application::ExitCode() {
    return State().exitCode;
}
void Application::SetPlaying(bool playing) {
    State().playing = playing;
}
void Application::SetFocused(bool focused) {
    State().focused = focused;
}
void Application::SetPaused(bool paused) {
    State().paused = paused;
}

void Application::ResetForTests() {
    // The data folder survives the reset, so it is saved before the state is replaced; everything
    // else returns to its default, such as a frame rate of 60.
    auto path = State().dataPath;
    State() = AppState{};
    State().dataPath = std::move(path);
}

} // namespace engine
