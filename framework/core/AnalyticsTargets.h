#pragma once
// The back ends one analytics event goes to, as bit flags. The numbers are part of the
// contract: the event log records them beside each event.

#include <cstdint>

namespace framework {

enum class AnalyticsTargets : uint32_t {
    None = 0,
    InstallAttribution = 1, // no back end handles it
    CloudAnalytics = 2,
    DesignAnalytics = 4,
    Attribution = 8,
    All = 255,
};

constexpr AnalyticsTargets operator|(AnalyticsTargets a, AnalyticsTargets b) {
    return static_cast<AnalyticsTargets>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr AnalyticsTargets operator&(AnalyticsTargets a, AnalyticsTargets b) {
    return static_cast<AnalyticsTargets>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr AnalyticsTargets& operator|=(AnalyticsTargets& a, AnalyticsTargets b) {
    a = a | b;
    return a;
}
// Whether every bit of flag is in targets.
constexpr bool HasTarget(AnalyticsTargets targets, AnalyticsTargets flag) {
    return (targets & flag) == flag && flag != AnalyticsTargets::None;
}

} // namespace framework
