/*
 * Checks how version texts become comparable numbers and how an installation's record carries over
 * from one run to the next. A load takes what the store holds, Save writes the version fields, and
 * reopening the store lets a second object see just what reached the file. The current version
 * comes from the application.
 */
#include "game/save/InstallData.h"

#include "engine/core/Application.h"
#include "framework/core/SaveStore.h"
#include "game/save/AppVersion.h"
#include "tests/game/save/SaveFixture.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using framework::SaveStore;
using game::AppVersion;
using game::InstallData;

TEST(AppVersionTest, TextsAreReadIntoNumbersAndAPackedValueThatOrdersLikeTheVersion) {
    struct Case {
        const char* text;
        const char* keptText;
        int32_t major, minor, patch, packed;
    };
    // The packed value is major * 1000000 + minor * 1000 + patch, so each part has to stay within
    // 0 to 999: 1.1000.0 would pack to 2000000, the same as 2.0.0. A fourth number stays in the
    // text but not in the value, and a rejected text becomes 0.0.0 as a whole.
    const Case cases[] = {
        {"1.2.3", "1.2.3", 1, 2, 3, 1002003},
        {"1.2.3.4", "1.2.3.4", 1, 2, 3, 1002003},
        {"999.999.999", "999.999.999", 999, 999, 999, 999999999},
        {"0.10.0", "0.10.0", 0, 10, 0, 10000},
        {"1.2", "0.0.0", 0, 0, 0, 0},
        {"", "0.0.0", 0, 0, 0, 0},
        {"1..3", "0.0.0", 0, 0, 0, 0},
        {"1.x.3", "0.0.0", 0, 0, 0, 0},
        {"1.2.3-beta", "0.0.0", 0, 0, 0, 0},
        {"1.1000.0", "0.0.0", 0, 0, 0, 0},
        {"-1.2.3", "0.0.0", 0, 0, 0, 0},
        {"99999999999.0.0", "0.0.0", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const AppVersion v(c.text);
        EXPECT_EQ(v.Text(), c.keptText);
        EXPECT_EQ(v.Major(), c.major);
        EXPECT_EQ(v.Minor(), c.minor);
        EXPECT_EQ(v.Patch(), c.patch);
        EXPECT_EQ(v.Packed(), c.packed);
    }
    // Packed these are 2009099 and 2010000; compared as texts, 2.10.0 would come first.
    EXPECT_LT(AppVersion("2.9.99").Packed(), AppVersion("2.10.0").Packed());
    EXPECT_LT(AppVersion("1.999.999").Packed(), AppVersion("2.0.0").Packed());
    EXPECT_TRUE(AppVersion("3.4.5").Matches(3, 4));
    EXPECT_TRUE(AppVersion("3.4.5").Matches(3, 4, 5));
    EXPECT_FALSE(AppVersion("3.4.5").Matches(3, 4, 6));
    EXPECT_EQ(AppVersion("3.4.5.6").ToString(), "3.4.5");
}

class InstallDataTest : public save_test::SaveFixture {
protected:
    void TearDown() override { engine::Application::ResetForTests(); }
};

TEST_F(InstallDataTest, AFirstLaunchIsRememberedByTheNextLoad) {
    InstallData first;
    first.Load();
    // -1 stands for a store without a format version. Save also updates the object it is called
    // on, which then answers 3.
    EXPECT_EQ(first.SaveFormatVersion(), -1);
    EXPECT_TRUE(first.IsFirstLaunch());
    EXPECT_EQ(first.PreviousVersion().Text(), AppVersion::DefaultText());
    EXPECT_EQ(first.PreviousVersion().Packed(), 0);
    EXPECT_EQ(first.FirstVersion().Text(), first.CurrentVersion().Text());
    EXPECT_EQ(first.ReviewRating(), -1);
    // The fixed 4 and the [89ab] digit are the version and variant marks of a random UUID.
    EXPECT_TRUE(std::regex_match(
        first.UserId(), std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << first.UserId();
    first.Save();
    EXPECT_EQ(first.SaveFormatVersion(), 3);
    ASSERT_TRUE(SaveStore::Save());

    Restart();
    InstallData second;
    second.Load();
    EXPECT_EQ(second.SaveFormatVersion(), 3);
    EXPECT_FALSE(second.IsFirstLaunch());
    EXPECT_EQ(second.UserId(), first.UserId());
    EXPECT_EQ(second.FirstVersion().Text(), first.FirstVersion().Text());
    EXPECT_EQ(second.PreviousVersion().Text(), first.CurrentVersion().Text());

    InstallData other;
    // Another file acts as a second installation, so the open store has to be closed before that
    // file is attached.
    SaveStore::ResetForTests();
    SaveStore::InitWithFile(dir / "other.dat");
    other.Load();
    EXPECT_NE(other.UserId(), first.UserId()) << "a fresh id per installation";
}

TEST_F(InstallDataTest, AfterAnUpdateTheFirstVersionStaysAndThePreviousIsTheOneBefore) {
    SaveStore::SetInt("user.install.save_format_version", 3);
    SaveStore::SetString("user.install.first_version", "1.0.0");
    SaveStore::SetString("user.install.previous_version", "1.1.0");
    InstallData data;
    data.Load();
    EXPECT_EQ(data.FirstVersion().Text(), "1.0.0");
    // 1.1.0 packs to 1001000. Until Save this is still the version of the earlier run; Save then
    // puts the current version in its place for the next run and leaves the first version alone.
    EXPECT_EQ(data.PreviousVersion().Packed(), 1001000);
    EXPECT_EQ(data.CurrentVersion().Text(), AppVersion(engine::Application::Version()).Text());
    data.Save();
    EXPECT_EQ(SaveStore::GetString("user.install.previous_version"), data.CurrentVersion().Text());
    EXPECT_EQ(SaveStore::GetString("user.install.first_version"), std::optional<std::string>("1.0.0"));
}

TEST_F(InstallDataTest, TheReviewRatingIsStoredAndFlushedAtOnce) {
    InstallData data;
    data.Load();
    data.SetReviewRating(5);
    EXPECT_EQ(data.ReviewRating(), 5);
    Restart(); // no Save of our own
    InstallData next;
    next.Load();
    EXPECT_EQ(next.ReviewRating(), 5);
}

} // namespace
