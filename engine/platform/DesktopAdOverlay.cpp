/*
 * Builds, drives and takes down a placeholder ad made of the engine's own UI objects. Present
 * stores the ad with its start time and builds the canvas; from then on a small view component
 * calls back into the overlay each frame, and the two buttons reach the overlay through the same
 * view. Whatever ends the ad goes through Answer, which keeps the result, notes the frame and
 * removes the placeholder. Poll hands that result out once, on a later frame, and only then (or
 * after Dismiss) can another ad be presented.
 */
#include "engine/platform/DesktopAdOverlay.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine::platform {

// Gives the overlay its turn each frame, and routes the buttons to it while it owns the
// placeholder (the overlay may go before the destroy pass takes the placeholder).
class DesktopAdOverlayView final : public Behaviour {
public:
    // Set while the placeholder belongs to an overlay, and nulled by TakeDown. The view can
    // outlive that moment, so every use checks it first.
    DesktopAdOverlay* owner = nullptr;

protected:
    // Refresh may answer the ad, which nulls owner during this call, so nothing after it may use
    // owner.
    void Update() override {
        if (owner != nullptr) owner->Refresh();
    }
};

namespace {

const Color kBackdrop(0.06f, 0.07f, 0.1f, 1);
const Color kCard(0.15f, 0.17f, 0.23f, 1);
const Color kPay(0.2f, 0.62f, 0.32f, 1);
const Color kClose(0.78f, 0.24f, 0.22f, 1);
const Color kCountdown(0.98f, 0.8f, 0.25f, 1);
const Color kDim(0.7f, 0.72f, 0.78f, 1);

Image* Panel(GameObject* g, Color color, bool catchesPointer) {
    auto* image = g->AddComponent<Image>();
    image->SetColor(color);
    image->SetRaycastTarget(catchesPointer);
    return image;
}

// Labels never take the pointer, so a press on a button's text lands on the button's image. Long
// names overflow their box sideways instead of wrapping into the line below.
Text* Label(GameObject* g, std::string text, int size, Color color, bool bold) {
    auto* t = g->AddComponent<Text>();
    t->SetRichText(false); // unit and placement names are shown as they are
    t->SetText(std::move(text));
    t->SetFontSize(size);
    t->SetFontStyle(bold ? FontStyle::Bold : FontStyle::Normal);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    t->SetColor(color);
    t->SetRaycastTarget(false);
    return t;
}

// A line of text centred on the card, at a height above its centre.
Text* Line(Transform* card, const char* name, std::string text, float y, int size, Color color, bool bold) {
    auto* g = CreateUIObject(name, card);
    PlaceAtAnchor(*g, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, y), Vector2(860, size * 1.6f));
    return Label(g, std::move(text), size, color, bold);
}

// The image is both the button's target graphic and its only pointer target. The caller still has
// to place the button and add its click handler.
Button* MakeButton(Transform* parent, const char* name, const char* text, Color color) {
    auto* g = CreateUIObject(name, parent);
    auto* image = Panel(g, color, true);
    auto* button = g->AddComponent<Button>();
    button->SetTargetGraphic(image);
    auto* label = CreateUIObject("Label", &g->GetTransform());
    FillParent(*label);
    Label(label, text, 48, Color::White(), true);
    return button;
}

std::string Title(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return "Interstitial ad";
    case AdFormat::Rewarded:
        return "Rewarded ad";
    case AdFormat::AppOpen:
        return "App-open ad";
    case AdFormat::Banner:
    case AdFormat::MRec:
        break;
    }
    // The service presents full-screen formats only; anything else still gets a name.
    return std::string(ToString(format)) + " ad";
}

} // namespace

// _seconds starts from the default and is then set through the same check as later changes, so an
// invalid length throws out of the constructor.
DesktopAdOverlay::DesktopAdOverlay(float seconds) : _seconds(kDefaultSeconds) {
    SetSeconds(seconds);
}

// TakeDown detaches the view, so a placeholder still waiting to be destroyed can't call into a
// dead overlay. An exception is logged here because one leaving a destructor would end the
// program.
DesktopAdOverlay::~DesktopAdOverlay() {
    try {
        TakeDown();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

// The check comes before the assignment, so a rejected value leaves the old length in force. NaN
// and infinity are rejected by the finite test, zero and negatives by the comparison.
void DesktopAdOverlay::SetSeconds(float seconds) {
    if (!std::isfinite(seconds) || !(seconds > 0)) {
        throw ArgumentOutOfRangeError("An ad must play for a positive number of seconds, not " +
                                      std::to_string(seconds));
    }
    _seconds = seconds;
}

// Goes false as soon as an answer exists, although Present keeps refusing new ads until Poll has
// delivered that answer.
bool DesktopAdOverlay::IsShowing() const {
    return _shown && !_shown->answer && Engine::TryGet() != nullptr && _root;
}

int DesktopAdOverlay::SecondsLeft() const {
    if (!_shown || _shown->answer) return 0;
    // With a 5 second ad and 1.2 seconds gone, 3.8 are left, which rounds up to 4.
    const double left = _shown->seconds - (Time::UnscaledTime() - _shown->startTime);
    return left > 0 ? static_cast<int>(std::ceil(left)) : 0;
}

// Reads _shown unchecked, so it may be called only while an ad is presented. The floor of 1 keeps
// a visible countdown from ever reading "0 s".
std::string DesktopAdOverlay::CountdownText() const {
    const std::string seconds = std::to_string(std::max(1, SecondsLeft())) + " s";
    return (_shown->ad.format == AdFormat::Rewarded ? "Reward in " : "Ad ends in ") + seconds;
}

void DesktopAdOverlay::Present(const AdPresentation& ad) {
    // Tests _shown rather than IsShowing: an answered ad that has not been polled yet still
    // blocks, so its result can't be overwritten.
    if (_shown) throw InvalidOperationError("An ad is already presented");
    if (Engine::TryGet() == nullptr)
        throw InvalidOperationError("The desktop ad overlay needs a running engine");
    // Must be filled before Build, whose countdown line reads it. The length is copied, which is
    // why a later SetSeconds leaves this ad alone.
    _shown = Shown{ad, Time::UnscaledTime(), _seconds, std::nullopt, 0};
    try {
        Build(ad);
    } catch (...) {
        // Build stores _root right after creating it, so a half-built tree can be found and
        // destroyed here. Clearing _shown then allows another Present.
        TakeDown();
        _shown.reset();
        throw;
    }
}

// Creates the tree from the root down: backdrop, card with its text lines and Pay button, then
// Close. _root, _view and _countdown are the references the other methods rely on.
void DesktopAdOverlay::Build(const AdPresentation& ad) {
    GameObject* root = CreateUIObject("AdOverlay");
    _root = root;
    Object::DontDestroyOnLoad(root); // a scene change behind the ad leaves it up
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetMode(RenderMode::ScreenOverlay);
    canvas->SetSortingOrder(kSortingOrder);
    // The whole portrait layout stays visible on a landscape window too.
    root->AddComponent<CanvasScaler>()->SetMatchMode(ScreenMatchMode::Expand);
    root->AddComponent<DesktopAdOverlayView>()->owner = this;
    _view = root->GetComponent<DesktopAdOverlayView>();

    // The backdrop is the front-most target wherever no button is: it swallows the pointer.
    auto* backdrop = CreateUIObject("Backdrop", &root->GetTransform());
    FillParent(*backdrop);
    Panel(backdrop, kBackdrop, true);

    // The card ignores the pointer, so a press on it between the buttons falls through to the
    // backdrop and stops there.
    auto* cardObject = CreateUIObject("Card", &root->GetTransform());
    PlaceAtAnchor(*cardObject, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(920, 1200));
    Panel(cardObject, kCard, false);
    Transform* card = &cardObject->GetTransform();

    // Heights count from the card's centre. The card is 1200 tall, so its top edge is at 600 and
    // the title at 470 sits 130 below it.
    Line(card, "Title", Title(ad.format), 470, 72, Color::White(), true);
    Line(card, "Placement", "Placement: " + (ad.placement.empty() ? std::string("-") : ad.placement), 320, 44,
         kDim, false);
    Line(card, "Network", "Network: " + ad.networkName, 240, 44, kDim, false);
    Line(card, "Unit", "Unit: " + ad.adUnitId, 160, 44, kDim, false);
    if (ad.reward) {
        Line(card, "Reward", "Reward: " + std::to_string(ad.reward->amount) + " " + ad.reward->label, 60, 48,
             Color::White(), true);
    }
    _countdown = Line(card, "Countdown", CountdownText(), -80, 72, kCountdown, true);
    if (ad.format == AdFormat::Rewarded) {
        Line(card, "Hint", "Closing before the end gives no reward", -180, 36, kDim, false);
    }

    Button* pay = MakeButton(card, "Pay", "Pay now", kPay);
    PlaceAtAnchor(pay->GetGameObject(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, -400),
                  Vector2(520, 130));
    // The handler holds a reference to the view, not to the overlay. A click arriving after
    // TakeDown finds no view or no owner and does nothing.
    pay->OnClick.Add(*pay, [view = Ref<DesktopAdOverlayView>(_view)] {
        if (view && view->owner != nullptr) view->owner->Answer(AdOverlayResult::Paid);
    });

    // Parented to the root rather than the card, so it sits 40 units in from the top right corner
    // of the whole canvas.
    Button* close = MakeButton(&root->GetTransform(), "Close", "Close", kClose);
    PlaceAtAnchor(close->GetGameObject(), Vector2(1, 1), Vector2(1, 1), Vector2(-40, -40), Vector2(260, 120));
    close->OnClick.Add(*close, [view = Ref<DesktopAdOverlayView>(_view)] {
        if (view && view->owner != nullptr) view->owner->OnClose();
    });
}

void DesktopAdOverlay::Refresh() {
    if (!_shown || _shown->answer) return;
    if (Time::UnscaledTime() - _shown->startTime >= _shown->seconds) {
        Answer(AdOverlayResult::Paid); // watched to the end
        return;
    }
    if (Text* countdown = _countdown.Get()) {
        std::string text = CountdownText();
        // The text is set only when it differs, which is about once a second rather than every
        // frame.
        if (countdown->GetText() != text) countdown->SetText(std::move(text));
    }
}

void DesktopAdOverlay::OnClose() {
    if (!_shown || _shown->answer) return;
    // Only a rewarded ad has something to lose by leaving early.
    const bool skipped = _shown->ad.format == AdFormat::Rewarded;
    Answer(skipped ? AdOverlayResult::Closed : AdOverlayResult::Paid);
}

// The first answer wins: a click in the same frame as the countdown's end changes nothing. _shown
// stays set so that Poll can still deliver the result.
void DesktopAdOverlay::Answer(AdOverlayResult result) {
    if (!_shown || _shown->answer) return;
    _shown->answer = result;
    _shown->answerFrame = Time::FrameCount();
    TakeDown();
}

std::optional<AdOverlayResult> DesktopAdOverlay::Poll() {
    if (!_shown) return std::nullopt;
    if (!_shown->answer) {
        // Reached only without an answer. The order matters, because Answer empties _root too, and
        // testing _root first would turn a normal answer into a lost placeholder.
        if (_root) return std::nullopt;
        // The placeholder went without an answer (the engine unloaded it): the ad ends
        // rather than leave the game waiting for it.
        Debug::LogWarning("The ad placeholder was destroyed while shown; the ad counts as closed");
        _shown.reset();
        return AdOverlayResult::Closed;
    }
    // An ad answered in frame 100 yields nothing to polls in frame 100 and its result from frame
    // 101 on.
    if (Time::FrameCount() <= _shown->answerFrame) return std::nullopt;
    const AdOverlayResult result = *_shown->answer;
    _shown.reset();
    return result;
}

// Drops the ad along with any answer not yet polled, so the next Poll returns nothing.
void DesktopAdOverlay::Dismiss() {
    TakeDown();
    _shown.reset();
}

void DesktopAdOverlay::TakeDown() {
    // Without an engine the placeholder went with it.
    if (Engine::TryGet() != nullptr) {
        // The owner is cleared before the destroy request, since the view may still get a turn
        // until the object is really removed.
        if (DesktopAdOverlayView* view = _view.Get()) view->owner = nullptr;
        Object::Destroy(_root.Get());
    }
    _root.Reset();
    _view.Reset();
    _countdown.Reset();
}

} // namespace engine::platform
