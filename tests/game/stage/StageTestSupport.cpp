/*
 * Puts the global stores and registries a stage test relies on into a known state, and makes tile
 * records and tiles on top of them. The constructor resets each store before filling it, and the
 * destructor empties them again so that nothing passes to the next test. Records are plain values
 * that a test shapes with the static helpers; MakeTile then binds a tile to one of them, together
 * with the fixture's user data and material.
 */
#include "tests/game/stage/StageTestSupport.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Shader.h"
#include "framework/core/SaveStore.h"
#include "game/save/UserDataNeighbours.h"
#include "game/services/AssetLoader.h"
#include "game/stage/DirtyFloorTemplate.h"

#include <gtest/gtest.h>

namespace stage_test {

StageFixture::StageFixture() : EngineFixture(0.02) {
    framework::SaveStore::ResetForTests();
    framework::SaveStore::InitWithFile("data/savedata.dat", _fs);
    engine::AssetRegistry::ResetForTests();
    game::UserDataNeighbours::ResetForTests();
    game::StageInterruptionStore::ResetInstanceForTests();
    game::StageInterruptionStore::CreateInstance().Load();
    _userData = std::make_unique<game::UserData>();
    _baseMaterial = std::make_shared<engine::Material>(engine::Shader::Find("Engine/DirtWeights"));
    std::shared_ptr<const engine::Material> material = _baseMaterial;
    // The factory holds its own shared pointer, so each lookup yields the one material that
    // BaseMaterial() returns.
    engine::AssetRegistry::RegisterDataAssetFactory<engine::Material>(kFloorMaterial,
                                                                      [material] { return material; });
}

StageFixture::~StageFixture() {
    // Runs first, while the user data and the material that tiles were set up with still exist.
    Shutdown();
    engine::AssetRegistry::ResetForTests();
    _userData.reset();
    _baseMaterial.reset();
    game::StageInterruptionStore::ResetInstanceForTests();
    game::UserDataNeighbours::ResetForTests();
    framework::SaveStore::ResetForTests();
}

game::DirtyFloorParam StageFixture::FreshParam(int areaIndex, int floorIndex, int countX, int countZ) {
    game::DirtyFloorParam p;
    p._areaIndex = static_cast<int16_t>(areaIndex);
    p._floorIndex = static_cast<int16_t>(floorIndex);
    p._edgeVertexCountX = static_cast<int16_t>(countX);
    p._edgeVertexCountZ = static_cast<int16_t>(countZ);
    p._edgeValidVertexCountX = p._edgeVertexCountX;
    p._edgeValidVertexCountZ = p._edgeVertexCountZ;
    // The product must fit 16 bits: 30 x 30 gives 900, and 181 x 181 = 32761 is the largest square
    // that fits.
    p._totalDirtCount = static_cast<int16_t>(countX * countZ);
    p._totalInitDirtCount = p._totalDirtCount;
    p._cleanedFlag = game::ChangeableBitFlag(countX * countZ);
    return p;
}

game::DirtyFloorParam StageFixture::WithCleanPoints(game::DirtyFloorParam param,
                                                    const std::vector<int>& points) {
    for (int i : points) {
        // A point listed twice counts once: on a 900-point record {3, 3} leaves 1 clean and 899
        // starting dirt.
        if (param._cleanedFlag.IsFlagOn(i)) continue;
        param._cleanedFlag.SetFlag(i, true);
        ++param._totalCleanCount;
        --param._totalInitDirtCount;
    }
    return param;
}

game::DirtyFloor& StageFixture::MakeTile(game::DirtyFloorParam& param, float x, float z) {
    game::DirtyFloorTemplate::EnsureRegistered();
    engine::GameObject* root = engine::GameObject::Create("Area");
    root->GetTransform().SetPosition({x - param._localPosition.x, 0.0f, z - param._localPosition.y});
    engine::GameObject* object =
        game::AssetLoader::Instantiate(game::DirtyFloorTemplate::Address(), {}, &root->GetTransform());
    EXPECT_NE(object, nullptr);
    auto& floor = *object->GetComponent<game::DirtyFloor>();
    // Cleaning is counted in the caller's record, so param has to outlive the tile.
    floor.Setup(*_userData, *_baseMaterial, param);
    return floor;
}

} // namespace stage_test
