/*
 * Reads the installation's identity and version history from the store and writes it back for the
 * next start. Load has to come before Save: Save creates the format key whose absence marks a
 * first launch, and it stores the id and versions that Load filled in.
 */
#include "game/save/InstallData.h"

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "framework/core/SaveStore.h"
#include "game/base/HiddenText.h"

#include <optional>
#include <string>
#include <utility>

namespace game {

using framework::SaveStore;

namespace {
constexpr auto kFormatKey = Hide("user.install.save_format_version");
constexpr auto kFirstVersionKey = Hide("user.install.first_version");
constexpr auto kPreviousVersionKey = Hide("user.install.previous_version");
constexpr auto kReviewRatingKey = Hide("user.install.review_rating");
constexpr auto kUserIdKey = Hide("user.install.user_id");
} // namespace

void InstallData::Load() {
    const std::string formatKey = kFormatKey.Reveal();
    _isFirstLaunch = !SaveStore::HasKey(formatKey);
    _saveFormatVersion = SaveStore::GetOr(formatKey, -1);

    _previousVersion = AppVersion(SaveStore::GetOr(kPreviousVersionKey.Reveal(), std::string()));
    const std::string& running = engine::Application::Version();
    _currentVersion = AppVersion(running);
    _firstVersion = AppVersion(SaveStore::GetOr(kFirstVersionKey.Reveal(), running));

    _reviewRating = SaveStore::GetOr(kReviewRatingKey.Reveal(), -1);
    // A new id is drawn only when none is stored.
    std::optional<std::string> storedId = SaveStore::GetString(kUserIdKey.Reveal());
    // A drawn id lives in memory until Save stores it; without that Save the next Load would draw
    // a different one.
    _userId = storedId.has_value() ? std::move(*storedId) : engine::NewGuid();
}

void InstallData::Save() {
    SaveStore::SetInt(kFormatKey.Reveal(), kSaveFormatVersion);
    SaveStore::SetString(kFirstVersionKey.Reveal(), _firstVersion.Text());
    // Only the stored value moves on; PreviousVersion() keeps last time's build for this run. If
    // build A ran last and B runs now, memory still says A while the store says B.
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
