#pragma once
// Turns what happens in the game into analytics events: a name from the table of kinds, a
// map of named text values (most events begin with the four common parameters) and the
// back ends to send it to. Every event of the catalogue goes to all back ends. It also
// passes on the ad manager's revenue events and derives from an interstitial or rewarded
// one the game-level ad event that names where in the game the ad was shown.
//
// One instance for the run, made by the application manager around the mediation
// manager. Main thread only.
#include "engine/core/OrderedMap.h"
#include "framework/core/AnalyticsTargets.h"
#include "game/save/TalentSection.h"
#include "game/services/AnalyticsEventKind.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace framework {
class MediationManager;
}

namespace game {

class InstallData;
class UserData;

class EventLogManager {
public:
    using ParameterMap = engine::OrderedMap<std::string, std::string>;
    // The transport: event name, parameters, targets.
    using Sender = std::function<void(const std::string&, const ParameterMap&, framework::AnalyticsTargets)>;
    using PlacementProvider = std::function<std::string()>;

    // Sends through the mediation manager, which must outlive this object.
    explicit EventLogManager(framework::MediationManager& mediationManager);
    explicit EventLogManager(Sender sender);

    void Send(AnalyticsEventKind kind, const ParameterMap& parameters, framework::AnalyticsTargets targets);
    ParameterMap BuildCommonParameters(const InstallData& installData) const;
    static std::string GetFixedText();
    // A name already in the map logs an error and keeps the first value.
    static void AddParameter(ParameterMap& parameters, const std::string& name, std::string value);

    void SetRewardPlacementProvider(PlacementProvider provider) {
        _rewardPlacementProvider = std::move(provider);
    }
    void SetInterstitialPlacement(std::optional<std::string> placement) {
        _interstitialPlacement = std::move(placement);
    }
    void ClearRewardAdPlacementProvider() { _rewardPlacementProvider = nullptr; }
    void ClearInterstitialPlacement() { _interstitialPlacement.reset(); }
    // AdReward: the provider's text, else a default; AdInterstitial: the scene's placement,
    // else another default; the empty text for any other kind.
    std::string GetAdPlacement(AnalyticsEventKind kind) const;
    static std::string DefaultRewardPlacement();
    static std::string DefaultInterstitialPlacement();

    // Adds the analytics label to the ad manager's map and sends it as it came; an
    // interstitial or rewarded revenue event then yields its game-level ad event, to the
    // same targets.
    void LogAdManagerEvent(const std::string& eventName, ParameterMap& parameters,
                           framework::AnalyticsTargets targets);

    // The catalogue.
    void LogFirstPlay(UserData& userData);
    void LogLogin();
    void LogRemoteConfigInvalid();
    void LogStageStart(UserData& userData);
    void LogStageClean(UserData& userData, float milestone);
    void LogStageCleanSweep(UserData& userData);
    void LogStageClear(UserData& userData);
    void LogWorldClear(UserData& userData);
    // The first step of a stage clear, before the clear is recorded: StageClear_V2, then
    // WorldClear_V2 when the stage being cleared is its world's last.
    void LogStageClearEvents(UserData& userData);
    void LogTalentLevelUp(UserData& userData, TalentKind kind, int32_t level);
    void LogTreasureBox(UserData& userData, bool withAd);
    void LogBoost(UserData& userData);
    void LogReview(UserData& userData);
    void LogWorldTransitionStart(UserData& userData);
    // The town events read the user data's town section as an ISTownEventSource
    // (engine::NullReferenceError when it has none).
    void LogSTownIn(UserData& userData);
    void LogSTownOut(UserData& userData);
    void LogSTownStart(UserData& userData);
    void LogSTownBuildingLevelUp(UserData& userData, int32_t buildingIndex);
    void LogSTownTreasureBox(UserData& userData, int32_t amount, bool withAd);

    // One debug-log entry: the name, then one line per parameter.
    static void WriteToDebugLog(const std::string& eventName, const ParameterMap& parameters);
    static void WriteToDebugLog(AnalyticsEventKind kind, const ParameterMap& parameters);

    // The interstitial and rewarded markers looked for in the ad format of a revenue event.
    static std::string InterstitialMarker();
    static std::string RewardedMarker();
    static std::string DefaultBuildingCode();

private:
    static std::string AnalyticsLabel();
    void SendAll(AnalyticsEventKind kind, const ParameterMap& parameters);
    static void AddWorldAndStage(ParameterMap& parameters, UserData& userData);
    static void AddTalents(ParameterMap& parameters, UserData& userData);

    Sender _sender;
    PlacementProvider _rewardPlacementProvider;
    std::optional<std::string> _interstitialPlacement;
};

} // namespace game
