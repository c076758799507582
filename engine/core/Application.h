#pragma once
// Application-wide state: identity, the data folder, frame-rate target, pause and
// focus, and quitting. Pause and focus are callbacks only; the loop keeps stepping.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Application {
public:
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();
    static const std::string& Version();
    static const std::string& Identifier();
    static bool IsPlaying();
    static bool IsFocused();
    static bool IsPaused();
    static bool IsDevelopmentBuild();

    // The save folder: --data-dir, else the user's data folder.
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    // $XDG_DATA_HOME/slime, or ~/.local/share/slime, or ./slime-data when neither is known.
    static std::filesystem::path DefaultDataPath();

    // Requests a quit at the end of the current frame.
    static void Quit(int exitCode = 0);
    static bool QuitRequested();
    static int ExitCode();

    // Engine-internal: set by the player loop as the backend reports.
    static void SetPlaying(bool playing);
    static void SetFocused(bool focused);
    static void SetPaused(bool paused);
    static void ResetForTests();
};

} // namespace engine
