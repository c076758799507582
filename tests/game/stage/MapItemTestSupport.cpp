/*
 * Sets up the world in which the tests of map objects run and builds the things they place in it.
 * The constructor hands the user data factories for a fake collection and a fake town; the user
 * data owns both, while the fixture keeps bare pointers for reading and setting them. The slime's
 * cleaner and catcher are set up on that same user data, so what they pick up shows in the fakes
 * and in the tank. Because of this the scene has to be shut down before the user data is released.
 */
#include "tests/game/stage/MapItemTestSupport.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "game/data/WorldServiceMasters.h"
#include "game/base/GameClock.h"
#include "game/player/MapCollectionItemData.h"
#include "game/save/UserDataNeighbours.h"
#include "game/services/AppServices.h"
#include "game/services/AssetLoader.h"

#include <gtest/gtest.h>

namespace stage_test {

MapItemFixture::MapItemFixture() {
    game::RegisterStageItemTemplates();
    game::AppServices::ResetForTests();
    game::AppServices::SetInitialized(true);
    game::GameClock::ResetPause();
    game::UserDataNeighbours parts;
    // The bare pointer is taken before ownership moves into the returned pointer. Collection() is
    // therefore valid only after the user data has run this factory and while _items lives; Town()
    // follows the same rule.
    parts.MakeCollectionProgress = [this] {
        auto c = std::make_unique<RecordingCollection>();
        _collection = c.get();
        return std::unique_ptr<game::ICollectionProgress>(std::move(c));
    };
    parts.MakeTownData = [this] {
        auto t = std::make_unique<FakeTown>();
        _town = t.get();
        return std::unique_ptr<game::ITownSaveData>(std::move(t));
    };
    _items = std::make_unique<game::UserData>(parts);
    _items->DirtTankData().SetCapacity(1000.0f);
    _start = static_cast<float>(engine::Time::ScaledTime());
}

MapItemFixture::~MapItemFixture() {
    // The scene goes first, because its cleaners and catchers were set up on the user data
    // released in the next step.
    Shutdown();
    _items.reset();
    game::AppServices::ResetForTests();
    game::GameClock::ResetPause();
}

Slime MapItemFixture::MakeSlime(float x, float z, float cleanRadius, float catchRadius) {
    Slime s;
    s.root = engine::GameObject::Create("Slime");
    s.root->GetTransform().SetPosition({x, 0.0f, z});
    s.root->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);

    engine::GameObject* cleanerObject = engine::GameObject::Create("Cleaner", &s.root->GetTransform());
    auto* cleanSphere = cleanerObject->AddComponent<engine::SphereCollider>();
    cleanSphere->SetIsTrigger(true);
    cleanSphere->SetRadius(cleanRadius);
    s.cleaner = cleanerObject->AddComponent<game::FloorCleaner>();
    s.cleaner->SetSphereCollider(cleanSphere);
    game::WorldMasterRow row;
    row.DirtRate = 1.0f;
    s.cleaner->Setup(Items(), row);

    engine::GameObject* catcherObject = engine::GameObject::Create("Catcher", &s.root->GetTransform());
    auto* catchSphere = catcherObject->AddComponent<engine::SphereCollider>();
    catchSphere->SetIsTrigger(true);
    catchSphere->SetRadius(catchRadius);
    s.catcher = catcherObject->AddComponent<game::ItemCatcher>();
    s.catcher->SetSphereCollider(catchSphere);
    // The player and the view sit on the root and are handed to the catcher before its Setup, as
    // is its sphere.
    s.player = s.root->AddComponent<FakeSlimePlayer>();
    s.player->cleaner = s.cleaner;
    engine::GameObject* caught = engine::GameObject::Create("CaughtRoot", &s.root->GetTransform());
    s.caughtRoot = &caught->GetTransform();
    auto* view = s.root->AddComponent<FakeSlimeView>();
    view->root = s.caughtRoot;
    s.catcher->SetPlayerController(s.player);
    s.catcher->SetViewController(view);
    s.catcher->Setup(Items());
    return s;
}

game::DirtyObject& MapItemFixture::MakeDirtyObject(std::vector<engine::Vector3> vertices,
                                                   std::vector<engine::Color> colors,
                                                   engine::Vector3 position, float yaw, engine::Vector3 scale,
                                                   uint32_t uid) {
    engine::GameObject* object = engine::GameObject::Create("Dirty");
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    object->GetTransform().SetLocalScale(scale);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(vertices);
    if (!colors.empty()) mesh->SetColors(colors);
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* trigger = object->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    // The trigger has the same size whatever the vertices are, so a mesh wider than 4 by 4 reaches
    // beyond it.
    trigger->SetSize({4.0f, 2.0f, 4.0f});
    auto* dirty = object->AddComponent<game::DirtyObject>();
    dirty->SetUId(uid);
    return *dirty;
}

engine::GameObject& MapItemFixture::MakeCollectionItem(int32_t rowId, float x, float z, uint32_t uid) {
    game::CollectionMasterRow row;
    row.ID = rowId;
    row.CategoryId = 1;
    // Cells wrap after nine: row 1 gives 0, row 9 gives 8 and row 10 gives 0 again.
    row.IndexInCategory = (rowId - 1) % 9;
    row.AddressName = "Collection/Test_" + std::to_string(rowId);
    // The template has to exist before Instantiate looks it up by its address name.
    game::EnsureCollectionItemTemplate(row);
    engine::GameObject* object = game::AssetLoader::Instantiate(row.AddressName);
    EXPECT_NE(object, nullptr);
    object->GetTransform().SetPosition({x, 0.0f, z});
    object->AddComponent<game::MapCollectionItemData>()->Setup(uid, row);
    return *object;
}

// Checks before each step, so a condition that already holds costs no frame, and once more after
// the last step. With maxFrames 2 that is at most three checks around two steps; with 0 it is a
// single check.
bool MapItemFixture::StepUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        Step();
    }
    return pred();
}

// Counts from the fixture's construction, so the value the engine clock had by then does not
// matter.
float MapItemFixture::Seconds() const {
    return static_cast<float>(engine::Time::ScaledTime()) - _start;
}

} // namespace stage_test
