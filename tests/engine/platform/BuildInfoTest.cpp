/*
 * Checks how build fields are looked up by class and field name, how the API level falls back when
 * its field cannot be read, and how reads are counted. The values are static and so shared by
 * every test in the process, which is why the fixture resets them around each test.
 */
#include "engine/platform/BuildInfo.h"

#include <gtest/gtest.h>

using namespace engine::platform;

namespace {

class BuildInfoTest : public ::testing::Test {
protected:
    // Reset on both sides: here to clear what earlier code in the process left behind, and in the
    // destructor so that overrides do not reach later tests.
    BuildInfoTest() { BuildInfo::ResetForTests(); }
    ~BuildInfoTest() override { BuildInfo::ResetForTests(); }
};

TEST_F(BuildInfoTest, TheApiLevelIsConfigurableOnBothSidesOfTheEffectBranch) {
    EXPECT_EQ(BuildInfo::OsApiLevel(), BuildInfo::DefaultOsApiLevel);
    for (int level : {25, 26, 34}) {
        BuildInfo::SetOsApiLevelForTests(level);
        EXPECT_EQ(BuildInfo::OsApiLevel(), level);
        // The generic lookup by name must agree with OsApiLevel, so an override has to reach both.
        EXPECT_EQ(BuildInfo::StaticIntField(BuildInfo::VersionClass, BuildInfo::ApiLevelField), level);
    }
}

TEST_F(BuildInfoTest, AnUnreadableFieldIsNoneAndTheApiLevelFallsBack) {
    // An empty value makes the field unreadable; it does not remove the override. OsApiLevel
    // therefore gives the unknown level below, not the default one.
    BuildInfo::SetOsApiLevelForTests(std::nullopt);
    EXPECT_EQ(BuildInfo::StaticIntField(BuildInfo::VersionClass, BuildInfo::ApiLevelField), std::nullopt);
    EXPECT_EQ(BuildInfo::OsApiLevel(), BuildInfo::UnknownOsApiLevel);
    // A wrong class or a wrong field is enough on its own to give no value, and neither throws.
    EXPECT_EQ(BuildInfo::StaticIntField("NoSuchClass", BuildInfo::ApiLevelField), std::nullopt);
    EXPECT_EQ(BuildInfo::StaticIntField(BuildInfo::VersionClass, "NoSuchField"), std::nullopt);

    BuildInfo::SetStaticIntFieldForTests("Custom", "Answer", 42);
    EXPECT_EQ(BuildInfo::StaticIntField("Custom", "Answer"), 42);
    // Removes the added field and also makes the API level readable again, so the default returns
    // in place of the unknown level.
    BuildInfo::ResetForTests();
    EXPECT_EQ(BuildInfo::StaticIntField("Custom", "Answer"), std::nullopt);
    EXPECT_EQ(BuildInfo::OsApiLevel(), BuildInfo::DefaultOsApiLevel);
}

TEST_F(BuildInfoTest, EveryReadIsCounted) {
    EXPECT_EQ(BuildInfo::FieldReads(), 0);
    (void)BuildInfo::OsApiLevel();
    (void)BuildInfo::StaticIntField("NoSuchClass", "x"); // a failed read counts too
    // One read from OsApiLevel plus one failed lookup makes 2.
    EXPECT_EQ(BuildInfo::FieldReads(), 2);
}

} // namespace
