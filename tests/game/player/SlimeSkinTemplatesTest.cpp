/*
 * Checks that the skin master and the registered templates fit together. One test goes through the
 * master rows, loads or instantiates each address and looks for what the skin code needs from that
 * kind of part. The other instantiates the player slime and checks its components, cameras and
 * colliders. A row whose address does not resolve, or a template that lacks a component, therefore
 * fails here and not during play.
 */
#include "game/player/SlimeSkinTemplates.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/VirtualCamera.h"
#include "game/player/PlayerSkinController.h"
#include "game/player/PlayerSlimeTemplate.h"
#include "game/player/SlimeBody.h"
#include "game/player/SlimeSkinController.h"
#include "game/player/SlimeViewController.h"
#include "game/services/AssetLoader.h"
#include "tests/game/player/SlimeTestSupport.h"

#include "game/player/FloorCleaner.h"
#include "game/player/ItemCatcher.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovementController.h"

#include <gtest/gtest.h>

namespace {

using game::SkinCategoryKind;

class SlimeSkinTemplatesTest : public player_test::SlimeFixture {
protected:
    void SetUp() override { LoadMasters(); }
};

TEST_F(SlimeSkinTemplatesTest, EveryShippedSkinAddressResolves) {
    // Counts the rows that name an asset. The exact total at the end also catches rows that were
    // added or lost, which the loop alone would pass over.
    int parts = 0;
    for (const auto& row : masters->Skin()->Rows()) {
        const std::string& address = row.ResourceAddressablsName;
        if (address.empty()) {
            // An empty address stands for wearing nothing, which is allowed for toppings alone.
            // Such rows are not counted as parts.
            EXPECT_EQ(row.SkinType, SkinCategoryKind::Topping) << row.ID;
            continue;
        }
        ++parts;
        // A colour is a material and not an object, so it is loaded instead of instantiated. Its
        // name must contain the marker by which SetColorMaterial picks the slot to replace.
        if (row.SkinType == SkinCategoryKind::Color) {
            auto material = engine::Assets::LoadAssetAsync<engine::Material>(address).WaitForCompletion();
            ASSERT_NE(material, nullptr) << address;
            EXPECT_NE(material->Name().find(game::SlimeBodyDirector::ColorMaterialMarker()),
                      std::string::npos);
            EXPECT_TRUE(material->HasProperty(engine::ShaderProperties::Color()));
            continue;
        }
        engine::GameObject* part = game::AssetLoader::Instantiate(address);
        ASSERT_NE(part, nullptr) << address;
        if (row.SkinType == SkinCategoryKind::Body) {
            // Faces, toppings and colours are attached through these references, so each body
            // template has to arrive with them already filled in.
            auto* director = part->GetComponent<game::SlimeBodyDirector>();
            ASSERT_NE(director, nullptr) << address;
            EXPECT_NE(director->MeshRenderer(), nullptr);
            EXPECT_NE(director->SpringBones(), nullptr);
            EXPECT_NE(director->FaceAttachTransform(), nullptr);
            EXPECT_NE(director->HeadAttachTransform(), nullptr);
            EXPECT_NE(director->TailAttachTransform(), nullptr);
        } else {
            // A picture: a flat mesh with a colour per vertex.
            auto* filter = part->GetComponentInChildren<engine::MeshFilter>();
            ASSERT_NE(filter, nullptr) << address;
            EXPECT_TRUE(filter->SharedMesh()->IsFlat()) << address;
            EXPECT_EQ(filter->SharedMesh()->Colors().size(), filter->SharedMesh()->Vertices().size());
        }
    }
    EXPECT_EQ(parts, 33);
    // The shared expression faces are listed in the controller and not in the master, so the loop
    // above does not cover them. An empty entry is a slot without a shared face and is skipped.
    for (const std::string& address : game::SlimeSkinController::ExpressionFaceAddresses())
        if (!address.empty()) {
            EXPECT_TRUE(engine::AssetRegistry::IsRegistered(address)) << address;
        }
}

TEST_F(SlimeSkinTemplatesTest, ThePlayerSlimeTemplateCarriesItsParts) {
    engine::GameObject* slime = game::AssetLoader::Instantiate(game::PlayerSlimeTemplate::Address());
    ASSERT_NE(slime, nullptr);
    EXPECT_TRUE(slime->CompareTag("Player"));
    EXPECT_NE(slime->GetComponent<game::PlayerSkinController>(), nullptr);
    auto* view = slime->GetComponent<game::SlimeViewController>();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->RootTransform(), nullptr);
    EXPECT_NE(view->RootCatchedItem(), nullptr);
    EXPECT_NE(view->DefaultCamera().VcCamera(), nullptr);
    ASSERT_NE(view->GazeCamera().VcCamera(), nullptr);
    // The gaze camera exists from the start but is switched off.
    EXPECT_FALSE(view->GazeCamera().VcCamera()->Enabled());
    // The cleaner's sphere first, then the catcher's, then the main sphere (off until play).
    const std::vector<engine::SphereCollider*> spheres = slime->GetComponents<engine::SphereCollider>();
    ASSERT_EQ(spheres.size(), 3u);
    auto* cleaner = slime->GetComponent<game::FloorCleaner>();
    ASSERT_NE(cleaner, nullptr);
    // Each component must hold its own sphere; a lookup that took the first one found would give
    // the catcher the cleaner's.
    EXPECT_EQ(cleaner->SphereCollider(), spheres[0]);
    auto* catcher = slime->GetComponent<game::ItemCatcher>();
    ASSERT_NE(catcher, nullptr);
    EXPECT_EQ(catcher->SphereCollider(), spheres[1]);
    EXPECT_TRUE(spheres[0]->Enabled());
    EXPECT_FALSE(spheres[2]->Enabled());
    EXPECT_NE(slime->GetComponent<game::PlayerController>(), nullptr);
    EXPECT_NE(slime->GetComponent<game::PlayerMovementController>(), nullptr);
}

} // namespace
