/*
 * Builds the world that enemy and character tests run in and tears it down again. The constructor
 * resets process-wide state, installs the enemy settings and a hand-built user data, and registers
 * the recording drop port; the destructor undoes this in an order that lets live objects go first.
 * Floors and enemies are then made on demand from the same user data, each set up before it is
 * returned. Payments made through the port end up in a list the tests read back.
 */
#include "tests/game/stage/EnemyTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "game/base/GameClock.h"
#include "game/save/UserDataNeighbours.h"
#include "game/services/AppServices.h"
#include "game/services/AssetLoader.h"
#include "game/stage/DirtyFloorArea.h"
#include "game/stage/StageCharacters.h"
#include "game/stage/StagePlaceMarker.h"

#include <gtest/gtest.h>

namespace stage_test {

// Records the request and finishes without awaiting anything, so no frames are spent on the drop
// itself. The cancellation token is left unnamed because there is nothing to cancel.
engine::Task<> RecordingDrops::SpawnAsync(game::DropCurrency kind, int32_t value, int32_t count, float range,
                                          float directionY, engine::Vector3 position,
                                          engine::CancellationToken) {
    drops.push_back({kind, value, count, range, directionY, position});
    co_return;
}

std::vector<game::EnemyLevelMasterRow> EnemyFixture::FiveLevels() {
    std::vector<game::EnemyLevelMasterRow> rows;
    // Counting starts at 1 so that the ID doubles as the multiplier: ID 3 gets HP 30, body size 60
    // and bound power 3.
    for (int i = 1; i <= 5; ++i) {
        game::EnemyLevelMasterRow row;
        row.ID = i;
        row.Hp = 10.0f * static_cast<float>(i);
        row.BodySizePercent = 20.0f * static_cast<float>(i);
        row.BoundPower = static_cast<float>(i);
        rows.push_back(row);
    }
    return rows;
}

game::EnemySettingsMasterRow EnemyFixture::Settings() {
    game::EnemySettingsMasterRow row;
    row.ID = 1;
    row.HealInterval = 1.0f;
    row.HealHp = 2.0f;
    row.PlayerHitDamage = 3.0f;
    row.BuddyHitDamage = 1.0f;
    row.WeakBodySize = 0.5f;
    return row;
}

game::WorldEnemyMasterRow EnemyFixture::WorldEnemy() {
    game::WorldEnemyMasterRow row;
    row.EnemySpawnType1 = true;
    row.EnemyBodySkinId = 1;
    row.EnemySizeMin = 0.5f;
    row.EnemySizeMax = 2.0f;
    row.EnemyBoundDamage = 1.0f;
    row.EnemySpeed = 0.1f;
    row.EnemyRewardMoney = "10,3,5";
    return row;
}

EnemyFixture::EnemyFixture() {
    game::AppServices::ResetForTests();
    game::AppServices::SetInitialized(true);
    game::GameClock::ResetPause();
    engine::Random::ResetForTests();
    // The settings are static, so they outlive the fixture unless the destructor resets them.
    game::EnemySettings::SetForTests(Settings(), FiveLevels());
    game::RegisterStageCharacters();
    game::UserDataNeighbours parts = game::UserDataNeighbours::Registered();
    // Only the body-size talent is supplied; other kinds get null. The lambda captures this
    // fixture, so it must not be called after the fixture is gone.
    parts.MakeTalent = [this](game::TalentKind kind) -> std::unique_ptr<game::ITalent> {
        if (kind != game::TalentKind::BodySize) return nullptr;
        auto talent = std::make_unique<FakeBodySizeTalent>();
        // The raw pointer is taken before ownership leaves with the return. It is what BodySize()
        // dereferences, and it stays valid only as long as the new owner keeps the talent.
        _bodySize = talent.get();
        return talent;
    };
    _user = std::make_unique<game::UserData>(parts);
    _user->DirtTankData().SetCapacity(100.0f);
    Model().Load();
    // The port is registered by address and is a member of this fixture, so the destructor has to
    // withdraw it before the member dies.
    game::IMoneyDropPort::SetInstance(&_drops);
}

EnemyFixture::~EnemyFixture() {
    // Runs before anything else is released, because floors and enemies were given a raw pointer
    // to the user data that is freed below.
    Shutdown();
    game::IMoneyDropPort::Clear(&_drops);
    _user.reset();
    game::EnemySettings::ResetForTests();
    game::AppServices::ResetForTests();
    game::GameClock::ResetPause();
}

game::DirtyFloorManager& EnemyFixture::MakeFloors(int countX, int countZ,
                                                  const std::vector<std::vector<int>>& cleanPointsPerTile) {
    std::vector<game::DirtyFloorParam> params;
    int32_t total = 0;
    for (int z = 0; z < countZ; ++z) {
        for (int x = 0; x < countX; ++x) {
            // Tiles are numbered row by row along x. In an area 3 wide, x = 2 and z = 1 give index
            // 5 and local position (3.0, 1.5).
            const int index = z * countX + x;
            game::DirtyFloorParam p = FreshParam(0, index, 3, 3);
            // The list may be shorter than the area: tiles past its end keep their fresh, dirty
            // points, and surplus entries are never read.
            if (index < static_cast<int>(cleanPointsPerTile.size()))
                p = WithCleanPoints(p, cleanPointsPerTile[static_cast<std::size_t>(index)]);
            p._localPosition = {1.5f * static_cast<float>(x), 1.5f * static_cast<float>(z)};
            // Summed after the clean points are applied, so the area's total is built from the
            // same parameters its tiles receive.
            total += p._totalInitDirtCount;
            params.push_back(p);
        }
    }
    auto* area = engine::GameObject::Create("Area")->AddComponent<game::DirtyFloorArea>();
    area->SetAreaIndex(0);
    area->SetTotalDirtCount(total);
    area->SetDirtyFloorParams(std::move(params));
    auto* manager = engine::GameObject::Create("FloorManager")->AddComponent<game::DirtyFloorManager>();
    manager->SetAreas({engine::Ref<game::DirtyFloorArea>(area)});
    engine::Task<> task = manager->SetupAsync(_user.get(), kFloorMaterial, {});
    App().RunUntil([&] { return task.IsCompleted(); }, 200);
    // The status is checked as well as completion, since a task can also complete by failing. A
    // fatal ASSERT is not possible here because the function returns a value.
    EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    return *manager;
}

game::EnemyController& EnemyFixture::MakeEnemy(float x, float z, game::WorldEnemyMasterRow row) {
    auto* marker = engine::GameObject::Create("Marker")->AddComponent<game::StagePlaceMarker>();
    marker->Set("Enemy", 12, {});
    marker->GetTransform().SetPosition({x, 0.0f, z});
    game::EnemyController* enemy = game::StageCharacters::MakeEnemy(*marker, 0);
    EXPECT_NE(enemy, nullptr);
    // Puts the movement and view back as they were and passes null for the third part, which
    // leaves the skin out. This has to come before the setup starts.
    enemy->SetParts(enemy->Movement(), enemy->View(), nullptr);
    engine::Task<> setup = enemy->SetupAsync(_user.get(), std::move(row), {});
    // A single step is expected to finish the setup; a setup that needs more frames fails the
    // check below.
    Step();
    EXPECT_EQ(setup.Status(), engine::TaskStatus::Succeeded);
    return *enemy;
}

void EnemyFixture::StepSeconds(float seconds) {
    // Converts at 0.02 s a step. Adding 0.5 before the cast rounds to the nearest step, so a
    // quotient just under a whole number does not lose one: 0.5 s gives about 25.5, cut to 25.
    Step(static_cast<int>(seconds / 0.02f + 0.5f));
}

} // namespace stage_test
