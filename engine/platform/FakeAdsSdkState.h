/*
 * Holds the ad service's working state apart from the service object: its units, the scripted
 * outcomes and a queue of callbacks, each due at a frame. Each Tick first has the service poll its
 * overlay, then takes the due callbacks out of the queue and runs them in order. Either step may
 * lead to the service going away, so owner is checked again after the poll and before every
 * callback.
 */
#pragma once
// Engine-internal: the state of FakeAdsSdk, shared by its implementation files.

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/math/Vector2.h"
#include "engine/platform/AdsFrameDriver.h"
#include "engine/platform/FakeAdsSdk.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine::platform::fake_ads {

constexpr std::string_view kLogPrefix = "[Ads] ";

enum class InitState { NotRequested, Pending, Succeeded, Failed };

inline std::string Describe(AdFormat f, const std::string& unit, std::string_view what) {
    return std::string(ToString(f)) + " " + std::string(what) + " (" + unit + ")";
}

} // namespace engine::platform::fake_ads

namespace engine::platform {

struct FakeAdsSdk::Unit {
    bool loading = false;
    bool ready = false;
    // Banner and MRec only.
    bool created = false;
    bool visible = false;
    bool impressionPaid = false;
    BannerPosition position = BannerPosition::BottomCenter;
    Vector2 point;
    std::string placement;
};

// Everything the frame driver may reach: it outlives the service while a tick runs,
// so a callback handler can destroy the service safely.
struct FakeAdsSdk::State final : AdsFrameTarget {
    struct Scheduled {
        int64_t due;
        // Breaks ties between entries due at the same frame, so they fire in the order of their
        // numbers.
        uint64_t seq;
        std::string what;
        std::function<void(FakeAdsSdk&)> fire;
    };
    struct Presentation {
        AdPresentation ad;
        AdInfo info;
        ShowOutcome outcome;
        AdOverlay* overlay;
        int64_t presentFrame;
        bool answered = false;
    };

    FakeAdsSdk* owner = nullptr;
    std::thread::id mainThread = std::this_thread::get_id();
    uint64_t driverSerial = 0;
    std::vector<Scheduled> queue;
    uint64_t nextSeq = 0;

    mutable AdsCallLog calls;
    // The key includes the format, so the same unit name under two formats has two separate
    // records.
    std::map<std::pair<AdFormat, std::string>, Unit> units;
    std::vector<std::pair<AdFormat, std::string>> heldLoads; // asked for before initialisation
    std::map<AdFormat, std::deque<LoadOutcome>> loadOutcomes;
    std::map<AdFormat, ShowOutcome> showOutcomes;
    std::optional<Presentation> presentation;

    fake_ads::InitState init = fake_ads::InitState::NotRequested;
    int initDelayFrames = 1;
    bool initSucceeds = true;
    int loadFrames = 1;
    HeadlessAdOverlay headless{1};
    AdOverlay* overlay = nullptr;
    Reward reward{"reward", 1};
    double revenue = 0.002;
    float screenWidth = 1080;
    float screenHeight = 1920;
    bool verbose = false;
    std::string sdkKey;
    std::string userId;

    // The overlay pointer is not owned; while it is null, ads go to the headless member, so there
    // is always one to use.
    AdOverlay& CurrentOverlay() { return overlay != nullptr ? *overlay : headless; }

    void Tick() override {
        if (owner == nullptr) return;
        owner->PollOverlay();
        if (owner == nullptr) return;
        const int64_t now = Time::FrameCount();
        // With now at 10, entries due at 9 and 10 move to the back and leave the queue, and one
        // due at 12 stays. Taking them out before any runs lets a handler add to the queue without
        // disturbing the loop; what it adds waits for a later Tick, even when already due.
        auto split = std::stable_partition(queue.begin(), queue.end(),
                                           [now](const Scheduled& s) { return s.due > now; });
        std::vector<Scheduled> due(std::make_move_iterator(split), std::make_move_iterator(queue.end()));
        queue.erase(split, queue.end());
        // Entries as (due, seq) of (10, 4), (9, 7) and (10, 2) fire as (9, 7), (10, 2), (10, 4).
        std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        for (auto& item : due) {
            if (owner == nullptr) return; // a handler destroyed the service
            if (verbose) Debug::Log(std::string(fake_ads::kLogPrefix) + "-> " + item.what);
            try {
                // An exception is logged and ends only this entry; the remaining due ones still
                // run.
                item.fire(*owner);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }
};

} // namespace engine::platform
