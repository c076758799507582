// Which sound channels a movie recording enables, by its sound mode.

#include "game/stage/MovieCaptureSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sets each of the four modes on fresh settings, so no case can lean on the one before. All
// enables both channels, Off neither, and the two Only modes one each.
TEST(MovieCaptureSettingsTest, TheSoundModeEnablesItsChannels) {
    struct Case {
        game::MovieSoundMode mode;
        bool se;
        bool bgm;
    };
    for (const Case& c : std::vector<Case>{{game::MovieSoundMode::All, true, true},
                                           {game::MovieSoundMode::BgmOnly, false, true},
                                           {game::MovieSoundMode::SeOnly, true, false},
                                           {game::MovieSoundMode::Off, false, false}}) {
        // Names the mode by its number in a failure message, as the loop's checks share their
        // lines.
        SCOPED_TRACE(static_cast<int>(c.mode));
        game::MovieCaptureSettings settings;
        settings.SetSoundMode(c.mode);
        EXPECT_EQ(settings.IsSeEnable(), c.se);
        EXPECT_EQ(settings.IsBgmEnable(), c.bgm);
    }
}

} // namespace
