/*
 * Turns the player's saved data into named text parameters and hands them, with an event name and
 * a choice of analytics targets, to one sender function. Game events other than first play, login
 * and the remote configuration error start from BuildCommonParameters, add their own values and
 * leave through SendAll. Ad events come in through LogAdManagerEvent, which passes them on and may
 * derive a second event from them. Values are read at the moment of the call, so the caller's
 * order matters: a stage or world clear must be logged before the progress records it.
 */
#include "game/services/EventLogManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/math/Mathf.h"
#include "framework/core/MediationManager.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManagerAccess.h"
#include "game/save/InstallData.h"
#include "game/save/UserData.h"
#include "game/save/UserDataNeighbours.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsEventNames.h"
#include "game/services/AppServices.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/STownEventSource.h"

#include <limits>
#include <utility>

namespace game {

using framework::AnalyticsTargets;

namespace {

constexpr auto kFixedText = Hide("slime_cleaner");
// The two default placements are reported when no reward provider or interstitial placement has
// been set.
constexpr auto kDefaultRewardPlacement = Hide("reward_default");
constexpr auto kDefaultInterstitialPlacement = Hide("interstitial_default");
// Both markers are searched for inside the ad format with case respected, so a format written all
// in small letters matches neither.
constexpr auto kInterstitialMarker = Hide("Interstitial");
constexpr auto kRewardedMarker = Hide("Rewarded");
constexpr auto kDefaultBuildingCode = Hide("building_unknown");
constexpr auto kDuplicateParameter = Hide("EventLogManager: a parameter is already in the event: ");
constexpr auto kDebugPrefix = Hide("[Analytics] ");
constexpr auto kDebugSeparator = Hide(" = ");
constexpr auto kNoTownSource = Hide("EventLogManager: the user data's town section");

std::string IntText(int32_t value) {
    return engine::Format("{0}", value);
}
std::string FloatText(float value) {
    return engine::Format("{0}", value);
}
std::string BoolText(bool value) {
    return engine::Format("{0}", value);
}
// A counter that includes the clear being recorded; saturates instead of wrapping.
int32_t PlusOne(int32_t count) {
    // At 2147483647 the count comes back unchanged, because adding one would overflow a signed
    // integer, which is undefined behaviour.
    return count < std::numeric_limits<int32_t>::max() ? count + 1 : count;
}

// Finds the town section's event interface by a dynamic cast. A null section and a section without
// the interface both give a null pointer, on which Deref throws. The town events call this first,
// so in that case they fail before anything is built or sent.
const ISTownEventSource& TownOf(UserData& userData) {
    const auto* source = dynamic_cast<const ISTownEventSource*>(userData.GetSTownData());
    return engine::Deref(source, kNoTownSource.Reveal());
}

} // namespace

// The lambda holds the mediation manager by reference, so that manager must outlive this object.
EventLogManager::EventLogManager(framework::MediationManager& mediationManager)
    : _sender([&mediationManager](const std::string& name, const ParameterMap& parameters,
                                  AnalyticsTargets targets) {
          mediationManager.SendEvent(name, parameters, targets);
      }) {}

// An empty sender is accepted: events are then still built, with their duplicate checks, but go
// nowhere.
EventLogManager::EventLogManager(Sender sender) : _sender(std::move(sender)) {}

void EventLogManager::Send(AnalyticsEventKind kind, const ParameterMap& parameters,
                           AnalyticsTargets targets) {
    const std::string& name = AnalyticsEventNames::NameOf(kind);
    if (_sender) _sender(name, parameters, targets);
}

void EventLogManager::SendAll(AnalyticsEventKind kind, const ParameterMap& parameters) {
    Send(kind, parameters, AnalyticsTargets::All);
}

// A name that TryAdd refuses is logged as an error and not thrown, so a duplicate does not stop
// the event from being sent.
void EventLogManager::AddParameter(ParameterMap& parameters, const std::string& name, std::string value) {
    if (!parameters.TryAdd(name, std::move(value)))
        engine::Debug::LogError(kDuplicateParameter.Reveal() + name);
}

std::string EventLogManager::GetFixedText() {
    return kFixedText.Reveal();
}

std::string EventLogManager::AnalyticsLabel() {
    const GameRemoteConfig* config = AppServices::RemoteConfig();
    // Without a remote configuration the label parameter is still added by the callers, with an
    // empty value.
    return config != nullptr ? config->AnalyticsLabel() : std::string();
}

// Game events pass in the install data of the user data, while the ad path passes a copy it has
// loaded itself. The four names added here are taken: a caller that adds one of them again gets
// the duplicate error from AddParameter.
EventLogManager::ParameterMap EventLogManager::BuildCommonParameters(const InstallData& installData) const {
    ParameterMap parameters;
    AddParameter(parameters, AnalyticsParams::Label(), AnalyticsLabel());
    AddParameter(parameters, AnalyticsParams::Fixed(), GetFixedText());
    AddParameter(parameters, AnalyticsParams::FirstVersion(), installData.FirstVersion().Text());
    AddParameter(parameters, AnalyticsParams::CurrentVersion(), installData.CurrentVersion().Text());
    return parameters;
}

std::string EventLogManager::DefaultRewardPlacement() {
    return kDefaultRewardPlacement.Reveal();
}
std::string EventLogManager::DefaultInterstitialPlacement() {
    return kDefaultInterstitialPlacement.Reveal();
}
std::string EventLogManager::InterstitialMarker() {
    return kInterstitialMarker.Reveal();
}
std::string EventLogManager::RewardedMarker() {
    return kRewardedMarker.Reveal();
}
std::string EventLogManager::DefaultBuildingCode() {
    return kDefaultBuildingCode.Reveal();
}

// The reward placement is asked of the provider at each event, so it can change between ads
// without being set again; the interstitial placement is a stored value. A kind that is not an ad
// gives an empty string.
std::string EventLogManager::GetAdPlacement(AnalyticsEventKind kind) const {
    if (kind == AnalyticsEventKind::AdReward)
        return _rewardPlacementProvider ? _rewardPlacementProvider() : DefaultRewardPlacement();
    if (kind == AnalyticsEventKind::AdInterstitial)
        return _interstitialPlacement ? *_interstitialPlacement : DefaultInterstitialPlacement();
    return {};
}

// Sends up to two events to the same targets: first the incoming one under its own name, then one
// of the game's own ad events with a fixed set of fields. The label is added to the caller's map
// itself, so the caller sees the change, and passing the same map twice reports a duplicate label.
void EventLogManager::LogAdManagerEvent(const std::string& eventName, ParameterMap& parameters,
                                        AnalyticsTargets targets) {
    AddParameter(parameters, AnalyticsParams::Label(), AnalyticsLabel());
    if (_sender) _sender(eventName, parameters, targets);

    const std::string* format = parameters.Find(AdManager::AdFormatKey());
    // The first event has already gone out, so leaving here, or below for a format with neither
    // marker such as Banner, drops only the second.
    if (format == nullptr) return;
    AnalyticsEventKind kind = AnalyticsEventKind::AdInterstitial;
    // The order of the two tests decides a format that holds both words: Rewarded Interstitial is
    // treated as an interstitial.
    if (format->find(InterstitialMarker()) != std::string::npos) {
        kind = AnalyticsEventKind::AdInterstitial;
    } else if (format->find(RewardedMarker()) != std::string::npos) {
        kind = AnalyticsEventKind::AdReward;
    } else {
        return;
    }

    // No user data reaches this method, so it loads the install data itself to fill in the
    // versions.
    InstallData installData;
    installData.Load();
    ParameterMap adEvent = BuildCommonParameters(installData);
    // A missing source key still produces the target parameter, with an empty value, so the second
    // event has the same set of names each time.
    const auto copy = [&](const std::string& from, const std::string& to) {
        const std::string* value = parameters.Find(from);
        AddParameter(adEvent, to, value != nullptr ? *value : std::string());
    };
    copy(AdManager::NetworkNameKey(), AnalyticsParams::AdNetwork());
    copy(AdManager::AdUnitIdKey(), AnalyticsParams::AdUnit());
    copy(AdManager::AdFormatKey(), AnalyticsParams::AdFormat());
    copy(AdManager::RevenueKey(), AnalyticsParams::AdRevenue());
    AddParameter(adEvent, AnalyticsParams::Placement(), GetAdPlacement(kind));
    Send(kind, adEvent, targets);
}

// The stage goes out through GetStageNoCapped, whereas LogStageClearEvents tests StageNo; the two
// need not agree, so don't swap one for the other.
void EventLogManager::AddWorldAndStage(ParameterMap& parameters, UserData& userData) {
    auto& progress = userData.StageProgressData();
    AddParameter(parameters, AnalyticsParams::WorldId(), IntText(progress.WorldId()));
    AddParameter(parameters, AnalyticsParams::Stage(), IntText(progress.GetStageNoCapped()));
}

// The text of the talent's kind becomes the parameter name and its level the value. Two talents of
// one kind, or a kind text equal to a name already in the event, would therefore collide and be
// logged as a duplicate. Null entries are skipped.
void EventLogManager::AddTalents(ParameterMap& parameters, UserData& userData) {
    for (const ITalent* talent : userData.Talents()) {
        if (talent == nullptr) continue;
        AddParameter(parameters, AnalyticsEventNames::TalentKindText(talent->Kind()),
                     IntText(talent->GetLevel()));
    }
}

// Builds its own map in place of the common one: it adds the user id and leaves out the first
// version.
void EventLogManager::LogFirstPlay(UserData& userData) {
    const InstallData& install = userData.InstallData();
    ParameterMap parameters;
    AddParameter(parameters, AnalyticsParams::Label(), AnalyticsLabel());
    AddParameter(parameters, AnalyticsParams::CurrentVersion(), install.CurrentVersion().Text());
    AddParameter(parameters, AnalyticsParams::Fixed(), GetFixedText());
    AddParameter(parameters, AnalyticsParams::UserId(), install.UserId());
    SendAll(AnalyticsEventKind::FirstPlay, parameters);
}

// Takes no user data, so it can be sent before that is available.
void EventLogManager::LogLogin() {
    ParameterMap parameters;
    AddParameter(parameters, AnalyticsParams::Label(), AnalyticsLabel());
    AddParameter(parameters, AnalyticsParams::Fixed(), GetFixedText());
    SendAll(AnalyticsEventKind::Login, parameters);
}

// With no configuration object at all, the event still goes out, with code 0 and an empty message.
void EventLogManager::LogRemoteConfigInvalid() {
    const GameRemoteConfig* config = AppServices::RemoteConfig();
    ParameterMap parameters;
    AddParameter(parameters, AnalyticsParams::StatusCode(),
                 IntText(config != nullptr ? config->ErrorCode() : 0));
    AddParameter(parameters, AnalyticsParams::ErrorMessage(),
                 config != nullptr ? config->ErrorMessage() : std::string());
    SendAll(AnalyticsEventKind::RemoteConfigInvalid, parameters);
}

void EventLogManager::LogStageStart(UserData& userData) {
    ParameterMap parameters = BuildCommonParameters(userData.InstallData());
    AddWorldAndStage(parameters, userData);
    AddParameter(parameters, AnalyticsParams::Money(), IntText(userData.MoneyData().GetMoney()));
    AddParameter(parameters, AnalyticsParams::Gems(), IntText(userData.GemData().GetGems()));
    AddTalents(parameters, userData);
    SendAll(AnalyticsEventKind::StageStart_V2, parameters);
}

void EventLogManager::LogStageClean(UserData& userData, float milestone) {
    auto& progress = userData.StageProgressData();
    ParameterMap parameters = BuildCommonParameters(userData.InstallData());
    AddWorldAndStage(parameters, userData);
    AddParameter(parameters, AnalyticsParams::Milestone(), FloatText(milestone));
    // The four clear counts go out as stored; only LogStageClear and LogWorldClear add a clear
    // that is still to be recorded.
    AddParameter(parameters, AnalyticsParams::StageClears(), IntText(progress.GetCurrentStageClearCount()));
    AddParameter(parameters, AnalyticsParams::WorldClears(), IntText(progress.GetCurrentWorldClearCount()));
    AddParameter(parameters, AnalyticsParams::TotalStageClears(), IntText(progress.TotalStageClears()));
    AddParameter(parameters, AnalyticsParams::TotalWorldClears(), IntText(progress.TotalWorldClears()));
    SendAll(AnalyticsEventKind::StageClean, parameters);
}

void EventLogManager::LogStageCleanSweep(UserData& userData) {
    ParameterMap parameters = BuildCommonParameters(userData.InstallData());
    AddWorldAndStage(parameters, userData);
    // Rounded down, so 99.9 is reported as 99 and 100 appears only when the percentage really
    // reaches it.
    const int32_t percent = engine::Mathf::FloorToInt(userData.FloorCleanProgress().CleanPercent());
    AddParameter(parameters, AnalyticsParams::CleanPercent(), IntText(percent));
    SendAll(AnalyticsEventKind::StageCleanSweep, parameters);
}

void EventLogManager::LogStageClear(UserData& userData) {
    auto& progress = userData.StageProgressData();
    auto& playMode = userData.PlayModeData();
    ParameterMap parameters = BuildCommonParameters(userData.InstallData());
    AddWorldAndStage(parameters, userData);
    AddParameter(parameters, AnalyticsParams::Money(), IntText(userData.MoneyData().GetMoney()));
    AddParameter(parameters, AnalyticsParams::Gems(), IntText(userData.GemData().GetGems()));
    AddParameter(parameters, AnalyticsParams::TotalPlayTime(), FloatText(playMode.TotalPlayTime().Value()));
    AddParameter(parameters, AnalyticsParams::TotalMoveTime(), FloatText(playMode.TotalMoveTime().Value()));
    AddParameter(parameters, AnalyticsParams::StagePlayTime(), FloatText(progress.StagePlayTime().Value()));
    AddParameter(parameters, AnalyticsParams::StageMoveTime(), FloatText(progress.StageMoveTime().Value()));
    // The counters are read before the clear is recorded; + 1 counts this clear.
    AddParameter(parameters, AnalyticsParams::StageClears(),
                 IntText(PlusOne(progress.GetCurrentStageClearCount())));
    // World counts stay as stored even when this stage finishes the world. With 2 stored, this
    // event reports 2 and the world event that follows reports 3.
    AddParameter(parameters, AnalyticsParams::WorldClears(), IntText(progress.GetCurrentWorldClearCount()));
    AddParameter(parameters, AnalyticsParams::TotalStageClears(),
                 IntText(PlusOne(progress.TotalStageClears())));
    AddParameter(parameters, AnalyticsParams::TotalWorldClears(), IntText(progress.TotalWorldClears()));
    AddTalents(parameters, userData);
    SendAll(AnalyticsEventKind::StageClear_V2, parameters);
}

// Raises the world counts by one for the world being finished, so calling it after the progress
// has recorded that clear would count the world twice. Unlike the stage event it carries no gems
// or times.
void EventLogManager::LogWorldClear(UserData& userData) {
    auto& progress = userData.StageProgressData();
    ParameterMap parameters = BuildCommonParameters(userData.InstallData());
    AddWorldAndStage(parameters, userData);
    AddParameter(parameters, AnalyticsParams::Money(), IntText(userData.MoneyData().GetMoney()));
    AddParameter(parameters, AnalyticsParams::WorldClears(),
                 IntText(PlusOne(progress.GetCurrentWorldClearCount())));
    AddParameter(parameters, AnalyticsParams::TotalWorldClears(),
                 IntText(PlusOne(progress.TotalWorldClears())));
    AddTalents(parameters, userData);
    SendAll(AnalyticsEventKind::WorldClear_V2, parameters);
}

// Call this once for each clear, before the progress records it, since both events add the clear
// themselves. The stage event goes first.
void EventLogManager::LogStageClearEvents(UserData& userData) {
    LogStageClear(userData);
    // Read before the stage advances: past the last stage only holds once the clear is in.
    const auto& progress = userData.StageProgressData();
    // With a stage count of 10, StageNo 9 sends the stage event alone and 10 sends both; a number
    // above the count also counts as the end of the world.
    if (progress.StageNo() >= progress.WorldStageCount()) LogWorldClear(userData);
}

// The level comes from the caller and is not checked against the user data, so the caller decides
// whether it is the old or the new one.
void EventLogManager::LogTalentLevelUp(UserData& userData, TalentKind kind, int32_t level) {
    ParameterMap parameters = BuildCommonParameters(userData.InstallData());
    AddWorldAndStage(parameters, userData);
    // Here the kind's text is a value; AddTalents uses the same text as a parameter name.
    AddParameter(parameters, AnalyticsParams::Talent(), AnalyticsEventNames::TalentKindText(kind));
    AddParameter(parameters, AnalyticsParams::Level(), IntText(level));
    SendAll(AnalyticsEventKind::TalentLevelUp, parameters);
}

void EventLogManager::LogTreasureBox(UserData& userData, bool withAd) {
    ParameterMap parameters = BuildCommonParameters(userData.InstallData());
    AddWorldAndStage(parameters, userData);
    AddParameter(parameters, AnalyticsParams::WithAd(), BoolText(withAd));
    SendAll(AnalyticsEventKind::TreasureBox, parameters);
}

void EventLogManager::LogBoost(UserData& userData) {
    ParameterMap parameters = BuildCommonParameters(userData.InstallData());
    AddWorldAndStage(parameters, userData);
    // Sent as it stands, so it includes the present boost only if the caller has recorded that
    // boost first.
    AddParameter(parameters, AnalyticsParams::BoostCount(), IntText(userData.BoostData().BoostCount()));
    SendAll(AnalyticsEventKind::Boost, parameters);
}

void EventLogManager::LogReview(UserData& userData) {
    ParameterMap parameters = BuildCommonParameters(userData.InstallData());
    AddWorldAndStage(parameters, userData);
    // The rating is read from the install data, so it must be stored there before this call to
    // appear in the event.
    AddParameter(parameters, AnalyticsParams::ReviewRating(), IntText(userData.InstallData().ReviewRating()));
    SendAll(AnalyticsEventKind::Review, parameters);
}

void EventLogManager::LogWorldTransitionStart(UserData& userData) {
    SendAll(AnalyticsEventKind::WorldTransitionStart, BuildCommonParameters(userData.InstallData()));
}

void EventLogManager::LogSTownIn(UserData& userData) {
    const ISTownEventSource& town = TownOf(userData);
    const auto& conversion = UserDataNeighbours::Registered().TownVisitBuildingMoney;
    // The conversion function is optional, and 0 is reported when none is registered. It runs
    // before OwnBuildingMoney is read, so a change it made to that balance would show in the
    // event.
    const int32_t converted = conversion ? conversion(userData) : 0;
    ParameterMap parameters = BuildCommonParameters(userData.InstallData());
    AddParameter(parameters, AnalyticsParams::OwnBuildingMoney(), IntText(town.OwnBuildingMoney()));
    AddParameter(parameters, AnalyticsParams::ConversionBuildingMoney(), IntText(converted));
    AddParameter(parameters, AnalyticsParams::TotalBuildingLevel(), IntText(town.GetTotalBuildingLevel()));
    AddWorldAndStage(parameters, userData);
    SendAll(AnalyticsEventKind::STownIn, parameters);
}

// Has the fields of the entry event, with the length of the stay in place of the converted money.
// The stay is read from the town at the call, so log this while the town still holds it.
void EventLogManager::LogSTownOut(UserData& userData) {
    const ISTownEventSource& town = TownOf(userData);
    ParameterMap parameters = BuildCommonParameters(userData.InstallData());
    AddParameter(parameters, AnalyticsParams::OwnBuildingMoney(), IntText(town.OwnBuildingMoney()));
    AddParameter(parameters, AnalyticsParams::TotalBuildingLevel(), IntText(town.GetTotalBuildingLevel()));
    AddWorldAndStage(parameters, userData);
    AddParameter(parameters, AnalyticsParams::StayingSeconds(), IntText(town.StayingSecond()));
    SendAll(AnalyticsEventKind::STownOut, parameters);
}

// Leaves out the world and stage, as do the town's building and treasure box events; only entering
// and leaving the town report them.
void EventLogManager::LogSTownStart(UserData& userData) {
    const ISTownEventSource& town = TownOf(userData);
    ParameterMap parameters = BuildCommonParameters(userData.InstallData());
    AddParameter(parameters, AnalyticsParams::OwnBuildingMoney(), IntText(town.OwnBuildingMoney()));
    AddParameter(parameters, AnalyticsParams::TotalBuildingLevel(), IntText(town.GetTotalBuildingLevel()));
    AddParameter(parameters, AnalyticsParams::StayingSeconds(), IntText(town.StayingSecond()));
    SendAll(AnalyticsEventKind::STownStart, parameters);
}

// A missing table or a building the town has no level for throws before anything is sent. A
// missing table row does not: the event goes out with the default building code. The level is the
// one the town holds at the call, so raise it first if the new level is to be reported.
void EventLogManager::LogSTownBuildingLevelUp(UserData& userData, int32_t buildingIndex) {
    const ISTownEventSource& town = TownOf(userData);
    const auto& table = engine::Deref(MasterManagerAccess::Require().STownBuilding(),
                                      "EventLogManager: the STownBuildingMaster table");
    // The table logs a missing row itself.
    const auto* row = table.GetRow(buildingIndex);
    const std::optional<int32_t> level = town.BuildingLevel(buildingIndex);
    if (!level) throw engine::NullReferenceError("EventLogManager: no town building at the index");
    ParameterMap parameters = BuildCommonParameters(userData.InstallData());
    AddParameter(parameters, AnalyticsParams::OwnBuildingMoney(), IntText(town.OwnBuildingMoney()));
    AddParameter(parameters, AnalyticsParams::BuildingCode(),
                 row != nullptr ? row->Code : DefaultBuildingCode());
    AddParameter(parameters, AnalyticsParams::BuildingLevel(), IntText(*level));
    AddParameter(parameters, AnalyticsParams::TotalBuildingLevel(), IntText(town.GetTotalBuildingLevel()));
    SendAll(AnalyticsEventKind::STownBuildingLevelUp, parameters);
}

void EventLogManager::LogSTownTreasureBox(UserData& userData, int32_t amount, bool withAd) {
    const ISTownEventSource& town = TownOf(userData);
    ParameterMap parameters = BuildCommonParameters(userData.InstallData());
    // This is the balance at the call, so it contains the amount below only if the caller has
    // already added it.
    AddParameter(parameters, AnalyticsParams::OwnBuildingMoney(), IntText(town.OwnBuildingMoney()));
    AddParameter(parameters, AnalyticsParams::Amount(), IntText(amount));
    AddParameter(parameters, AnalyticsParams::WithAd(), BoolText(withAd));
    SendAll(AnalyticsEventKind::STownTreasureBox, parameters);
}

// Sends nothing: it writes the event as a single log entry, with the name first and then one line
// for each parameter in the map's order, so a parameter named level with the value 3 reads "level
// = 3".
void EventLogManager::WriteToDebugLog(const std::string& eventName, const ParameterMap& parameters) {
    std::string text = kDebugPrefix.Reveal() + eventName;
    const std::string separator = kDebugSeparator.Reveal();
    for (const auto& [name, value] : parameters) {
        text += '\n';
        text += name;
        text += separator;
        text += value;
    }
    engine::Debug::Log(text);
}

void EventLogManager::WriteToDebugLog(AnalyticsEventKind kind, const ParameterMap& parameters) {
    WriteToDebugLog(AnalyticsEventNames::NameOf(kind), parameters);
}

} // namespace game
