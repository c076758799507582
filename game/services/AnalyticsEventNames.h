#pragma once
// The texts of the game's analytics events: one event name per kind, and the names of the
// parameters. Parameter names within one event are distinct, and the talents' kind texts
// are four distinct texts, so no event repeats a name.
#include "game/save/TalentSection.h"
#include "game/services/AnalyticsEventKind.h"

#include <array>
#include <string>

namespace game {

struct AnalyticsEventNames {
    // By kind; read only.
    static const std::array<std::string, kAnalyticsEventKindCount>& EventNames();
    // Fails (engine::IndexOutOfRangeError) for a value outside the kinds.
    static const std::string& NameOf(AnalyticsEventKind kind);
    // The parameter name of a talent's entry, by its kind; the empty text outside the four.
    static std::string TalentKindText(TalentKind kind);
};

// Parameter names, revealed on use.
struct AnalyticsParams {
    static std::string Label();
    static std::string Fixed();
    static std::string FirstVersion();
    static std::string CurrentVersion();
    static std::string UserId();
    static std::string WorldId();
    static std::string Stage();
    static std::string Money();
    static std::string Gems();
    static std::string Milestone();
    static std::string StageClears();
    static std::string WorldClears();
    static std::string TotalStageClears();
    static std::string TotalWorldClears();
    static std::string CleanPercent();
    static std::string TotalPlayTime();
    static std::string TotalMoveTime();
    static std::string StagePlayTime();
    static std::string StageMoveTime();
    static std::string Talent();
    static std::string Level();
    static std::string WithAd();
    static std::string BoostCount();
    static std::string ReviewRating();
    static std::string StatusCode();
    static std::string ErrorMessage();
    static std::string OwnBuildingMoney();
    static std::string ConversionBuildingMoney();
    static std::string TotalBuildingLevel();
    static std::string StayingSeconds();
    static std::string BuildingCode();
    static std::string BuildingLevel();
    static std::string Amount();
    static std::string AdNetwork();
    static std::string AdUnit();
    static std::string AdFormat();
    static std::string AdRevenue();
    static std::string Placement();
};

} // namespace game
