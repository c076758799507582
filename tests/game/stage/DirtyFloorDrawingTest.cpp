// What the desktop draws of a floor: every world's floor material ships, a tile set up by its area
// from that material is drawn as the picture of its weights (clean points in the floor colour,
// dirty ones in the dirt colour), the picture changes in the frame of the cleaning step and only
// then, and a cleaned tile is no longer drawn.

#include "game/stage/FloorMaterials.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImages.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"
#include "game/data/WorldServiceMasters.h"
#include "game/player/FloorCleaner.h"
#include "game/services/AssetLoader.h"
#include "game/stage/DirtyFloorArea.h"
#include "tests/game/stage/StageTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

using engine::Color;
using engine::Color32;
using engine::DrawCommand;
using game::FloorMaterials;

// The tests run a real floor tile against a recording render backend and compare the pixels it
// draws with the tile's own cleaned flags. Materials are loaded by address, an area builds its
// tile from one, and stepping frames lets a cleaner's trigger sphere change the flags, which the
// tile then paints into its image. The image's version number tells a repaint from a frame that
// merely draws the same picture again. The backend is shared through a static pointer, so the
// fixture installs it before a test and withdraws it afterwards.
bool Same(Color32 a, Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class DirtyFloorDrawingTest : public stage_test::StageFixture {
protected:
    DirtyFloorDrawingTest() { engine::RenderBackend::SetCurrent(&_backend); }
    ~DirtyFloorDrawingTest() override {
        // Members are destroyed before the base class's destructor runs, so the shutdown is called
        // here, while _backend is still alive and current. The static pointer is cleared next, or
        // it would be left pointing at a dead backend.
        Shutdown();
        engine::RenderBackend::SetCurrent(nullptr);
    }

    // Straight down on the origin.
    static void MakeCamera() {
        auto* g = engine::GameObject::Create("Main Camera");
        g->SetTag("MainCamera");
        g->GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
        g->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        auto* camera = g->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(2.0f);
    }

    // The pictures drawn in the last frame.
    std::vector<const DrawCommand*> TilePictures() const {
        std::vector<const DrawCommand*> out;
        for (const DrawCommand& c : _backend.LastFrame().Commands()) {
            if (c.Type == DrawCommand::Kind::FillPolygon && c.Pixels) out.push_back(&c);
        }
        return out;
    }

    // The floor material addresses the shipped world rows name.
    static std::set<std::string> ShippedFloorAddresses() {
        std::ifstream in(engine::AssetRegistry::AssetsRoot() / "master" / "World.json");
        std::stringstream text;
        text << in.rdbuf();
        // The text and the pattern need names of their own: the regex iterator refers to both
        // while it walks, so neither may be a temporary.
        const std::string s = text.str();
        const std::regex field("\"FloorMaterialAddressName\"\\s*:\\s*\"([^\"]*)\"");
        // A set folds repeated addresses together, so its size counts distinct floors. A file that
        // can't be opened leaves the text empty and the set too, which the size check in the test
        // then reports.
        std::set<std::string> names;
        for (auto it = std::sregex_iterator(s.begin(), s.end(), field); it != std::sregex_iterator(); ++it)
            names.insert((*it)[1].str());
        return names;
    }

private:
    engine::NullRenderBackend _backend;
};

TEST_F(DirtyFloorDrawingTest, EveryWorldsFloorMaterialShipsWithItsOwnCleanAndDirtColours) {
    const std::set<std::string> shipped = ShippedFloorAddresses();
    ASSERT_EQ(shipped.size(), 4u) << "one floor per world";
    FloorMaterials::EnsureRegistered();
    std::set<std::string> listed;
    for (const FloorMaterials::Entry& e : FloorMaterials::All())
        listed.insert(e.Address);
    // Comparing whole sets catches both directions: a shipped address missing from the list and a
    // listed one that no world row names.
    EXPECT_EQ(listed, shipped);

    std::set<std::string> floorColours;
    for (const std::string& address : shipped) {
        SCOPED_TRACE(address);
        const std::shared_ptr<const engine::Material> m =
            game::AssetLoader::LoadAsset<engine::Material>(address);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetShader(), engine::Shader::Find("Engine/DirtWeights"));
        const Color floor = m->GetColor(engine::ShaderProperties::FloorColor());
        const Color dirt = m->GetColor(engine::ShaderProperties::DirtColor());
        EXPECT_EQ(floor.a, 1.0f) << "a clean point shows the floor, not what lies below";
        EXPECT_EQ(dirt.a, 1.0f);
        // The differences of the three channels are added up, so they may be small one by one:
        // 0.3, 0.2 and 0.1 make 0.6 and pass.
        EXPECT_GT(std::abs(floor.r - dirt.r) + std::abs(floor.g - dirt.g) + std::abs(floor.b - dirt.b), 0.5f)
            << "dirt must stand out from the clean floor";
        // Rounding to 8 bits a channel first means that two floors count as different only if they
        // differ in the colour actually drawn.
        const Color32 f(floor);
        floorColours.insert(std::to_string(f.r) + "," + std::to_string(f.g) + "," + std::to_string(f.b));
    }
    EXPECT_EQ(floorColours.size(), 4u) << "each world has its own floor";
    // A registration made elsewhere (a test's, a scene's) is left alone.
    EXPECT_TRUE(engine::AssetRegistry::IsRegistered(kFloorMaterial));
}

TEST_F(DirtyFloorDrawingTest, ATileIsDrawnFromItsWeightsAndItsPictureChangesOnlyInTheFrameOfACleaning) {
    MakeCamera();
    engine::GameObject* g = engine::GameObject::Create("Area0");
    auto* area = g->AddComponent<game::DirtyFloorArea>();
    area->SetAreaIndex(0);
    // Point 0 is authored clean, which gives the first picture one clean pixel to compare with the
    // dirty rest and starts the clean count at 1.
    area->SetDirtyFloorParams({WithCleanPoints(FreshParam(0, 0), {0})});
    engine::Task<> setup = area->SetupAsync(&User(), "Materials/Floor_Garden", {});
    App().RunUntil([&] { return setup.IsCompleted(); }, 200);
    // A completed task need not have succeeded, and the tile below is dereferenced without a
    // check, so the test stops here if the setup failed or never finished.
    ASSERT_EQ(setup.Status(), engine::TaskStatus::Succeeded);
    game::DirtyFloor& tile = *area->Floor(0);
    const engine::Material& material = *tile.Material();
    const Color32 clean(material.GetColor(engine::ShaderProperties::FloorColor()));
    const Color32 dirty(material.GetColor(engine::ShaderProperties::DirtColor()));

    Step(1);
    std::vector<const DrawCommand*> pictures = TilePictures();
    ASSERT_EQ(pictures.size(), 1u);
    // Holding the image itself, not the draw command, lets later frames be compared with it by
    // pointer and by version.
    const std::shared_ptr<const engine::PixelImage> image = pictures[0]->Pixels;
    ASSERT_EQ(image->Width, 30);
    ASSERT_EQ(image->Height, 30);
    EXPECT_TRUE(Same(engine::PixelAt(*image, 0, 0), clean)) << "an authored clean point";
    EXPECT_TRUE(Same(engine::PixelAt(*image, 15, 15), dirty));
    const uint64_t before = image->Version;
    Step(3);
    EXPECT_EQ(image->Version, before) << "no change, no new picture";

    // A slime holding still over the tile's centre: the step that cleans shows in its own frame.
    engine::GameObject* slime = engine::GameObject::Create("Slime");
    slime->AddComponent<engine::CharacterController>();
    engine::GameObject* body = engine::GameObject::Create("CleanerSphere", &slime->GetTransform());
    auto* sphere = body->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(0.5f);
    auto* cleaner = body->AddComponent<game::FloorCleaner>();
    // The cleaner gets its sphere and its setup before the next step, so it is ready when the
    // first trigger contact arrives.
    cleaner->SetSphereCollider(sphere);
    cleaner->Setup(User(), game::WorldMasterRow{});
    Step(1); // Enter only
    ASSERT_EQ(tile.Param()->_totalCleanCount, 1);
    EXPECT_EQ(image->Version, before);
    Step(1); // the first Stay cleans, and this frame draws it
    // The count is the authored point plus 300 points cleaned in a single step.
    ASSERT_EQ(tile.Param()->_totalCleanCount, 301);
    pictures = TilePictures();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->Pixels, image) << "the same picture, repainted: one texture per tile";
    // One step that cleans 300 points raises the version by one, not once for each point.
    EXPECT_EQ(image->Version, before + 1);
    int cleanPixels = 0;
    for (int z = 0; z < 30; ++z) {
        for (int x = 0; x < 30; ++x) {
            // Flags run row by row along x, so pixel (15, 15) belongs to flag 15 + 15 * 30 = 465.
            // Swapping x and z would mirror the picture across its diagonal.
            const bool cleaned = tile.Param()->_cleanedFlag.IsFlagOn(x + z * 30);
            const Color32 p = engine::PixelAt(*image, x, z);
            EXPECT_TRUE(Same(p, cleaned ? clean : dirty)) << x << ", " << z;
            cleanPixels += cleaned ? 1 : 0;
        }
    }
    // Counting the pixels as well ties the flags to _totalCleanCount; the loop alone would also
    // pass if flags and count had drifted apart.
    EXPECT_EQ(cleanPixels, 301);
    Step(5); // still on the tile, nothing more to clean there
    EXPECT_EQ(image->Version, before + 1);

    // 599 of the 900 points are still dirty here, and the wider sphere finishes the tile in one
    // step.
    cleaner->SetSphereRadius(3.0f);
    Step(1);
    EXPECT_TRUE(tile.IsCleaned());
    EXPECT_TRUE(TilePictures().empty()) << "a cleaned tile is hidden";
}

} // namespace
