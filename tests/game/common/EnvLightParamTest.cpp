/*
 * Environment lighting goes both ways between a record and the global render settings: Apply
 * writes a record out, and Capture reads the settings into another record. The settings are static
 * state, so one test compares a full round trip, while the other checks that applying a record
 * overwrites what was set before.
 */
#include "game/common/EnvLightParam.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::AmbientMode;
using engine::Color;
using engine::RenderSettings;

class EnvLightParamTest : public testing_support::EngineFixture {};

TEST_F(EnvLightParamTest, ARecordCapturedAfterApplyingEqualsTheOneApplied) {
    engine::Material sky(engine::Shader::Find("Engine/Skybox"));
    game::EnvLightParam authored;
    authored._skybox = &sky;
    authored._ambientMode = AmbientMode::Trilight;
    // The three colours differ in their channels and alphas (1, 0.5 and 0), so swapping two of
    // them or dropping an alpha would break the comparison.
    authored._ambientSkyColor = Color(0.9f, 0.8f, 0.7f, 1.0f);
    authored._ambientEquatorColor = Color(0.5f, 0.4f, 0.3f, 0.5f);
    authored._ambientGroundColor = Color(0.1f, 0.2f, 0.3f, 0.0f);

    authored.Apply();
    EXPECT_EQ(RenderSettings::Skybox(), &sky);
    EXPECT_EQ(RenderSettings::AmbientEquatorColor(), authored._ambientEquatorColor);
    EXPECT_TRUE(log.Contains("environment lighting applied"));

    game::EnvLightParam captured;
    captured.Capture();
    EXPECT_EQ(captured, authored);

    // The sky material is a local, so the global setting lets go of it before it is destroyed.
    RenderSettings::SetSkybox(nullptr);
}

TEST_F(EnvLightParamTest, ARecordWithoutASkyMaterialClearsIt) {
    engine::Material sky(engine::Shader::Find("Engine/Skybox"));
    RenderSettings::SetSkybox(&sky);
    // Both settings start out different from what the record holds, so the checks pass only if
    // Apply writes them.
    RenderSettings::SetAmbientMode(AmbientMode::Trilight);

    game::EnvLightParam flat;
    flat._ambientMode = AmbientMode::Flat;
    flat._ambientSkyColor = Color(0.2f, 0.2f, 0.2f, 1.0f);
    flat.Apply();
    EXPECT_EQ(RenderSettings::Skybox(), nullptr);
    EXPECT_EQ(RenderSettings::GetAmbientMode(), AmbientMode::Flat);
    EXPECT_EQ(RenderSettings::AmbientSkyColor(), flat._ambientSkyColor);
}

} // namespace
