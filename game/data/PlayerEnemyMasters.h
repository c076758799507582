#pragma once
// The tables that tune the player slime, its four talents and the stage enemies.

#include "game/data/MasterTable.h"

#include <cstdint>
#include <string>

namespace game {

// The slime's base values; the game reads the row at position 0.
struct PlayerSettingsMasterRow {
    int32_t ID = 0;
    float BaseSize = 0;
    float BaseSpeed = 0;
    float BaseCapacity = 0;
    float BoostTime = 0;
    float BoostSizeRate = 0;
    float BoostSpeedRate = 0;
    float BoostCapacityRate = 0;
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("BaseSize", BaseSize);
        v.Field("BaseSpeed", BaseSpeed);
        v.Field("BaseCapacity", BaseCapacity);
        v.Field("BoostTime", BoostTime);
        v.Field("BoostSizeRate", BoostSizeRate);
        v.Field("BoostSpeedRate", BoostSpeedRate);
        v.Field("BoostCapacityRate", BoostCapacityRate);
    }
};

// One level of one talent in one level table (the rows of one TableType, in table order).
struct PlayerLevelMasterRow {
    int32_t ID = 0;
    int32_t TableType = 0;
    int32_t Index = 0;
    float Rate = 0;
    int32_t Cost = 0;
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("TableType", TableType);
        v.Field("Index", Index);
        v.Field("Rate", Rate);
        v.Field("Cost", Cost);
    }
};

// Enemy rules shared by every stage; the game reads the row at position 0.
struct EnemySettingsMasterRow {
    int32_t ID = 0;
    float HealInterval = 0;
    float HealHp = 0;
    float PlayerHitDamage = 0;
    float BuddyHitDamage = 0;
    float WeakBodySize = 0;
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("HealInterval", HealInterval);
        v.Field("HealHp", HealHp);
        v.Field("PlayerHitDamage", PlayerHitDamage);
        v.Field("BuddyHitDamage", BuddyHitDamage);
        v.Field("WeakBodySize", WeakBodySize);
    }
};

// One enemy level: level n is the row at position n - 1.
struct EnemyLevelMasterRow {
    int32_t ID = 0;
    float Hp = 0;
    float BodySizePercent = 0;
    float BoundPower = 0;
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("Hp", Hp);
        v.Field("BodySizePercent", BodySizePercent);
        v.Field("BoundPower", BoundPower);
    }
};

// The enemy of one stage, found by (WorldId, StageNo).
struct WorldEnemyMasterRow {
    int32_t ID = 0;
    int32_t WorldId = 0;
    int32_t StageNo = 0;
    bool EnemySpawnType1 = false;
    bool EnemySpawnType2 = false;
    int32_t EnemyBodySkinId = 0;
    float EnemySizeMin = 0;
    float EnemySizeMax = 0;
    float EnemyBoundDamage = 0;
    float EnemySpeed = 0;
    std::string EnemyRewardMoney; // "value,min count,max count"
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("WorldId", WorldId);
        v.Field("StageNo", StageNo);
        v.Field("EnemySpawnType1", EnemySpawnType1);
        v.Field("EnemySpawnType2", EnemySpawnType2);
        v.Field("EnemyBodySkinId", EnemyBodySkinId);
        v.Field("EnemySizeMin", EnemySizeMin);
        v.Field("EnemySizeMax", EnemySizeMax);
        v.Field("EnemyBoundDamage", EnemyBoundDamage);
        v.Field("EnemySpeed", EnemySpeed);
        v.Field("EnemyRewardMoney", EnemyRewardMoney);
    }
};

GAME_DECLARE_MASTER_TABLE(PlayerSettingsMaster, PlayerSettingsMasterRow);
GAME_DECLARE_MASTER_TABLE(PlayerSizeMaster, PlayerLevelMasterRow);
GAME_DECLARE_MASTER_TABLE(PlayerSpeedMaster, PlayerLevelMasterRow);
GAME_DECLARE_MASTER_TABLE(PlayerCapacityMaster, PlayerLevelMasterRow);
GAME_DECLARE_MASTER_TABLE(PlayerBuddyMaster, PlayerLevelMasterRow);
GAME_DECLARE_MASTER_TABLE(EnemySettingsMaster, EnemySettingsMasterRow);
GAME_DECLARE_MASTER_TABLE(EnemyLevelMaster, EnemyLevelMasterRow);
GAME_DECLARE_MASTER_TABLE(WorldEnemyMaster, WorldEnemyMasterRow);

} // namespace game
