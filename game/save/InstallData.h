#pragma once
// What belongs to the installation rather than to play: the save-format version, whether
// this is the first launch, the installation's id, the build versions seen first, last time
// and now, and the review prompt's answer. Not a section: the user data loads and saves it
// while it is built, and the analytics read their own copy.

#include "game/save/AppVersion.h"
#include "game/save/UserDataSection.h"

#include <cstdint>
#include <string>

namespace game {

class InstallData final : public IUserDataDisposable {
public:
    static constexpr int32_t kSaveFormatVersion = 3;

    void Load();
    // Stores format 3, the first version, the running version (as the next previous one)
    // and the id; not flushed.
    void Save();
    // Stores the rating and flushes the store at once.
    void SetReviewRating(int32_t rating);
    void Dispose() override {}

    int32_t SaveFormatVersion() const { return _saveFormatVersion; }
    const std::string& UserId() const { return _userId; }
    const AppVersion& FirstVersion() const { return _firstVersion; }
    const AppVersion& CurrentVersion() const { return _currentVersion; }
    const AppVersion& PreviousVersion() const { return _previousVersion; }
    int32_t ReviewRating() const { return _reviewRating; }
    bool IsFirstLaunch() const { return _isFirstLaunch; }

private:
    int32_t _saveFormatVersion = -1;
    std::string _userId;
    AppVersion _firstVersion;
    AppVersion _currentVersion;
    AppVersion _previousVersion;
    int32_t _reviewRating = -1;
    bool _isFirstLaunch = false;
};

} // namespace game
