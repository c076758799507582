/*
 * Checks the engine-wide environment settings by stepping a headless engine and reading the draw
 * commands of its last frame. The settings are reached through static calls, but gtest builds a
 * new fixture for each test, so a test can expect the defaults first.
 */
#include "engine/render/RenderSettings.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class RenderSettingsTest : public render_test::RenderFixture {};

TEST_F(RenderSettingsTest, TheSkyboxColourFillsTheBaseCameraUntilItIsCleared) {
    Material sky(Shader::Find("Engine/Skybox"));
    sky.SetColor(ShaderProperties::Color(), Color(0.2f, 0.4f, 0.6f, 1));
    Camera* cam = MakeCamera("Main Camera", {0, 0, -10}, {0, 0, 0}, true);
    cam->SetBackgroundColor(Color(0, 0, 0, 1));
    RenderSettings::SetSkybox(&sky);
    RenderSettings::SetAmbientMode(AmbientMode::Flat);
    // Counted by the engine: the two steps and the removal of the skybox below must not add to the
    // 1 expected at the end.
    Lighting::UpdateEnvironment();
    Step();
    ASSERT_FALSE(Drawn().empty());
    EXPECT_EQ(Drawn()[0].Fill, Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(Drawn()[0].Area, Rect(0, 0, 1080, 1920));
    // With no skybox the same camera falls back to its own background colour, without another
    // environment update.
    RenderSettings::SetSkybox(nullptr);
    Step();
    EXPECT_EQ(Drawn()[0].Fill, Color(0, 0, 0, 1));
    EXPECT_EQ(Lighting::UpdateEnvironmentCount(), 1);
}

// The settings belong to the engine: the next one starts from the defaults.
TEST_F(RenderSettingsTest, EachEngineStartsFromTheDefaults) {
    EXPECT_EQ(RenderSettings::Skybox(), nullptr);
    EXPECT_EQ(RenderSettings::GetAmbientMode(), AmbientMode::Skybox);
    EXPECT_EQ(Lighting::UpdateEnvironmentCount(), 0);
    RenderSettings::SetAmbientSkyColor(Color::Red());
    EXPECT_EQ(RenderSettings::AmbientSkyColor(), Color::Red());
}

} // namespace
