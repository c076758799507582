/*
 * Answers ad calls on the local machine by changing a shared State and queueing callbacks against
 * the frame counter. A load marks its unit as loading, and FinishLoad makes it ready or raises the
 * failure; loads that come before initialisation is settled wait in heldLoads until FinishInit
 * replays them. Show uses the ready ad up and puts it on an overlay, PollOverlay waits for the
 * overlay's answer, and Close turns that answer into a series of callbacks whose Hidden step frees
 * the screen for the next show. Code that queues work runs EnsureDriven first, since that call
 * drops whatever belonged to an earlier engine.
 */
#include "engine/platform/FakeAdsSdk.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/platform/FakeAdsSdkState.h"

#include <cmath>

namespace engine::platform {

using fake_ads::Describe;
using fake_ads::InitState;
using fake_ads::kLogPrefix;

namespace {

// Hands the count back so that a setter can check and assign in one expression; on a throw the
// earlier setting stays. 1 passes and 0 throws, because an answer due after 0 frames would fall in
// the frame of the call itself.
int CheckFrames(int frames, std::string_view what) {
    if (frames < 1) {
        throw ArgumentOutOfRangeError(std::string(what) + " must be at least one frame, not " +
                                      std::to_string(frames));
    }
    return frames;
}

} // namespace

FakeAdsSdk::FakeAdsSdk() : _s(std::make_shared<State>()) {
    // A plain back pointer that owns nothing. The state is shared with the frame driver, so it may
    // still be held after this object is gone.
    _s->owner = this;
}

FakeAdsSdk::~FakeAdsSdk() {
    // An ad whose overlay has already answered is not dismissed a second time.
    if (_s->presentation && !_s->presentation->answered) {
        // A destructor is noexcept by default, so an exception leaving it would end the program; a
        // failing Dismiss is logged instead.
        try {
            _s->presentation->overlay->Dismiss();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    // Queued callbacks take the service as an argument, so a remaining holder of the state must be
    // able to see that there is none left.
    _s->owner = nullptr;
}

// ---- helpers ----

void FakeAdsSdk::CheckThread() const {
    // The callbacks and the unit state are main-thread only; a call from elsewhere would race.
    if (std::this_thread::get_id() != _s->mainThread) {
        throw InvalidOperationError("The ads service is used from the main thread only");
    }
}

// Can be const because only the state behind the pointer changes. The verbose line prints the
// entry just stored, so an argument masked by the caller is masked in both places.
void FakeAdsSdk::Record(std::string method, std::vector<std::string> args) const {
    _s->calls.Record(std::move(method), std::move(args));
    if (_s->verbose) Debug::Log(std::string(kLogPrefix) + _s->calls.Entries().back().ToString());
}

void FakeAdsSdk::Verbose(std::string_view message) const {
    if (_s->verbose) Debug::Log(std::string(kLogPrefix) + std::string(message));
}

// Creates an empty unit on first use. The key is the pair of format and id, so one id used for two
// formats gives two independent units.
FakeAdsSdk::Unit& FakeAdsSdk::UnitOf(AdFormat format, const std::string& unit) {
    return _s->units[{format, unit}];
}

// The lookup for queries: unlike UnitOf it adds nothing, so asking about an unknown unit leaves no
// trace in the unit table.
const FakeAdsSdk::Unit* FakeAdsSdk::FindUnit(AdFormat format, const std::string& unit) const {
    auto it = _s->units.find({format, unit});
    return it == _s->units.end() ? nullptr : &it->second;
}

// Reads the revenue at the moment of the call. Callbacks that build their info when they fire
// therefore report a later SetRevenue, while a full-screen show keeps the value it started with.
AdInfo FakeAdsSdk::MakeInfo(AdFormat format, const std::string& unit, const std::string& placement) const {
    return AdInfo{unit, kNetworkName, std::string(ToString(format)), placement, _s->revenue};
}

// Attaches the state to the current frame driver, and does nothing while the stored serial still
// matches. Callers run it before they change state, because the reset below would undo their
// change.
void FakeAdsSdk::EnsureDriven() {
    auto& driver = AdsFrameDriver::Get();
    if (driver.Serial() == _s->driverSerial) return;
    // A service that outlived its engine: what that engine had pending ended with it,
    // and nothing may stay marked as on its way.
    _s->queue.clear();
    // The closing steps that would have reset the presentation went with the queue, so without
    // this each later show would be refused as a second ad.
    _s->presentation.reset();
    // The answer to a pending initialisation was in the queue too, so that state could no longer
    // end by itself.
    if (_s->init == InitState::Pending) _s->init = InitState::NotRequested;
    for (auto& [key, u] : _s->units)
        u.loading = false;
    // Held loads wait for initialisation and not for a queue entry, so they survive the change of
    // engine. Their flags are set again after the loop above has cleared them all.
    for (auto& key : _s->heldLoads)
        _s->units[key].loading = true;
    driver.Add(_s);
    _s->driverSerial = driver.Serial();
}

// Queues a callback for the current frame plus the given number: in frame 10 with 2 frames it is
// due in frame 12. The sequence number tells apart entries due in the same frame. EnsureDriven
// must come before the push, or it could clear the new entry.
void FakeAdsSdk::Schedule(int frames, std::string what, std::function<void(FakeAdsSdk&)> fire) {
    EnsureDriven();
    _s->queue.push_back(
        State::Scheduled{Time::FrameCount() + frames, _s->nextSeq++, std::move(what), std::move(fire)});
}

// The failure comes a frame later, so the handler does not run inside the Show call that caused
// it. Info and error are copied into the callback.
void FakeAdsSdk::ScheduleDisplayFailed(AdFormat format, const AdInfo& info, ErrorInfo error) {
    Schedule(1, Describe(format, info.adUnitId, "DisplayFailed"), [format, info, error](FakeAdsSdk& sdk) {
        sdk.Raise(sdk.DisplayFailedEventOf(format), info.adUnitId, error, info);
    });
}

// ---- scripting ----

void FakeAdsSdk::SetInitDelayFrames(int frames) {
    _s->initDelayFrames = CheckFrames(frames, "The initialisation delay");
}

void FakeAdsSdk::SetInitSucceeds(bool success) {
    _s->initSucceeds = success;
}

// Applies to loads scheduled from now on; one already queued keeps its due frame.
void FakeAdsSdk::SetLoadFrames(int frames) {
    _s->loadFrames = CheckFrames(frames, "A load");
}

// The queue belongs to the format and not to a unit. With one failure queued, loading unit A and
// then unit B makes A fail and B succeed.
void FakeAdsSdk::QueueLoadOutcome(AdFormat format, LoadOutcome outcome) {
    _s->loadOutcomes[format].push_back(std::move(outcome));
}

int FakeAdsSdk::QueuedLoadOutcomeCount(AdFormat format) const {
    auto it = _s->loadOutcomes.find(format);
    return it == _s->loadOutcomes.end() ? 0 : static_cast<int>(it->second.size());
}

void FakeAdsSdk::SetShowOutcome(AdFormat format, ShowOutcome outcome) {
    if (!IsFullScreen(format)) {
        throw ArgumentError("Only full-screen ads have a show outcome, not " + std::string(ToString(format)));
    }
    _s->showOutcomes[format] = std::move(outcome);
}

void FakeAdsSdk::SetShowFrames(int frames) {
    _s->headless.SetFrames(frames);
}

void FakeAdsSdk::SetOverlay(AdOverlay* overlay) {
    CheckThread();
    AdOverlay& next = overlay != nullptr ? *overlay : _s->headless;
    // Stores the pointer as given, so null keeps meaning the built-in overlay. The code below only
    // moves an ad that is still waiting for an answer.
    _s->overlay = overlay;
    auto& p = _s->presentation;
    if (!p || p->answered || p->overlay == &next) return;
    // The old overlay lets go first, so the ad is not on two overlays at once. A failing Dismiss
    // does not stop the move.
    try {
        p->overlay->Dismiss();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    try {
        next.Present(p->ad);
        // Changed only after Present returned, so the presentation does not point at an overlay
        // that refused the ad. The new present frame makes polling start again in the next frame.
        p->overlay = &next;
        p->presentFrame = Time::FrameCount();
    } catch (...) {
        // The ad has nowhere to be: it closes, so the game is not left waiting.
        Debug::LogException(std::current_exception());
        // The delay of 1 keeps the first closing callback out of the current frame, since this
        // call does not come from polling.
        Close(AdOverlayResult::Closed, 1);
    }
}

void FakeAdsSdk::SetReward(Reward reward) {
    _s->reward = std::move(reward);
}

void FakeAdsSdk::SetRevenue(double revenue) {
    if (!std::isfinite(revenue)) throw ArgumentOutOfRangeError("An ad's revenue must be a finite number");
    _s->revenue = revenue;
}

void FakeAdsSdk::SetScreenSize(float width, float height) {
    // The negated comparisons also catch NaN, for which every ordering test is false; infinity
    // passes them and is caught by isfinite.
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) {
        throw ArgumentOutOfRangeError("The screen size must be positive");
    }
    _s->screenWidth = width;
    _s->screenHeight = height;
}

bool FakeAdsSdk::Click(AdFormat format, const std::string& unit) {
    CheckThread();
    if (IsFullScreen(format)) {
        const auto& p = _s->presentation;
        // Once the overlay has answered, the ad is closing and takes no more clicks, even though
        // IsShowing is still true.
        if (!p || p->answered || p->ad.format != format || p->ad.adUnitId != unit) return false;
        // The info is copied because the presentation may be gone when the callback fires.
        Schedule(1, Describe(format, unit, "Clicked"), [format, info = p->info](FakeAdsSdk& sdk) {
            sdk.Raise(sdk.ClickedEventOf(format), info.adUnitId, info);
        });
        return true;
    }
    const Unit* u = FindUnit(format, unit);
    if (u == nullptr || !u->created || !u->ready || !u->visible) return false;
    // This info is built when the callback fires, so a placement set in between is the one
    // reported.
    Schedule(1, Describe(format, unit, "Clicked"), [format, unit](FakeAdsSdk& sdk) {
        sdk.Raise(sdk.ClickedEventOf(format), unit,
                  sdk.MakeInfo(format, unit, sdk.UnitOf(format, unit).placement));
    });
    return true;
}

// ---- state for tests ----

const AdsCallLog& FakeAdsSdk::Calls() const {
    return _s->calls;
}

AdsCallLog& FakeAdsSdk::Calls() {
    return _s->calls;
}

// True from a successful Present until the Hidden step resets the presentation, so it covers the
// closing frames as well.
bool FakeAdsSdk::IsShowing() const {
    return _s->presentation.has_value();
}

// Tells what was asked for with ShowBanner and HideBanner; it can be true while no ad has loaded
// yet.
bool FakeAdsSdk::IsBannerVisible(const std::string& unit) const {
    const Unit* u = FindUnit(AdFormat::Banner, unit);
    return u != nullptr && u->visible;
}

bool FakeAdsSdk::IsMRecVisible(const std::string& unit) const {
    const Unit* u = FindUnit(AdFormat::MRec, unit);
    return u != nullptr && u->visible;
}

// Loads held back for initialisation are not in the queue and so are not counted.
int FakeAdsSdk::PendingCallbackCount() const {
    return static_cast<int>(_s->queue.size());
}

const std::string& FakeAdsSdk::SdkKey() const {
    return _s->sdkKey;
}

const std::string& FakeAdsSdk::UserId() const {
    return _s->userId;
}

bool FakeAdsSdk::VerboseLogging() const {
    return _s->verbose;
}

// ---- set-up ----

void FakeAdsSdk::SetVerboseLogging(bool on) {
    CheckThread();
    // Set before recording, so the call that turns logging on is itself logged and the one that
    // turns it off is not.
    _s->verbose = on;
    Record("SetVerboseLogging", {on ? "true" : "false"});
}

void FakeAdsSdk::SetSdkKey(std::string key) {
    CheckThread();
    // The key identifies the app at the service: the call log and the verbose log show only that
    // one was given.
    Record("SetSdkKey", {key.empty() ? "" : "<hidden>"});
    _s->sdkKey = std::move(key);
}

void FakeAdsSdk::Initialize() {
    CheckThread();
    Record("Initialize", {});
    if (_s->init == InitState::Pending || _s->init == InitState::Succeeded) {
        Debug::LogWarning(std::string(kLogPrefix) + "Initialize was called again; ignored");
        return;
    }
    // Has to run before the state becomes Pending: the EnsureDriven inside Schedule would
    // otherwise set it back to NotRequested when the engine is new.
    EnsureDriven();
    _s->init = InitState::Pending;
    // Fixed at the time of the call; SetInitSucceeds during the wait affects only a later
    // Initialize.
    const bool success = _s->initSucceeds;
    Schedule(_s->initDelayFrames, "SdkInitialized", [success](FakeAdsSdk& sdk) { sdk.FinishInit(success); });
}

void FakeAdsSdk::FinishInit(bool success) {
    // Comes first because RequestLoad chooses its path by this value; while it was still Pending
    // the held loads would simply be held again.
    _s->init = success ? InitState::Succeeded : InitState::Failed;
    auto held = std::move(_s->heldLoads);
    _s->heldLoads.clear();
    for (auto& [format, unit] : held) {
        // A held unit is marked as loading, and RequestLoad would ignore it with the flag still
        // set.
        UnitOf(format, unit).loading = false;
        RequestLoad(format, unit);
    }
    // Raised last, so a handler that asks for a held unit finds it loading already. With both
    // delays at 1, Initialize in frame 10 gives this event in frame 11 and the held load's answer
    // in frame 12.
    Raise(OnSdkInitialized, SdkConfiguration{success});
}

bool FakeAdsSdk::IsInitialized() const {
    CheckThread();
    Record("IsInitialized", {});
    return _s->init == InitState::Succeeded;
}

void FakeAdsSdk::SetUserId(std::string userId) {
    CheckThread();
    // Recorded before the move below, which leaves the parameter's content unspecified.
    Record("SetUserId", {userId});
    _s->userId = std::move(userId);
}

void FakeAdsSdk::ShowMediationDebugger() {
    CheckThread();
    Record("ShowMediationDebugger", {});
    std::string text = std::string(kLogPrefix) + "Mediation debugger: initialised " +
                       (_s->init == InitState::Succeeded ? "yes" : "no") + ", network " + kNetworkName;
    // Ready is tested before loading, so a unit that holds an ad and is being loaded again is
    // listed as ready.
    for (const auto& [key, u] : _s->units) {
        text += "; " + std::string(ToString(key.first)) + " " + key.second + ": " +
                (u.ready     ? "ready"
                 : u.loading ? "loading"
                             : "empty");
    }
    Debug::Log(text);
}

// ---- loading ----

void FakeAdsSdk::RequestLoad(AdFormat format, const std::string& unit) {
    EnsureDriven(); // first: without an engine it throws before anything changes
    Unit& u = UnitOf(format, unit);
    // The flag covers held loads too, so a unit stands in heldLoads at most once.
    if (u.loading) {
        Verbose(Describe(format, unit, "is already loading; request ignored"));
        return;
    }
    switch (_s->init) {
    case InitState::Succeeded:
        StartLoad(format, unit);
        return;
    case InitState::Failed:
        // The request still takes the usual load frames and then fails. It does not touch the
        // scripted outcomes, which stay for loads that really start.
        u.loading = true;
        Schedule(_s->loadFrames, Describe(format, unit, "LoadFailed"), [format, unit](FakeAdsSdk& sdk) {
            // Cleared before the event, so the handler can ask for the unit again at once.
            sdk.UnitOf(format, unit).loading = false;
            sdk.Raise(sdk.LoadFailedEventOf(format), unit,
                      ErrorInfo{kNotInitializedCode, "the service is not initialised"});
        });
        return;
    case InitState::NotRequested:
        Debug::LogWarning(std::string(kLogPrefix) +
                          Describe(format, unit, "load asked for before Initialize") +
                          "; it waits for initialisation");
        // After the warning the load is held just as during a pending initialisation.
        [[fallthrough]];
    case InitState::Pending:
        u.loading = true;
        _s->heldLoads.emplace_back(format, unit);
        return;
    }
}

void FakeAdsSdk::StartLoad(AdFormat format, const std::string& unit) {
    Unit& u = UnitOf(format, unit);
    u.loading = true;
    if (u.ready) {
        // The cached ad answers again; a scripted outcome is kept for a real load.
        Schedule(_s->loadFrames, Describe(format, unit, "Loaded"), [format, unit](FakeAdsSdk& sdk) {
            Unit& v = sdk.UnitOf(format, unit);
            v.loading = false;
            sdk.Raise(sdk.LoadedEventOf(format), unit, sdk.MakeInfo(format, unit, v.placement));
        });
        return;
    }
    // Taken when the load starts and not when it ends, so an outcome queued meanwhile goes to the
    // next load. An empty queue leaves the default, a success.
    LoadOutcome outcome;
    auto& queued = _s->loadOutcomes[format];
    if (!queued.empty()) {
        outcome = std::move(queued.front());
        queued.pop_front();
    }
    const char* what = outcome.success ? "Loaded" : "LoadFailed";
    Schedule(_s->loadFrames, Describe(format, unit, what),
             [format, unit, outcome](FakeAdsSdk& sdk) { sdk.FinishLoad(format, unit, outcome); });
}

void FakeAdsSdk::FinishLoad(AdFormat format, const std::string& unit, const LoadOutcome& outcome) {
    Unit& u = UnitOf(format, unit);
    // Cleared before either event is raised, so a retry from inside a handler is not ignored as
    // already loading.
    u.loading = false;
    if (!outcome.success) {
        ErrorInfo error{outcome.code, outcome.message.empty() ? "scripted load failure" : outcome.message};
        Raise(LoadFailedEventOf(format), unit, error);
        return;
    }
    u.ready = true;
    if (!IsFullScreen(format)) {
        // A new load owes a new impression. A view already on screen is paid from here, a hidden
        // one when SetViewVisible shows it; full-screen ads are paid in Close. The payment is
        // queued for the next frame, so Loaded comes before it.
        u.impressionPaid = false;
        if (u.visible) PayImpression(format, unit);
    }
    Raise(LoadedEventOf(format), unit, MakeInfo(format, unit, u.placement));
}

// The caller passes its own name, so the call log shows the public method that was used.
bool FakeAdsSdk::IsReady(AdFormat format, const std::string& unit, const char* method) const {
    CheckThread();
    Record(method, {unit});
    const Unit* u = FindUnit(format, unit);
    return u != nullptr && u->ready;
}

// ---- full-screen shows ----

void FakeAdsSdk::Show(AdFormat format, const std::string& unit, const std::string& placement,
                      const std::optional<std::string>& customData, const char* method) {
    CheckThread();
    // Missing custom data is logged as a dash, and an empty string as an empty string.
    Record(method, {unit, placement, customData.value_or("-")});
    // Checks first because UnitOf would create the unit, and FindUnit gives only a const pointer
    // while the ready flag has to change.
    Unit* u = _s->units.contains({format, unit}) ? &UnitOf(format, unit) : nullptr;
    if (u == nullptr || !u->ready) {
        Verbose(Describe(format, unit, "is not ready; show ignored"));
        return;
    }
    // Before the test for another ad, because an ad left over from an earlier engine is dropped
    // here and must not refuse this show. It also comes before the ad is used up, so a throw costs
    // nothing.
    EnsureDriven();
    u->ready = false; // a shown ad is used up, whatever happens to the show
    const AdInfo info = MakeInfo(format, unit, placement);
    if (_s->presentation) {
        ScheduleDisplayFailed(format, info, {kDisplayRefusedCode, "another full-screen ad is on screen"});
        return;
    }
    // Read without being removed, unlike a load outcome, so it serves each show until it is
    // changed. The copy shields an ad on screen from later scripting.
    auto scripted = _s->showOutcomes.find(format);
    const ShowOutcome outcome =
        scripted == _s->showOutcomes.end() ? ShowOutcome::Completed() : scripted->second;
    if (outcome.kind == ShowOutcome::Kind::DisplayFailed) {
        ScheduleDisplayFailed(
            format, info,
            {outcome.code, outcome.message.empty() ? "scripted display failure" : outcome.message});
        return;
    }
    AdPresentation ad{format, unit, placement, kNetworkName, std::nullopt};
    if (format == AdFormat::Rewarded) ad.reward = _s->reward;
    AdOverlay& overlay = _s->CurrentOverlay();
    // The presentation is stored only after Present succeeded. If it throws, IsShowing stays false
    // and the next show is not blocked.
    try {
        overlay.Present(ad);
    } catch (...) {
        Debug::LogException(std::current_exception());
        ScheduleDisplayFailed(format, info, {kDisplayRefusedCode, "the overlay could not present the ad"});
        return;
    }
    _s->presentation = State::Presentation{std::move(ad), info, outcome, &overlay, Time::FrameCount()};
}

void FakeAdsSdk::PollOverlay() {
    auto& p = _s->presentation;
    // An ad presented in frame 20 is first polled in frame 21. The answered flag ends the polling
    // while the closing steps are still running.
    if (!p || p->answered || Time::FrameCount() <= p->presentFrame) return;
    std::optional<AdOverlayResult> result;
    try {
        result = p->overlay->Poll();
    } catch (...) {
        // A broken overlay must not leave the game waiting for the close.
        Debug::LogException(std::current_exception());
        result = AdOverlayResult::Closed;
    }
    // With a delay of 0 the first closing step is due in the frame of the answer.
    if (result) Close(*result, 0);
}

// Needs a presentation that has not been answered. It queues the closing callbacks; the
// presentation itself stays until the Hidden step runs.
void FakeAdsSdk::Close(AdOverlayResult result, int firstDelay) {
    auto& p = *_s->presentation;
    p.answered = true;
    const AdFormat format = p.ad.format;
    const AdInfo info = p.info;
    // Either side can cut a show short: a Closed answer does so even when the script says
    // Completed, and a ClosedEarly script does so whatever the overlay answers. Such a show brings
    // neither revenue nor reward.
    const bool early = result == AdOverlayResult::Closed || p.outcome.kind == ShowOutcome::Kind::ClosedEarly;
    const bool rewarded = format == AdFormat::Rewarded && !early && p.ad.reward.has_value();
    const bool rewardLast = p.outcome.kind == ShowOutcome::Kind::RewardAfterHidden;
    const Reward reward = p.ad.reward.value_or(Reward{});

    using Step = std::pair<std::string, std::function<void(FakeAdsSdk&)>>;
    // For a rewarded ad answered in frame 30, a completed show gives RevenuePaid in 30,
    // ReceivedReward in 31 and Hidden in 32. With RewardAfterHidden the last two change places,
    // and an early close gives only Hidden, in 30.
    std::vector<Step> steps;
    if (!early) {
        steps.emplace_back(Describe(format, info.adUnitId, "RevenuePaid"), [format, info](FakeAdsSdk& sdk) {
            sdk.Raise(sdk.RevenuePaidEventOf(format), info.adUnitId, info);
        });
    }
    Step grant{Describe(format, info.adUnitId, "ReceivedReward"), [info, reward](FakeAdsSdk& sdk) {
                   sdk.Raise(sdk.OnRewardedReceivedReward, info.adUnitId, reward, info);
               }};
    if (rewarded && !rewardLast) steps.push_back(grant);
    steps.emplace_back(Describe(format, info.adUnitId, "Hidden"), [format, info](FakeAdsSdk& sdk) {
        sdk._s->presentation.reset(); // the next show may start inside the handler
        sdk.Raise(sdk.HiddenEventOf(format), info.adUnitId, info);
    });
    // A new show may already have begun when this step fires, so the grant uses its own copies of
    // info and reward and not the presentation.
    if (rewarded && rewardLast) steps.push_back(grant);

    for (std::size_t k = 0; k < steps.size(); ++k) {
        Schedule(firstDelay + static_cast<int>(k), std::move(steps[k].first), std::move(steps[k].second));
    }
}

void FakeAdsSdk::LoadInterstitial(std::string unit) {
    CheckThread();
    // Recorded before the request is judged, so a load that is then ignored or held still appears
    // in the call log.
    Record("LoadInterstitial", {unit});
    RequestLoad(AdFormat::Interstitial, unit);
}

bool FakeAdsSdk::IsInterstitialReady(std::string unit) const {
    return IsReady(AdFormat::Interstitial, unit, "IsInterstitialReady");
}

void FakeAdsSdk::ShowInterstitial(std::string unit, std::string placement,
                                  std::optional<std::string> customData) {
    // Show does the thread check and the recording for all three full-screen formats, so the
    // wrappers must not record as well.
    Show(AdFormat::Interstitial, unit, placement, customData, "ShowInterstitial");
}

void FakeAdsSdk::LoadRewardedAd(std::string unit) {
    CheckThread();
    Record("LoadRewardedAd", {unit});
    RequestLoad(AdFormat::Rewarded, unit);
}

bool FakeAdsSdk::IsRewardedAdReady(std::string unit) const {
    return IsReady(AdFormat::Rewarded, unit, "IsRewardedAdReady");
}

void FakeAdsSdk::ShowRewardedAd(std::string unit, std::string placement,
                                std::optional<std::string> customData) {
    // The format decides the reward: only a Rewarded presentation carries one, and Close grants
    // nothing without it.
    Show(AdFormat::Rewarded, unit, placement, customData, "ShowRewardedAd");
}

void FakeAdsSdk::LoadAppOpenAd(std::string unit) {
    CheckThread();
    Record("LoadAppOpenAd", {unit});
    RequestLoad(AdFormat::AppOpen, unit);
}

bool FakeAdsSdk::IsAppOpenAdReady(std::string unit) const {
    return IsReady(AdFormat::AppOpen, unit, "IsAppOpenAdReady");
}

void FakeAdsSdk::ShowAppOpenAd(std::string unit, std::string placement,
                               std::optional<std::string> customData) {
    // For unit u, placement p and no custom data the log entry reads ShowAppOpenAd with u, p and a
    // dash.
    Show(AdFormat::AppOpen, unit, placement, customData, "ShowAppOpenAd");
}

} // namespace engine::platform
