/*
 * Handles the ads that stay within the page, banners and MRecs, which are created once, loaded by
 * their creation and then shown or hidden. Visibility and loading may come in either order:
 * SetViewVisible and FinishLoad each call PayImpression when they complete the pair, and the
 * unit's impressionPaid flag keeps that to one payment per load.
 */
#include "engine/platform/FakeAdsSdkState.h"

#include "engine/core/Format.h"

namespace engine::platform {

using fake_ads::Describe;
using fake_ads::InitState;
using fake_ads::kLogPrefix;

void FakeAdsSdk::PayImpression(AdFormat format, const std::string& unit) {
    // Set when the payment is queued and not when it fires, so hiding and showing the view within
    // that frame does not queue a second one.
    UnitOf(format, unit).impressionPaid = true;
    Schedule(1, Describe(format, unit, "RevenuePaid"), [format, unit](FakeAdsSdk& sdk) {
        sdk.Raise(sdk.RevenuePaidEventOf(format), unit,
                  sdk.MakeInfo(format, unit, sdk.UnitOf(format, unit).placement));
    });
}

void FakeAdsSdk::SetViewVisible(AdFormat format, const std::string& unit, bool visible, const char* method) {
    Unit* u = _s->units.contains({format, unit}) ? &UnitOf(format, unit) : nullptr;
    // An entry alone is not enough: setting a placement or asking for a load also makes one, so
    // the created flag decides.
    if (u == nullptr || !u->created) {
        Debug::LogWarning(std::string(kLogPrefix) + method + ": no " + std::string(ToString(format)) +
                          " of unit " + unit + " was created");
        return;
    }
    // Only showing can queue a payment. Without an engine this throws before the visibility
    // changes.
    if (visible) EnsureDriven();
    u->visible = visible;
    // An ad loaded while hidden and shown in frame 8 pays in frame 9; hiding it and showing it
    // again in frame 12 pays nothing more.
    if (visible && u->ready && !u->impressionPaid) PayImpression(format, unit);
}

void FakeAdsSdk::CreateBanner(std::string unit, BannerPosition position) {
    CheckThread();
    Record("CreateBanner", {unit, std::to_string(static_cast<int>(position))});
    Unit& u = UnitOf(AdFormat::Banner, unit);
    // Stored before the test below, so a repeated call moves the banner without loading it again.
    u.position = position;
    if (u.created) {
        Debug::LogWarning(std::string(kLogPrefix) + "CreateBanner: unit " + unit + " exists; only moved");
        return;
    }
    u.created = true;
    RequestLoad(AdFormat::Banner, unit);
}

void FakeAdsSdk::SetBannerPlacement(std::string unit, std::string placement) {
    CheckThread();
    Record("SetBannerPlacement", {unit, placement});
    // Works before CreateBanner as well, since UnitOf makes the entry; callbacks that fire later
    // report the new placement.
    UnitOf(AdFormat::Banner, unit).placement = std::move(placement);
}

void FakeAdsSdk::ShowBanner(std::string unit) {
    CheckThread();
    Record("ShowBanner", {unit});
    SetViewVisible(AdFormat::Banner, unit, true, "ShowBanner");
}

void FakeAdsSdk::HideBanner(std::string unit) {
    CheckThread();
    Record("HideBanner", {unit});
    SetViewVisible(AdFormat::Banner, unit, false, "HideBanner");
}

std::optional<Rect> FakeAdsSdk::GetBannerLayout(std::string unit) {
    CheckThread();
    Record("GetBannerLayout", {unit});
    const Unit* u = FindUnit(AdFormat::Banner, unit);
    // Being created is enough; the banner need not be loaded or visible.
    if (u == nullptr || !u->created) return std::nullopt;
    // A 320 x 50 banner on a 360-unit-wide screen, scaled to the screen's pixels.
    const float scale = _s->screenWidth / 360.0f;
    // On a 1080 x 1920 screen the scale is 3, so the banner is 960 x 150. Then centerX is 60 and
    // right is 120, centerY is 885 and top is 1770; y grows upwards from the bottom edge.
    const float w = 320.0f * scale;
    const float h = 50.0f * scale;
    const float left = 0, centerX = (_s->screenWidth - w) / 2, right = _s->screenWidth - w;
    const float bottom = 0, centerY = (_s->screenHeight - h) / 2, top = _s->screenHeight - h;
    switch (u->position) {
    case BannerPosition::TopLeft:
        return Rect(left, top, w, h);
    case BannerPosition::TopCenter:
        return Rect(centerX, top, w, h);
    case BannerPosition::TopRight:
        return Rect(right, top, w, h);
    case BannerPosition::Centered:
        return Rect(centerX, centerY, w, h);
    case BannerPosition::CenterLeft:
        return Rect(left, centerY, w, h);
    case BannerPosition::CenterRight:
        return Rect(right, centerY, w, h);
    case BannerPosition::BottomLeft:
        return Rect(left, bottom, w, h);
    case BannerPosition::BottomCenter:
        return Rect(centerX, bottom, w, h);
    case BannerPosition::BottomRight:
        return Rect(right, bottom, w, h);
    }
    // A number outside the enumeration, passed on unchanged by a caller.
    return Rect(centerX, bottom, w, h);
}

void FakeAdsSdk::CreateMRec(std::string unit, float x, float y) {
    CheckThread();
    Record("CreateMRec", {unit, engine::ToString(x), engine::ToString(y)});
    Unit& u = UnitOf(AdFormat::MRec, unit);
    // As with banners, the new place is kept even when the unit exists already.
    u.point = Vector2(x, y);
    if (u.created) {
        Debug::LogWarning(std::string(kLogPrefix) + "CreateMRec: unit " + unit + " exists; only moved");
        return;
    }
    u.created = true;
    RequestLoad(AdFormat::MRec, unit);
}

void FakeAdsSdk::SetMRecPlacement(std::string unit, std::string placement) {
    CheckThread();
    Record("SetMRecPlacement", {unit, placement});
    UnitOf(AdFormat::MRec, unit).placement = std::move(placement);
}

void FakeAdsSdk::ShowMRec(std::string unit) {
    CheckThread();
    Record("ShowMRec", {unit});
    SetViewVisible(AdFormat::MRec, unit, true, "ShowMRec");
}

void FakeAdsSdk::HideMRec(std::string unit) {
    CheckThread();
    Record("HideMRec", {unit});
    // Hiding leaves the loaded ad in place, so a later show needs no new load.
    SetViewVisible(AdFormat::MRec, unit, false, "HideMRec");
}

} // namespace engine::platform
