#pragma once
// What the enemy and stage-character tests share: the stage fixture with the character templates
// registered, enemy master rows of the test's choosing, a user data holding an enemy model and a
// body-size talent whose value the test sets, a money-drop port that records its drops, a floor
// area of square tiles, and an enemy made from its template (without its skin, whose body skins
// need the skin tables).

#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/data/PlayerEnemyMasters.h"
#include "game/save/TalentSection.h"
#include "game/save/UserData.h"
#include "game/stage/DirtyFloorManager.h"
#include "game/stage/EnemyController.h"
#include "game/stage/EnemyModel.h"
#include "game/stage/MoneyDropPort.h"
#include "tests/game/stage/StageTestSupport.h"

#include <memory>
#include <vector>

namespace stage_test {

class FakeBodySizeTalent final : public game::ITalent {
public:
    void Set(float value) { _value.SetValue(value); }
    game::TalentKind Kind() const override { return game::TalentKind::BodySize; }
    int32_t GetLevel() const override { return 1; }
    float GetValue() const override { return _value.Value(); }
    const engine::ReadOnlyReactiveProperty<float>& Value() const override { return _value; }
    void SetTownStatusRate(float) override {}
    void SetBonus(float) override {}
    float ComputeValueWithBonus(int32_t, float) const override { return 1.0f; }
    float ComputeValueWithBonuses(int32_t, float, float) const override { return 1.0f; }
    float ComputeValueAt(int32_t) const override { return 1.0f; }
    void Load() override {}
    void Save() override {}
    void OnEvent(game::UserDataEvent) override {}
    void Dispose() override {}

private:
    engine::ReactiveProperty<float> _value{1.0f};
};

class RecordingDrops final : public game::IMoneyDropPort {
public:
    struct Drop {
        game::DropCurrency kind;
        int32_t value;
        int32_t count;
        float range;
        float directionY;
        engine::Vector3 position;
    };
    std::vector<Drop> drops;
    engine::Task<> SpawnAsync(game::DropCurrency kind, int32_t value, int32_t count, float range,
                              float directionY, engine::Vector3 position, engine::CancellationToken) override;
};

class EnemyFixture : public StageFixture {
protected:
    // Five levels: HP 10, 20, 30, 40, 50; body size 20, 40, 60, 80, 100 %; bound power 1 .. 5.
    static std::vector<game::EnemyLevelMasterRow> FiveLevels();
    static game::EnemySettingsMasterRow Settings();
    static game::WorldEnemyMasterRow WorldEnemy();

    EnemyFixture();
    ~EnemyFixture() override;

    game::UserData& Enemies() { return *_user; }
    game::EnemyModel& Model() { return *game::EnemyModel::Of(*_user); }
    FakeBodySizeTalent& BodySize() { return *_bodySize; }
    RecordingDrops& Drops() { return _drops; }

    // A countX x countZ area (index 0) of 1.5-unit tiles with 3 x 3 points each, its first tile
    // centred at the origin, every point dirty but those listed per tile; set up.
    game::DirtyFloorManager& MakeFloors(int countX, int countZ,
                                        const std::vector<std::vector<int>>& cleanPointsPerTile = {});
    // An enemy from the template at (x, 0, z), its skin left out; set up (not yet started).
    game::EnemyController& MakeEnemy(float x, float z, game::WorldEnemyMasterRow row = WorldEnemy());
    void StepSeconds(float seconds);

private:
    std::unique_ptr<game::UserData> _user;
    FakeBodySizeTalent* _bodySize = nullptr;
    RecordingDrops _drops;
};

} // namespace stage_test
