/*
 * Draws one talent's level, value and next price, and turns a tap into an event that says how the
 * level-up is to be paid. Setup stores the talent and the user data, then ties Refresh to the
 * talent's value and to the balance, so a change in either redraws the whole button. Refresh also
 * decides _isUpdateByMoney, which the tap handler passes on with the event. SetFields has to run
 * before Setup, because Setup takes the cost text and the button from the references it stored.
 */
#include "game/ui/PowerupButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/HiddenText.h"
#include "game/base/RequireNonNull.h"
#include "game/player/Talent.h"
#include "game/save/MoneyData.h"
#include "game/save/UserData.h"
#include "game/services/GameSound.h"
#include "game/services/SoundId.h"
#include "game/services/TextFormat.h"

#include <cmath>
#include <cstdio>

namespace game {

namespace {

constexpr auto kLevelFormat = game::Hide("Lv.{0}");
// Number and unit are separate slots, so 110 and 120 with a percent unit read "110% > 120%", while
// an empty unit leaves the bare numbers.
constexpr auto kValueFormat = game::Hide("{0}{1} > {2}{3}");
constexpr auto kMaxValueFormat = game::Hide("{0}{1}");
constexpr auto kMaxLevelText = game::Hide("MAX");
constexpr auto kPercentUnit = game::Hide("%");
constexpr auto kNoTalent = game::Hide("The power-up button's talent");
constexpr auto kNoUserData = game::Hide("The power-up button's user data");

const engine::Color kUnaffordable(1, 0, 0, 1);

} // namespace

void PowerupButton::SetFields(const Fields& fields) {
    _targetTalent = fields.targetTalent;
    _lvText = fields.lvText;
    _parameterText = fields.parameterText;
    _costText = fields.costText;
    _rewardImage = fields.rewardImage;
    _levelupButton = fields.levelupButton;
    _levelupRoot = fields.levelupRoot;
}

void PowerupButton::Setup(UserData& userData, Talent& talent) {
    _userData = &userData;
    _talent = &talent;
    // Read before the first Refresh, which may paint the text red; taken later, red could become
    // the colour for an affordable cost too.
    if (engine::Text* cost = _costText.Get()) _costTextColor = cost->GetColor();
    if (engine::Button* button = _levelupButton.Get())
        button->OnClick.Add(*this, [this] { OnLevelupButtonClicked(); });
    Refresh();
    talent.ObserveValue().Subscribe(*this, [this](const float&) { Refresh(); });
    if (engine::ReadOnlyReactiveProperty<float>* money = userData.MoneyData().Money())
        money->Subscribe(*this, [this](const float&) { Refresh(); });
}

PowerupButton::ParameterValues PowerupButton::GetParameterValues(const Talent& talent) {
    ParameterValues values;
    // The unit stays empty on this path: rates of 2.9 and 3.4 show as "2 > 3".
    if (talent.GetKind() == TalentKind::Buddy) {
        // Whole buddies: the fraction is dropped, not rounded.
        values.now = static_cast<int32_t>(talent.GetBaseRate());
        values.next = static_cast<int32_t>(talent.GetNextLevelRate());
        return values;
    }
    values.now = talent.GetValuePercent();
    values.next = talent.GetNextValuePercent();
    values.unit = kPercentUnit.Reveal();
    return values;
}

std::string PowerupButton::FormatCost(float cost) {
    // The cast drops the fraction, so 1234.9 shows as "1234". From 10,000,000 up the other branch
    // gives an exponent: 12345678 becomes "1.234568E+07". NaN fails this test as well and so never
    // reaches the integer cast.
    if (std::fabs(cost) < 1e7f) return std::to_string(static_cast<int64_t>(cost));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(cost));
    return buffer;
}

void PowerupButton::Refresh() {
    Talent& talent = RequireNonNull(_talent, kNoTalent);
    UserData& userData = RequireNonNull(_userData, kNoUserData);
    const int32_t level = talent.GetLevel();
    if (engine::Text* lv = _lvText.Get()) lv->SetText(FormatLocalized(kLevelFormat.Reveal(), level));
    const ParameterValues values = GetParameterValues(talent);
    engine::Text* costText = _costText.Get();
    engine::GameObject* root = _levelupRoot.Get();
    engine::Image* reward = _rewardImage.Get();
    // The top level is handled first and returns, so no next cost is asked for and values.next
    // goes unused.
    if (level == talent.GetMaxLevel()) {
        if (engine::Text* p = _parameterText.Get())
            p->SetText(FormatLocalized(kMaxValueFormat.Reveal(), values.now, values.unit));
        // The colour stays as it was: red when the last level was bought by ad.
        if (costText != nullptr) costText->SetText(kMaxLevelText.Reveal());
        if (engine::Button* button = _levelupButton.Get()) button->SetInteractable(false);
        _isUpdateByMoney = false;
        // An earlier refresh may have hidden this root while the ad was the way to pay, so it is
        // switched back on.
        if (root != nullptr) root->SetActive(true);
        if (reward != nullptr) reward->GetGameObject().SetActive(false);
        return;
    }
    if (engine::Text* p = _parameterText.Get())
        p->SetText(FormatLocalized(kValueFormat.Reveal(), values.now, values.unit, values.next, values.unit));
    const float cost = talent.GetLevelUpCost();
    if (costText != nullptr) costText->SetText(FormatCost(cost));
    // The balance rounded up: 99.2 pays a cost of 100.
    const auto money = static_cast<float>(userData.MoneyData().GetMoney());
    // An exact match counts as enough: a cost of 100 with a balance of 100 is paid with money. The
    // text colour, the root and the ad icon below all follow this one flag, so the root and the
    // icon are never both switched on here.
    _isUpdateByMoney = !(cost > money);
    if (costText != nullptr) costText->SetColor(_isUpdateByMoney ? _costTextColor : kUnaffordable);
    if (root != nullptr) root->SetActive(_isUpdateByMoney);
    if (reward != nullptr) reward->GetGameObject().SetActive(!_isUpdateByMoney);
}

void PowerupButton::OnLevelupButtonClicked() {
    if (_talent == nullptr) return;
    OnLevelupEvent.Invoke(_talent->GetKind(), _isUpdateByMoney);
    // Read again: a purchase with money has refreshed the button inside the event.
    GameSound::Play(_isUpdateByMoney ? SoundId::SE_PushButton : SoundId::SE_SelectReward, false,
                    SoundChannel::SE);
}

} // namespace game
