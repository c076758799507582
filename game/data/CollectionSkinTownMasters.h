#pragma once
// The tables of the collection cards, the slime's skins and the town.
//
// Ties the readers compute from one another, kept by the data:
//   - the category of card k (0-based) has Index = k and is CollectionMaster.CategoryId k + 1;
//   - the item in cell c (0 to 8) of card k has ID = k * 9 + c + 1 and IndexInCategory = c;
//   - building index b (its STownStatusKind) is the STownBuildingMaster row at position b,
//     with ID = b + 1.

#include "game/data/MasterEnums.h"
#include "game/data/MasterTable.h"

#include <cstdint>
#include <string>

namespace game {

// One collection item.
struct CollectionMasterRow {
    int32_t ID = 0;
    int32_t CategoryId = 0;      // category index + 1
    int32_t IndexInCategory = 0; // cell 0..8 of the 3 x 3 card, in reading order
    std::string AddressName;
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("CategoryId", CategoryId);
        v.Field("IndexInCategory", IndexInCategory);
        v.Field("AddressName", AddressName);
    }
};

// One collection category: one card.
struct CollectionCategoryMasterRow {
    int32_t ID = 0;
    int32_t Index = 0; // equal to the row's position
    CollectionStatusType StatusType = CollectionStatusType::Size;
    std::string Name;     // internal; not read
    std::string DispName; // shown as it is, not as a text key
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("Index", Index);
        v.Field("StatusType", StatusType);
        v.Field("Name", Name);
        v.Field("DispName", DispName);
    }
};

// One collection level of an item: reached at RequiredNum collected.
struct CollectionLevelMasterRow {
    int32_t ID = 0;
    int32_t Level = 0;
    int32_t RequiredNum = 0;
    std::string FrameColorCode; // HTML colour digits, without the prefix
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("Level", Level);
        v.Field("RequiredNum", RequiredNum);
        v.Field("FrameColorCode", FrameColorCode);
    }
};

// One skin, identified by (SkinType, SkinId).
struct SkinMasterRow {
    int32_t ID = 0;
    SkinCategoryKind SkinType = SkinCategoryKind::Face;
    int32_t SkinId = 0;
    int32_t Index = 0; // shop order within the category
    std::string IconAddressablsName;
    std::string ResourceAddressablsName; // empty on a topping: no object
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("SkinType", SkinType);
        v.Field("SkinId", SkinId);
        v.Field("Index", Index);
        v.Field("IconAddressablsName", IconAddressablsName);
        v.Field("ResourceAddressablsName", ResourceAddressablsName);
    }
};

// Where toppings sit on one body skin.
struct SkinBodyMasterRow {
    int32_t ID = 0;
    int32_t SkinId = 0;
    float OffsetY = 0;
    float OffsetZ = 0;
    float ScaleToppingOnHead = 0;
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("SkinId", SkinId);
        v.Field("OffsetY", OffsetY);
        v.Field("OffsetZ", OffsetZ);
        v.Field("ScaleToppingOnHead", ScaleToppingOnHead);
    }
};

// How one topping skin is attached.
struct SkinToppingMasterRow {
    int32_t ID = 0;
    int32_t SkinId = 0;
    ToppingTarget Target = ToppingTarget::Body;
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("SkinId", SkinId);
        v.Field("Target", Target);
    }
};

// One of the ten town buildings, in building-index order.
struct STownBuildingMasterRow {
    int32_t ID = 0; // building index + 1
    int32_t SortIndex = 0;
    STownStatusKind StatusType = STownStatusKind::SlimeSizeUp;
    std::string Code;
    std::string NameTextId;
    std::string NameLBTextId;
    std::string ExplanationTextId;
    std::string UnitTextId;
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("SortIndex", SortIndex);
        v.Field("StatusType", StatusType);
        v.Field("Code", Code);
        v.Field("NameTextId", NameTextId);
        v.Field("NameLBTextId", NameLBTextId);
        v.Field("ExplanationTextId", ExplanationTextId);
        v.Field("UnitTextId", UnitTextId);
    }
};

// One level of one building status: row k of a building is its step from level k to k + 1.
struct STownBuildingLevelMasterRow {
    int32_t ID = 0;
    STownStatusKind StatusType = STownStatusKind::SlimeSizeUp;
    int32_t Level = 0; // as authored; the game takes levels from the row order
    int32_t Exp = 0;
    float StatusValue = 0;
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("StatusType", StatusType);
        v.Field("Level", Level);
        v.Field("Exp", Exp);
        v.Field("StatusValue", StatusValue);
    }
};

// The town slime and its camera; the game reads the row at position 0.
struct STownSettingsMasterRow {
    int32_t ID = 0;
    float CameraFOV = 0;
    float CameraAngleY = 0;
    float CameraDistance = 0;
    float SlimeSpeed = 0;
    template <class V> void VisitFields(V& v) {
        v.Field("ID", ID);
        v.Field("CameraFOV", CameraFOV);
        v.Field("CameraAngleY", CameraAngleY);
        v.Field("CameraDistance", CameraDistance);
        v.Field("SlimeSpeed", SlimeSpeed);
    }
};

GAME_DECLARE_MASTER_TABLE(CollectionMaster, CollectionMasterRow);
GAME_DECLARE_MASTER_TABLE(CollectionLevelMaster, CollectionLevelMasterRow);
GAME_DECLARE_MASTER_TABLE(SkinMaster, SkinMasterRow);
GAME_DECLARE_MASTER_TABLE(SkinBodyMaster, SkinBodyMasterRow);
GAME_DECLARE_MASTER_TABLE(SkinToppingMaster, SkinToppingMasterRow);
GAME_DECLARE_MASTER_TABLE(STownBuildingMaster, STownBuildingMasterRow);
GAME_DECLARE_MASTER_TABLE(STownBuildingLevelMaster, STownBuildingLevelMasterRow);
GAME_DECLARE_MASTER_TABLE(STownSettingsMaster, STownSettingsMasterRow);

class CollectionCategoryMaster final
    : public MasterTable<CollectionCategoryMaster, CollectionCategoryMasterRow> {
public:
    using MasterTable::MasterTable;
    static std::string Name();

    static constexpr int32_t CollectionNumInCategory = 9; // items per category, cells per card
    static constexpr int32_t BingoLineNum = 8;            // three rows, three columns, two diagonals
    static constexpr int32_t BingoSizeW = 3;
    static constexpr int32_t BingoSizeH = 3;

    // The four categories; categories are identified by their Index, not by this.
    enum class CategoryKind : int32_t { Fruits = 0, Food = 1, Tool = 2, Toy = 3 };
};

} // namespace game
