/*
 * Turns event kinds, talent kinds and parameter accessors into the exact texts used in analytics
 * events. Event names sit in one table indexed by kind, which NameOf reads with a range check;
 * talent texts come from a switch, and each parameter name has its own small function generated by
 * a macro.
 */
#include "game/services/AnalyticsEventNames.h"

#include "engine/core/Errors.h"
#include "game/base/HiddenText.h"

namespace game {

const std::array<std::string, kAnalyticsEventKindCount>& AnalyticsEventNames::EventNames() {
    // Built once, on the first call. The order must match AnalyticsEventKind, because the position
    // is the only link: StageStart_V2 has the value 4 and so takes the fifth text,
    // "stage_start_v2". A kind added without its text here still compiles, but shifts the later
    // names or leaves the last one empty.
    static const std::array<std::string, kAnalyticsEventKindCount> names{
        Hide("ad_interstitial").Reveal(),
        Hide("ad_reward").Reveal(),
        Hide("first_play").Reveal(),
        Hide("login").Reveal(),
        Hide("stage_start_v2").Reveal(),
        Hide("stage_clean").Reveal(),
        Hide("stage_clean_sweep").Reveal(),
        Hide("stage_clear_v2").Reveal(),
        Hide("world_clear_v2").Reveal(),
        Hide("talent_level_up").Reveal(),
        Hide("remote_config_invalid").Reveal(),
        Hide("world_transition_start").Reveal(),
        Hide("review").Reveal(),
        Hide("treasure_box").Reveal(),
        Hide("boost").Reveal(),
        Hide("stown_in").Reveal(),
        Hide("stown_out").Reveal(),
        Hide("stown_start").Reveal(),
        Hide("stown_building_level_up").Reveal(),
        Hide("stown_treasure_box").Reveal(),
    };
    return names;
}

const std::string& AnalyticsEventNames::NameOf(AnalyticsEventKind kind) {
    // Valid positions run from 0 to 19. Count itself is 20, so passing it fails like any other
    // value outside the table.
    return engine::At(EventNames(), static_cast<long long>(kind));
}

std::string AnalyticsEventNames::TalentKindText(TalentKind kind) {
    switch (kind) {
    case TalentKind::BodySize:
        return Hide("talent_body_size").Reveal();
    case TalentKind::WalkSpeed:
        return Hide("talent_walk_speed").Reveal();
    case TalentKind::CleanCapacity:
        return Hide("talent_clean_capacity").Reveal();
    case TalentKind::Buddy:
        return Hide("talent_buddy").Reveal();
    }
    // Reached only by a value that matches none of the four cases, such as a number cast to
    // TalentKind.
    return {};
}

// Defines one AnalyticsParams member that returns the given text. Fn must be declared in the
// struct under the same name, so a new parameter needs a line in both places.
#define SLIME_ANALYTICS_PARAM(Fn, text)                                                                      \
    std::string AnalyticsParams::Fn() {                                                                      \
        return Hide(text).Reveal();                                                                          \
    }

// The function name does not always match the text: Label gives "ab_label", Fixed "sdk_name" and
// CurrentVersion "app_version". AdFormat gives "ad_type", while AdManager's revenue events use
// "ad_format" for their own key.
SLIME_ANALYTICS_PARAM(Label, "ab_label")
SLIME_ANALYTICS_PARAM(Fixed, "sdk_name")
SLIME_ANALYTICS_PARAM(FirstVersion, "first_version")
SLIME_ANALYTICS_PARAM(CurrentVersion, "app_version")
SLIME_ANALYTICS_PARAM(UserId, "user_id")
SLIME_ANALYTICS_PARAM(WorldId, "world_id")
SLIME_ANALYTICS_PARAM(Stage, "stage")
SLIME_ANALYTICS_PARAM(Money, "money")
SLIME_ANALYTICS_PARAM(Gems, "gems")
SLIME_ANALYTICS_PARAM(Milestone, "milestone")
SLIME_ANALYTICS_PARAM(StageClears, "stage_clears")
SLIME_ANALYTICS_PARAM(WorldClears, "world_clears")
SLIME_ANALYTICS_PARAM(TotalStageClears, "total_stage_clears")
SLIME_ANALYTICS_PARAM(TotalWorldClears, "total_world_clears")
SLIME_ANALYTICS_PARAM(CleanPercent, "clean_percent")
SLIME_ANALYTICS_PARAM(TotalPlayTime, "total_play_time")
SLIME_ANALYTICS_PARAM(TotalMoveTime, "total_move_time")
SLIME_ANALYTICS_PARAM(StagePlayTime, "stage_play_time")
SLIME_ANALYTICS_PARAM(StageMoveTime, "stage_move_time")
SLIME_ANALYTICS_PARAM(Talent, "talent")
SLIME_ANALYTICS_PARAM(Level, "level")
SLIME_ANALYTICS_PARAM(WithAd, "with_ad")
SLIME_ANALYTICS_PARAM(BoostCount, "boost_count")
SLIME_ANALYTICS_PARAM(ReviewRating, "review_rating")
SLIME_ANALYTICS_PARAM(StatusCode, "status_code")
SLIME_ANALYTICS_PARAM(ErrorMessage, "error_message")
SLIME_ANALYTICS_PARAM(OwnBuildingMoney, "own_building_money")
SLIME_ANALYTICS_PARAM(ConversionBuildingMoney, "conversion_building_money")
SLIME_ANALYTICS_PARAM(TotalBuildingLevel, "total_building_level")
SLIME_ANALYTICS_PARAM(StayingSeconds, "staying_seconds")
SLIME_ANALYTICS_PARAM(BuildingCode, "building_code")
SLIME_ANALYTICS_PARAM(BuildingLevel, "building_level")
SLIME_ANALYTICS_PARAM(Amount, "amount")
SLIME_ANALYTICS_PARAM(AdNetwork, "ad_network")
SLIME_ANALYTICS_PARAM(AdUnit, "ad_unit")
SLIME_ANALYTICS_PARAM(AdFormat, "ad_type")
SLIME_ANALYTICS_PARAM(AdRevenue, "ad_revenue")
SLIME_ANALYTICS_PARAM(Placement, "placement")

#undef SLIME_ANALYTICS_PARAM

} // namespace game
