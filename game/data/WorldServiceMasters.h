#pragma once
// The tables of the worlds' stages and of the services around a stage: clean sweep, result
// rewards, interstitial ads, review prompt, push reminders and stage-wide settings.

#include "game/data/MasterEnums.h"
#include "game/data/MasterTable.h"

#include <cstdint>
#include <string>

namespace game {

// One stage of one world, found by (WorldId, StageNo). Authored with ID = position + 1:
// the save data keeps a clear count per stage at ID - 1.
struct WorldMasterRow {
    int32_t ID = 0;
    int32_t WorldId = 0;
    int32_t StageNo = 0;
    int32_t Version = 0;
    std::string StageAddressName;
    std::string FloorMaterialAddressName;
    bool EndOfWorld = false;
    float SlimeInitialiSizeRate = 0;
    float SlimeInitialiSpeedRate = 0;
    float SlimeInitialiCapacityRate = 0;
    float DirtRate = 0;
    float DirtTradeRate = 0;
    int32_t MoneyObjectValue = 0;
    float MoneyObjectScale = 0;
    float SlimeColliderMaxRate = 0;
    std::string CollectionCategoryIds; // category IDs, comma-separated
    std::string TreasureBoxMoney;      // pieces,min,max
    std::string TreasureBoxGem;        // pieces,min,max
    std::string HumanQuestMoney;       // value,count
    std::string HumanQuestGem;         // value,count
    std::string CleanSweepRewardMoney; // two money figures
    std::string ClearRewardGem;        // two gem figures
    std::string BgmName;
    std::string EnvSoundName;
    float DefaultCamDist = 0;
    std::string SurveyCamPos; // x,y,z
    std::string SurveyCamRot; // Euler angles x,y,z in degrees
    bool ReviewEnable = false;
    int32_t InterstitialAdIntervalOverride = 0; // -1 for none
    bool BoostItemPattern1 = false;
    bool BoostItemPattern2 = false;
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("WorldId", WorldId);
        v.Field("StageNo", StageNo);
        v.Field("Version", Version);
        v.Field("StageAddressName", StageAddressName);
        v.Field("FloorMaterialAddressName", FloorMaterialAddressName);
        v.Field("EndOfWorld", EndOfWorld);
        v.Field("SlimeInitialiSizeRate", SlimeInitialiSizeRate);
        v.Field("SlimeInitialiSpeedRate", SlimeInitialiSpeedRate);
        v.Field("SlimeInitialiCapacityRate", SlimeInitialiCapacityRate);
        v.Field("DirtRate", DirtRate);
        v.Field("DirtTradeRate", DirtTradeRate);
        v.Field("MoneyObjectValue", MoneyObjectValue);
        v.Field("MoneyObjectScale", MoneyObjectScale);
        v.Field("SlimeColliderMaxRate", SlimeColliderMaxRate);
        v.Field("CollectionCategoryIds", CollectionCategoryIds);
        v.Field("TreasureBoxMoney", TreasureBoxMoney);
        v.Field("TreasureBoxGem", TreasureBoxGem);
        v.Field("HumanQuestMoney", HumanQuestMoney);
        v.Field("HumanQuestGem", HumanQuestGem);
        v.Field("CleanSweepRewardMoney", CleanSweepRewardMoney);
        v.Field("ClearRewardGem", ClearRewardGem);
        v.Field("BgmName", BgmName);
        v.Field("EnvSoundName", EnvSoundName);
        v.Field("DefaultCamDist", DefaultCamDist);
        v.Field("SurveyCamPos", SurveyCamPos);
        v.Field("SurveyCamRot", SurveyCamRot);
        v.Field("ReviewEnable", ReviewEnable);
        v.Field("InterstitialAdIntervalOverride", InterstitialAdIntervalOverride);
        v.Field("BoostItemPattern1", BoostItemPattern1);
        v.Field("BoostItemPattern2", BoostItemPattern2);
    }
};

// One clean-sweep variant, selected by a remote value (position = value - 1).
struct CleanSweepSettingMasterRow {
    int32_t ID = 0;
    bool DialogEnable = false;
    bool CleanEnoughEnable = false;
    int32_t StageClearPercent = 0;
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("DialogEnable", DialogEnable);
        v.Field("CleanEnoughEnable", CleanEnoughEnable);
        v.Field("StageClearPercent", StageClearPercent);
    }
};

// One step of the sequence of result-reward skins.
struct ResultRewardMasterRow {
    int32_t ID = 0;
    int32_t Sequence = 0;
    SkinCategoryKind SkinType = SkinCategoryKind::Face;
    int32_t SkinId = 0;
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("Sequence", Sequence);
        v.Field("SkinType", SkinType);
        v.Field("SkinId", SkinId);
    }
};

// One interstitial-ad variant, selected by a remote value (position = value - 1).
struct InterstitialAdSettingMasterRow {
    int32_t ID = 0;
    int32_t IntervalTime = 0;
    int32_t RewardMoney = 0;
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("IntervalTime", IntervalTime);
        v.Field("RewardMoney", RewardMoney);
    }
};

// One review-prompt variant, selected by a remote value (position = value - 1).
struct ReviewSettingMasterRow {
    int32_t ID = 0;
    bool PopupEnable = false;
    int32_t GemReward = 0;
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("PopupEnable", PopupEnable);
        v.Field("GemReward", GemReward);
    }
};

// One scheduled reminder.
struct PushNotificationMasterRow {
    int32_t ID = 0;
    int32_t ElapsedDays = 0;
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("ElapsedDays", ElapsedDays);
    }
};

// One reminder wording: keys of localised texts.
struct PushNotificationTextMasterRow {
    int32_t ID = 0;
    std::string TitleTextId;
    std::string MessageTextId;
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("TitleTextId", TitleTextId);
        v.Field("MessageTextId", MessageTextId);
    }
};

// Stage-wide settings; the game reads the row at position 0.
struct SettingsMasterRow {
    int32_t ID = 0;
    int32_t StageClearPercent = 0; // not read: the clean-sweep row gives it
    int32_t StageScrapPercent = 0;
    int32_t SkinRewardPercentMin = 0;
    int32_t SkinRewardPercentMax = 0;
    float StageZoomOutDistance = 0;
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("StageClearPercent", StageClearPercent);
        v.Field("StageScrapPercent", StageScrapPercent);
        v.Field("SkinRewardPercentMin", SkinRewardPercentMin);
        v.Field("SkinRewardPercentMax", SkinRewardPercentMax);
        v.Field("StageZoomOutDistance", StageZoomOutDistance);
    }
};

GAME_DECLARE_MASTER_TABLE(WorldMaster, WorldMasterRow);
GAME_DECLARE_MASTER_TABLE(CleanSweepSettingMaster, CleanSweepSettingMasterRow);
GAME_DECLARE_MASTER_TABLE(ResultRewardMaster, ResultRewardMasterRow);
GAME_DECLARE_MASTER_TABLE(InterstitialAdSettingMaster, InterstitialAdSettingMasterRow);
GAME_DECLARE_MASTER_TABLE(ReviewSettingMaster, ReviewSettingMasterRow);
GAME_DECLARE_MASTER_TABLE(PushNotificationMaster, PushNotificationMasterRow);
GAME_DECLARE_MASTER_TABLE(PushNotificationTextMaster, PushNotificationTextMasterRow);
GAME_DECLARE_MASTER_TABLE(SettingsMaster, SettingsMasterRow);

} // namespace game
