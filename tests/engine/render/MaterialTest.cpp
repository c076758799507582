/*
 * Covers material properties, the shader registry, and how a renderer takes its own copy of a
 * shared material. Property names map to integer ids through static functions, and a material
 * keeps one value per id, which getters read back or answer with a default. Copies and version
 * numbers show when a material has changed. The renderer tests then follow ownership: the first
 * GetMaterial call clones the shared material, and that clone lives as long as the renderer.
 */
#include "engine/render/Material.h"
#include "engine/core/Errors.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

const Shader* Lit() {
    return Shader::Find("Engine/Lit");
}

TEST(MaterialTest, NamedPropertiesRoundTripByIdAndByName) {
    Material m(Shader::Find("Engine/DirtWeights"));
    const int weights = Material::PropertyToID("_TestWeights");
    // Asking again for a known name gives the same id, so callers may look it up once and keep it.
    EXPECT_EQ(Material::PropertyToID("_TestWeights"), weights);
    EXPECT_EQ(Material::PropertyName(weights), "_TestWeights");

    m.SetFloat("_TestFloat", 0.25f);
    m.SetInt(Material::PropertyToID("_TestInt"), 7);
    m.SetVector("_TestVector", Vector4(-0.75f, 0, -0.75f, 0));
    m.SetColor("_TestColor", Color(0.6886792f, 0.6886792f, 0.801f, 0));
    std::vector<float> values(900, 1.0f);
    // One value that differs, away from both ends, would show a shifted or uniformly filled array.
    values[5] = 0;
    m.SetFloatArray(weights, values);

    EXPECT_FLOAT_EQ(m.GetFloat("_TestFloat"), 0.25f);
    EXPECT_EQ(m.GetInt(Material::PropertyToID("_TestInt")), 7);
    // An int can be read as a float; this is the one crossing between kinds, as the next test
    // shows a colour read as a float giving 0.
    EXPECT_FLOAT_EQ(m.GetFloat(Material::PropertyToID("_TestInt")), 7.0f);
    EXPECT_EQ(m.GetVector(Material::PropertyToID("_TestVector")), Vector4(-0.75f, 0, -0.75f, 0));
    EXPECT_EQ(m.GetColor("_TestColor"), Color(0.6886792f, 0.6886792f, 0.801f, 0));
    const auto back = m.GetFloatArray(weights);
    ASSERT_EQ(back.size(), 900u);
    EXPECT_EQ(std::vector<float>(back.begin(), back.end()), values);
    // The array is copied in: changing the caller's buffer changes nothing.
    values[0] = 0;
    EXPECT_FLOAT_EQ(m.GetFloatArray(weights)[0], 1.0f);
    EXPECT_TRUE(m.HasProperty("_TestColor"));
    EXPECT_EQ(m.GetVector("_TestVector"), Vector4(-0.75f, 0, -0.75f, 0));
    EXPECT_EQ(m.GetFloatArray("_TestWeights").size(), 900u);
}

TEST(MaterialTest, AMissingOrOtherKindOfPropertyAnswersTheDefault) {
    Material m(Lit());
    const int missing = Material::PropertyToID("_NeverSet");
    EXPECT_FALSE(m.HasProperty(missing));
    EXPECT_FLOAT_EQ(m.GetFloat(missing), 0.0f);
    EXPECT_EQ(m.GetInt(missing), 0);
    EXPECT_EQ(m.GetVector(missing), Vector4());
    EXPECT_EQ(m.GetColor(missing), Color(0, 0, 0, 0));
    EXPECT_TRUE(m.GetFloatArray(missing).empty());
    // Ids that no name gave are just missing, too.
    EXPECT_FLOAT_EQ(m.GetFloat(-5), 0.0f);
    EXPECT_TRUE(Material::PropertyName(123456).empty());

    // A name holds one value of one kind, so reading it as another kind gives that kind's default
    // and not a conversion.
    m.SetColor("_Mixed", Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("_Mixed"), 0.0f);
    EXPECT_TRUE(m.GetFloatArray(Material::PropertyToID("_Mixed")).empty());
    // A value of another kind replaces the old one.
    m.SetFloat("_Mixed", 2);
    EXPECT_FLOAT_EQ(m.GetFloat("_Mixed"), 2.0f);
    EXPECT_EQ(m.GetColor("_Mixed"), Color(0, 0, 0, 0));
}

TEST(MaterialTest, ACopyIsIndependentAndEveryChangeBumpsTheVersion) {
    Material base(Lit());
    base.SetFloat("_A", 1);
    Material copy(base);
    EXPECT_EQ(copy.GetShader(), Lit());
    EXPECT_FLOAT_EQ(copy.GetFloat("_A"), 1.0f);
    const uint64_t v = copy.Version();
    copy.SetFloat("_A", 2);
    EXPECT_GT(copy.Version(), v);
    EXPECT_FLOAT_EQ(base.GetFloat("_A"), 1.0f);
    const uint64_t w = copy.Version();
    copy.SetShader(nullptr); // ignored
    // The refused null must not count as a change, or the version would rise with nothing
    // different in the material.
    EXPECT_EQ(copy.Version(), w);
    EXPECT_EQ(copy.GetShader(), Lit());
}

TEST(MaterialTest, ANullShaderIsRefusedAndShadersAreFoundByName) {
    // The constructor throws on null, whereas SetShader on an existing material ignores it and
    // keeps the old shader.
    EXPECT_THROW(Material(nullptr), ArgumentError);
    EXPECT_EQ(Shader::Find("Nope/Missing"), nullptr);
    const Shader& mine = Shader::Register("Test/Floor", ShaderHint::DirtWeights);
    EXPECT_EQ(Shader::Find("Test/Floor"), &mine);
    // A second registration returns the existing shader and drops the new hint, so pointers and
    // hints obtained earlier stay valid.
    EXPECT_EQ(&Shader::Register("Test/Floor", ShaderHint::Unlit), &mine); // first one stays
    EXPECT_EQ(mine.Hint(), ShaderHint::DirtWeights);
    EXPECT_EQ(Shader::Find("Engine/Grayscale")->Hint(), ShaderHint::Grayscale);
}

class RendererMaterialTest : public render_test::RenderFixture {};

TEST_F(RendererMaterialTest, GetMaterialMakesOneOwnCopyAndSharedMaterialsStayShared) {
    Material shared(Lit());
    shared.SetColor("_Color", Color(0, 1, 0, 1));
    auto* g = GameObject::Create("tile");
    auto* r = g->AddComponent<MeshRenderer>();
    // With no shared material set there is nothing to clone.
    EXPECT_EQ(r->GetMaterial(), nullptr);
    r->SetSharedMaterial(&shared);
    EXPECT_EQ(r->SharedMaterial(), &shared);
    // The first call clones and puts the clone in the renderer's slot, so from here on
    // SharedMaterial returns the clone too. Later calls return it again instead of cloning anew.
    Material* own = r->GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &shared);
    EXPECT_EQ(r->GetMaterial(), own);
    EXPECT_EQ(r->SharedMaterial(), own);
    EXPECT_EQ(own->GetColor("_Color"), Color(0, 1, 0, 1));
    own->SetColor("_Color", Color(1, 0, 0, 1));
    EXPECT_EQ(shared.GetColor("_Color"), Color(0, 1, 0, 1));
    EXPECT_TRUE(Material::IsLive(own));
    // After the destruction below this pointer may only be compared as an address; IsLive is asked
    // about it, and it is never dereferenced.
    Material* dangling = own;
    Object::DestroyImmediate(g);
    EXPECT_FALSE(Material::IsLive(dangling)); // the renderer's copy goes with it
}

TEST_F(RendererMaterialTest, ADestroyedSharedMaterialGivesNoInstance) {
    auto* r = GameObject::Create("tile")->AddComponent<MeshRenderer>();
    {
        Material temporary(Lit());
        // The renderer keeps the address of a material that dies at the end of this block.
        // GetMaterial then has to notice that it is gone instead of copying from it.
        r->SetSharedMaterial(&temporary);
    }
    EXPECT_EQ(r->GetMaterial(), nullptr);
}

} // namespace
