/*
 * Checks that LocalVibrator keeps a record of each accepted request with its duration, amplitude
 * and kind. Requests that come to nothing take one of two ways: a zero or negative duration given
 * to Vibrate, or a device without a vibrator, is counted as ignored, while a bad one-shot argument
 * throws. The last test ties the amplitude read through BuildInfo to the constant the vibrator
 * uses.
 */
#include "engine/platform/Vibrator.h"

#include "engine/core/Errors.h"
#include "engine/platform/BuildInfo.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::platform;

namespace {

TEST(VibratorTest, EachKindOfVibrationIsRecordedWithItsDurationAndAmplitude) {
    LocalVibrator vibrator;
    EXPECT_TRUE(vibrator.HasVibrator());
    vibrator.Vibrate(100);
    vibrator.VibrateOneShot(3, 128);
    vibrator.VibrateOneShot(50, DefaultAmplitude);
    vibrator.VibrateOneShot(1, 255);
    vibrator.VibrateDefault();
    vibrator.Vibrate(0);  // nothing to vibrate
    vibrator.Vibrate(-5); // nor here
    EXPECT_EQ(vibrator.IgnoredCount(), 2);
    // Records stand in call order. Vibrate and VibrateDefault take no amplitude and are recorded
    // with DefaultAmplitude; the calls with 0 and -5 leave no record.
    EXPECT_EQ(vibrator.Recorded(),
              (std::vector<VibrationRecord>{{100, DefaultAmplitude, VibrationKind::Timed},
                                            {3, 128, VibrationKind::OneShot},
                                            {50, DefaultAmplitude, VibrationKind::OneShot},
                                            {1, 255, VibrationKind::OneShot},
                                            {DefaultVibrationMs, DefaultAmplitude, VibrationKind::Default}}));
}

TEST(VibratorTest, ADeviceWithoutAVibratorIgnoresEveryRequest) {
    LocalVibrator vibrator(false);
    EXPECT_FALSE(vibrator.HasVibrator());
    vibrator.Vibrate(100);
    vibrator.VibrateOneShot(3, 128);
    vibrator.VibrateDefault();
    EXPECT_TRUE(vibrator.Recorded().empty());
    EXPECT_EQ(vibrator.IgnoredCount(), 3);

    vibrator.SetHasVibrator(true);
    // Requests ignored earlier are not made up for once a vibrator is there, so this is the single
    // record.
    vibrator.Vibrate(3);
    EXPECT_EQ(vibrator.Recorded().size(), 1u);
}

TEST(VibratorTest, OneShotArgumentsTheSystemRefusesThrowOnEveryDevice) {
    struct Case {
        int64_t ms;
        int amplitude;
    };
    // Run with and without a vibrator, because the arguments are checked in both cases: a caller's
    // mistake also shows on a device that would have ignored the request.
    for (bool has : {true, false}) {
        LocalVibrator vibrator(has);
        // Each case breaks one limit: the duration must be at least 1 ms, and the amplitude must
        // lie in 1 to 255 or be DefaultAmplitude.
        for (Case c : {Case{0, 10}, Case{-1, 10}, Case{10, 0}, Case{10, 256}, Case{10, -2}}) {
            EXPECT_THROW(vibrator.VibrateOneShot(c.ms, c.amplitude), ArgumentOutOfRangeError)
                << c.ms << " ms, amplitude " << c.amplitude;
        }
        EXPECT_TRUE(vibrator.Recorded().empty());
    }
}

TEST(VibratorTest, TheEffectsDefaultAmplitudeFieldIsOneTheOneShotAccepts) {
    // Clears static state first, so that a value left by another test does not decide the lookup.
    BuildInfo::ResetForTests();
    const auto amplitude =
        BuildInfo::StaticIntField(BuildInfo::VibrationEffectClass, BuildInfo::DefaultAmplitudeField);
    ASSERT_TRUE(amplitude.has_value());
    LocalVibrator vibrator;
    vibrator.VibrateOneShot(3, *amplitude);
    ASSERT_EQ(vibrator.Recorded().size(), 1u);
    EXPECT_EQ(vibrator.Recorded()[0].Amplitude, DefaultAmplitude);
}

} // namespace
