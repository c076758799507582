#include "game/save/InstallData.h"

#include "engine/core/Application.h"
#include "engine/core/Text.h"
#include "framework/core/SaveStore.h"
#include "game/data/HiddenText.h"

namespace game {

using framework::SaveStore;

namespace {
constexpr auto kFormatKey = Hide("user.install.save_format_version");
constexpr auto kFirstVersionKey = Hide("user.install.first_version");
constexpr auto kPreviousVersionKey = Hide("user.install.previous_version");
constexpr auto kReviewRatingKey = Hide("user.install.review_rating");
constexpr auto kUserIdKey = Hide("user.install.user_id");

std::string StoredText(const std::string& key) {
    return SaveStore::GetString(key).value_or(std::string());
}
} // namespace

void InstallData::Load() {
    const std::string formatKey = kFormatKey.Reveal();
    _isFirstLaunch = !SaveStore::HasKey(formatKey);
    _saveFormatVersion = _isFirstLaunch ? -1 : SaveStore::GetInt(formatKey);

    const std::string previousKey = kPreviousVersionKey.Reveal();
    _previousVersion = AppVersion(SaveStore::HasKey(previousKey) ? StoredText(previousKey) : std::string());
    const std::string& running = engine::Application::Version();
    _currentVersion = AppVersion(running);
    const std::string firstKey = kFirstVersionKey.Reveal();
    _firstVersion = AppVersion(SaveStore::HasKey(firstKey) ? StoredText(firstKey) : running);

    const std::string ratingKey = kReviewRatingKey.Reveal();
    _reviewRating = SaveStore::HasKey(ratingKey) ? SaveStore::GetInt(ratingKey) : -1;
    const std::string idKey = kUserIdKey.Reveal();
    _userId = SaveStore::HasKey(idKey) ? StoredText(idKey) : engine::NewGuid();
}

void InstallData::Save() {
    SaveStore::SetInt(kFormatKey.Reveal(), kSaveFormatVersion);
    SaveStore::SetString(kFirstVersionKey.Reveal(), _firstVersion.Text());
    SaveStore::SetString(kPreviousVersionKey.Reveal(), _currentVersion.Text());
    SaveStore::SetString(kUserIdKey.Reveal(), _userId);
    _saveFormatVersion = kSaveFormatVersion;
}

void InstallData::SetReviewRating(int32_t rating) {
    _reviewRating = rating;
    SaveStore::SetInt(kReviewRatingKey.Reveal(), rating);
    SaveStore::Save();
}

} // namespace game
