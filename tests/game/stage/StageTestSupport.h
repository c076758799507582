#pragma once
// A headless engine at one fixed step (0.02 s) per frame, the save store on an in-memory file
// system, a fresh interrupted-stage store, a user data without the later layers' parts, the
// floor material registered at an address, and helpers that make tile records and tiles.

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/storage/MemoryFileSystem.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserData.h"
#include "game/stage/DirtyFloor.h"
#include "game/stage/DirtyFloorParam.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>

namespace stage_test {

class StageFixture : public testing_support::EngineFixture {
protected:
    // The address the fixture registers the floor material at.
    static constexpr const char* kFloorMaterial = "Materials/Floor_Test";

    StageFixture();
    ~StageFixture() override;

    // A countX x countZ record, every point dirty; the dirt counts cover every point.
    static game::DirtyFloorParam FreshParam(int areaIndex, int floorIndex, int countX = 30, int countZ = 30);
    // The record with the listed points clean (counted in, the starting dirt lowered).
    static game::DirtyFloorParam WithCleanPoints(game::DirtyFloorParam param, const std::vector<int>& points);

    // A tile from the template at world position (x, 0, z), set up on param and given the record.
    game::DirtyFloor& MakeTile(game::DirtyFloorParam& param, float x = 0.0f, float z = 0.0f);

    game::StageInterruptionStore& Store() { return *game::StageInterruptionStore::Instance(); }
    game::UserData& User() { return *_userData; }
    const engine::Material& BaseMaterial() const { return *_baseMaterial; }

private:
    engine::MemoryFileSystem _fs;
    std::shared_ptr<engine::Material> _baseMaterial;
    std::unique_ptr<game::UserData> _userData;
};

} // namespace stage_test
