#pragma once
// The one data asset that configures the framework for a game: the scenes to open at start,
// the managers to build, the logging switches, and the identifiers and limits of the outside
// services. Read from assets/settings/project_settings.json; at run time only the ads SDK's
// fatal-error limit is replaced (SetAdsSdkFatalErrorLimit).
//
// The service keys and tokens are values of the file (placeholders in the repository, since
// the local stand-ins need none) and are never logged.

#include "engine/platform/AttributionSdk.h"
#include "framework/core/ManagerSettings.h"
#include "framework/toolkit/SerializedDictionary.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

enum class BuildEnvironment : int32_t { Production = 0, Release = 1, Debug = 2 };

struct BuildEnvironments {
    static BuildEnvironment Current() { return BuildEnvironment::Production; }
    static bool IsProduction(BuildEnvironment environment) {
        return environment == BuildEnvironment::Production;
    }
    static std::string_view Name(BuildEnvironment environment);
};

class ProjectSettings {
public:
    static constexpr int32_t SerializeVersion = 3;
    // The settings asset's address, and its file under the assets folder.
    static constexpr std::string_view ResourcePath = "ProjectSettings";
    static constexpr std::string_view FileUnderAssets = "settings/project_settings.json";

    int32_t currentSerializeVersion = SerializeVersion;
    bool usingGameSystemLoader = false;
    std::optional<std::string> applicationName;
    std::string bundleId;
    std::optional<std::string> splashScene;
    std::optional<std::string> startupScene;
    bool enabledLog = true;
    float logIntervalSeconds = 30.0f;
    bool autoUpdateEnvironment = false;
    std::optional<std::string> appId;
    std::string iosAppVersion = "1.0.0";
    std::string iosBuild = "1";
    std::string androidAppVersion = "1.0.0";
    int32_t androidBundleVersionCode = 1;
    std::optional<std::string> installAttributionSdkKey; // never logged
    bool installAttributionDebug = false;
    std::optional<std::string> attributionAppToken; // never logged
    engine::platform::AttributionLogLevel attributionLogLevel = engine::platform::AttributionLogLevel::Info;
    bool attributionEventLogColumnSeparate = false;
    bool attributionEventTokenChecker = true;
    TextSerializedDictionary<std::string> attributionEventTokens;
    std::optional<std::string> adsSdkKey; // never logged
    bool adsSdkVerboseLogging = false;
    int32_t adsSdkRetryLimit = 5;
    int32_t adsSdkFatalErrorLimit = 5;
    std::optional<std::string> adsBannerAdUnitIdAndroid;
    std::optional<std::string> adsMRecAdUnitIdAndroid;
    std::optional<std::string> adsInterstitialAdUnitIdAndroid;
    std::optional<std::string> adsRewardAdUnitIdAndroid;
    std::optional<std::string> adsAppOpenAdUnitIdAndroid;
    std::optional<std::string> adsBannerAdUnitIdIOS;
    std::optional<std::string> adsMRecAdUnitIdIOS;
    std::optional<std::string> adsInterstitialAdUnitIdIOS;
    std::optional<std::string> adsRewardAdUnitIdIOS;
    std::optional<std::string> adsAppOpenAdUnitIdIOS;
    std::optional<std::vector<std::string>> adsTestDeviceAdIds;
    ManagerSettings managerSettings;
    std::optional<std::string> editorStartupScene;

    const std::optional<std::string>& AdsBannerAdUnitId() const { return adsBannerAdUnitIdAndroid; }
    const std::optional<std::string>& AdsMRecAdUnitId() const { return adsMRecAdUnitIdAndroid; }
    const std::optional<std::string>& AdsInterstitialAdUnitId() const {
        return adsInterstitialAdUnitIdAndroid;
    }
    const std::optional<std::string>& AdsRewardAdUnitId() const { return adsRewardAdUnitIdAndroid; }
    const std::optional<std::string>& AdsAppOpenAdUnitId() const { return adsAppOpenAdUnitIdAndroid; }

    // The cached settings, loaded on first use; none (logged by the loader) when the asset
    // cannot be loaded, and the next call tries again.
    static std::shared_ptr<const ProjectSettings> Instance();
    // Registers the asset's address (RegisterBootScenes does it).
    static void Register();
    // Tests: serve these settings instead of the file (none: load the file again).
    static void SetInstanceForTests(std::shared_ptr<const ProjectSettings> settings);
    // Replaces the ads SDK's fatal-error limit in the settings served from now on (a copy:
    // settings already handed out keep their values). False when no settings could be loaded.
    static bool SetAdsSdkFatalErrorLimit(int32_t limit);

    // Tooling: appends a reference per GUID not yet listed (ordinal comparison).
    void AddManagers(const std::vector<std::string>* guids);
    static ProjectSettings Create(const std::vector<std::string>& guids);

    template <class V> void VisitFields(V& v) {
        v.Field("currentSerializeVersion", currentSerializeVersion);
        v.Field("usingGameSystemLoader", usingGameSystemLoader);
        v.Field("applicationName", applicationName);
        v.Field("bundleId", bundleId);
        v.Field("splashScene", splashScene);
        v.Field("startupScene", startupScene);
        v.Field("enabledLog", enabledLog);
        v.Field("logIntervalSeconds", logIntervalSeconds);
        v.Field("autoUpdateEnvironment", autoUpdateEnvironment);
        v.Field("appId", appId);
        v.Field("iosAppVersion", iosAppVersion);
        v.Field("iosBuild", iosBuild);
        v.Field("androidAppVersion", androidAppVersion);
        v.Field("androidBundleVersionCode", androidBundleVersionCode);
        v.Field("installAttributionSdkKey", installAttributionSdkKey);
        v.Field("installAttributionDebug", installAttributionDebug);
        v.Field("attributionAppToken", attributionAppToken);
        v.Field("attributionLogLevel", attributionLogLevel);
        v.Field("attributionEventLogColumnSeparate", attributionEventLogColumnSeparate);
        v.Field("attributionEventTokenChecker", attributionEventTokenChecker);
        v.Field("attributionEventTokens", attributionEventTokens);
        v.Field("adsSdkKey", adsSdkKey);
        v.Field("adsSdkVerboseLogging", adsSdkVerboseLogging);
        v.Field("adsSdkRetryLimit", adsSdkRetryLimit);
        v.Field("adsSdkFatalErrorLimit", adsSdkFatalErrorLimit);
        v.Field("adsBannerAdUnitIdAndroid", adsBannerAdUnitIdAndroid);
        v.Field("adsMRecAdUnitIdAndroid", adsMRecAdUnitIdAndroid);
        v.Field("adsInterstitialAdUnitIdAndroid", adsInterstitialAdUnitIdAndroid);
        v.Field("adsRewardAdUnitIdAndroid", adsRewardAdUnitIdAndroid);
        v.Field("adsAppOpenAdUnitIdAndroid", adsAppOpenAdUnitIdAndroid);
        v.Field("adsBannerAdUnitIdIOS", adsBannerAdUnitIdIOS);
        v.Field("adsMRecAdUnitIdIOS", adsMRecAdUnitIdIOS);
        v.Field("adsInterstitialAdUnitIdIOS", adsInterstitialAdUnitIdIOS);
        v.Field("adsRewardAdUnitIdIOS", adsRewardAdUnitIdIOS);
        v.Field("adsAppOpenAdUnitIdIOS", adsAppOpenAdUnitIdIOS);
        v.Field("adsTestDeviceAdIds", adsTestDeviceAdIds);
        v.Field("managerSettings", managerSettings);
        v.Field("editorStartupScene", editorStartupScene);
    }
};

// Blank: none, empty or only white space.
bool IsBlank(const std::optional<std::string>& text);
bool IsBlankText(std::string_view text);

} // namespace framework
