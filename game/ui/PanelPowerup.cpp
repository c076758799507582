/*
 * Runs the power-up panel and builds its widgets in code. BuildPanelPowerup creates the tree and
 * hands the pieces to SetFields; Setup then ties each button to its talent and passes level-up
 * requests on through OnLevelupEvent. A level change flows back through a subscription that
 * recalculates the town money text. Open and Close share one cancellation source, renewed by
 * ResetFade before StartFade uses its token, so a new fade replaces the running one.
 */
#include "game/ui/PanelPowerup.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/HiddenText.h"
#include "game/base/ProgressTimer.h"
#include "game/player/Talent.h"
#include "game/save/UserData.h"
#include "game/services/AdServices.h"
#include "game/services/TextFormat.h"
#include "game/ui/HudArt.h"
#include "game/ui/PowerupButton.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace game {

namespace {

constexpr auto kBuildingMoneyFormat = game::Hide("Worth {0} building money in town");
constexpr auto kNoTalentOfKind = game::Hide("No talent of the power-up button's kind: ");
constexpr auto kUpgradeValueLog = game::Hide("Building money: upgrade value ");
constexpr auto kUpgradeMoneyLog = game::Hide("Building money: upgrade building money ");
constexpr auto kTitle = game::Hide("POWER UP");
constexpr auto kLevelUp = game::Hide("LEVEL UP");
constexpr auto kAd = game::Hide("AD");
constexpr auto kConvert = game::Hide("Town?");
constexpr auto kCloseMark = game::Hide("X");
constexpr auto kSizeName = game::Hide("Size");
constexpr auto kSpeedName = game::Hide("Speed");
constexpr auto kCapacityName = game::Hide("Capacity");
constexpr auto kBuddyName = game::Hide("Buddies");

// The talents whose levels count in the town.
constexpr std::array<TalentKind, 3> kTownTalents{TalentKind::BodySize, TalentKind::WalkSpeed,
                                                 TalentKind::Buddy};

// Stops at the first talent of the kind. The result is null when there is none or when that talent
// is not a Talent, and callers have to check for it.
const Talent* TalentOf(const UserData& userData, TalentKind kind) {
    for (const ITalent* t : userData.Talents()) {
        if (t != nullptr && t->Kind() == kind) return dynamic_cast<const Talent*>(t);
    }
    return nullptr;
}

std::string TalentName(TalentKind kind) {
    switch (kind) {
    case TalentKind::BodySize:
        return kSizeName.Reveal();
    case TalentKind::WalkSpeed:
        return kSpeedName.Reveal();
    case TalentKind::CleanCapacity:
        return kCapacityName.Reveal();
    case TalentKind::Buddy:
        return kBuddyName.Reveal();
    }
    // A kind without a case above gets an empty name.
    return {};
}

} // namespace

void PanelPowerup::SetFields(const Fields& fields) {
    // Cleared first, so a second call replaces the list and does not append to it.
    _powerupButtons.clear();
    for (PowerupButton* b : fields.powerupButtons)
        _powerupButtons.emplace_back(b);
    _canvasGroup = fields.canvasGroup;
    _closeButton = fields.closeButton;
    _buildingMoneyText = fields.buildingMoneyText;
    _conversionButton = fields.conversionButton;
}

// Null when there is no conversion button. The event belongs to the button, so the pointer is good
// only as long as the button lives.
engine::Event<engine::Button>* PanelPowerup::OnConversionButtonClicked() {
    engine::Button* button = _conversionButton.Get();
    return button != nullptr ? &button->OnClick : nullptr;
}

void PanelPowerup::Setup(UserData& userData) {
    // The pointer is kept for UpdateBuildingMoney, so the user data has to outlive the panel's
    // subscriptions.
    _userData = &userData;
    for (const engine::Ref<PowerupButton>& ref : _powerupButtons) {
        PowerupButton* button = ref.Get();
        if (button == nullptr) continue;
        Talent* talent = nullptr;
        for (ITalent* t : userData.Talents()) {
            // The search ends at the first talent of the button's kind, even if the cast then
            // yields null; that case is reported below like a missing talent.
            if (t != nullptr && t->Kind() == button->targetTalent()) {
                talent = dynamic_cast<Talent*>(t);
                break;
            }
        }
        if (talent == nullptr) {
            // Content fault: the button stays as the scene left it.
            engine::Debug::LogError(kNoTalentOfKind.Reveal() +
                                        std::to_string(static_cast<int32_t>(button->targetTalent())),
                                    this);
            // The other buttons are still set up; this one gets neither a level-up handler nor a
            // level subscription.
            continue;
        }
        button->Setup(userData, *talent);
        button->OnLevelupEvent.Add(
            *this, [this](TalentKind kind, bool byMoney) { OnLevelupEvent.Invoke(kind, byMoney); });
        // The town money depends on the levels, so each observed level change recalculates the
        // whole sum.
        talent->ObserveLevel().Subscribe(*this, [this](const int32_t&) { UpdateBuildingMoney(); });
    }
    if (engine::Button* close = _closeButton.Get()) close->OnClick.Add(*this, [this] { Close(false); });
}

// Adds up what the levels of the town talents have cost, takes a hundredth and doubles it. The
// division comes first and drops the remainder: a total of 350 gives 3 and then 6, not 7. The
// total runs over all the talents before it is divided, so small remainders of single talents
// still count together.
int32_t PanelPowerup::DoubledUpgradeBuildingMoney(const UserData& userData) {
    // 64 bits: a long table of large costs must not wrap.
    int64_t upgradeValue = 0;
    for (TalentKind kind : kTownTalents) {
        const Talent* talent = TalentOf(userData, kind);
        if (talent == nullptr) continue;
        const std::vector<TalentLevelEntry>& table = talent->GetLevelTable();
        // A talent at level n has paid for the first n - 1 rows. With costs 100, 250 and 400,
        // level 3 counts 100 + 250 = 350. Levels 0 and 1 count nothing, and a level beyond the
        // table counts each row once and does not read past the end.
        const int64_t paidRows =
            std::min<int64_t>(std::max(talent->GetLevel() - 1, 0), static_cast<int64_t>(table.size()));
        for (int64_t row = 0; row < paidRows; ++row)
            upgradeValue += table[static_cast<std::size_t>(row)].Cost;
    }
    const int64_t upgradeMoney = upgradeValue / 100;
    engine::Debug::Log(kUpgradeValueLog.Reveal() + std::to_string(upgradeValue));
    engine::Debug::Log(kUpgradeMoneyLog.Reveal() + std::to_string(upgradeMoney));
    const int64_t doubled = upgradeMoney * 2;
    // Clamped while still 64 bits wide, so a huge sum ends at the largest int32_t and does not
    // turn into a wrong number in the cast.
    return static_cast<int32_t>(std::clamp<int64_t>(doubled, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void PanelPowerup::UpdateBuildingMoney() {
    engine::Text* text = _buildingMoneyText.Get();
    if (text == nullptr || _userData == nullptr) return;
    text->SetText(FormatLocalized(kBuildingMoneyFormat.Reveal(), DoubledUpgradeBuildingMoney(*_userData)));
}

// Cancels the running fade, if any, and makes a fresh source for the next one. The new source is
// linked to the destroy token, so the fade also ends with the panel. StartFade reads the token
// without a check, so this has to run before it.
void PanelPowerup::ResetFade() {
    if (_fadeCancellation) {
        _fadeCancellation->Cancel();
        _fadeCancellation->Dispose();
    }
    _fadeCancellation.emplace(engine::CancellationTokenSource::CreateLinkedTokenSource(
        engine::CancellationToken::None(), GetCancellationTokenOnDestroy()));
}

void PanelPowerup::Open() {
    if (_isOpen) return;
    GetGameObject().SetActive(true);
    // During movie capture both the starting and the final alpha are 0: the panel opens and takes
    // input but stays invisible.
    const bool capturing = AdServices::IsMovieCapturing();
    const float target = capturing ? 0.0f : 1.0f;
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        // Input stays off until the end of the fade-in turns it on, so a half-visible panel cannot
        // be tapped.
        group->SetInteractable(false);
        group->SetAlpha(capturing ? 0.0f : 0.01f);
    }
    _isOpen = true;
    ResetFade();
    StartFade(true, target);
}

void PanelPowerup::Close(bool immediate) {
    if (!_isOpen) return;
    // Cleared at the start of the fade and not at its end, so Open works again while the panel is
    // still fading out. ResetFade then cancels that fade, whose last step would otherwise switch
    // the reopened panel off.
    _isOpen = false;
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (group != nullptr) group->SetInteractable(false);
    ResetFade();
    const float start = AdServices::IsMovieCapturing() ? 0.0f : 1.0f;
    // The running fade is already cancelled at this point, so nothing raises the alpha again after
    // it is set to 0 here.
    if (immediate) {
        if (group != nullptr) group->SetAlpha(0);
        GetGameObject().SetActive(false);
        return;
    }
    StartFade(false, start);
}

// For a fade in, value is the alpha to reach; for a fade out, it is the alpha to start from. The
// callbacks hold Refs and not this, because they run later, when the group or the panel may be
// gone.
void PanelPowerup::StartFade(bool in, float value) {
    const engine::Ref<engine::CanvasGroup> group = _canvasGroup;
    const engine::Ref<PanelPowerup> self(this);
    if (in) {
        ProgressTimer::Start(
            FadeSeconds, _fadeCancellation->Token(),
            [group, value](float p) {
                // With value 1 and p at 0.25 the alpha is 0.25; with value 0 it stays 0
                // throughout.
                if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(value * p);
            },
            [group, value] {
                if (engine::CanvasGroup* g = group.Get()) {
                    g->SetInteractable(true);
                    g->SetAlpha(value);
                }
            },
            false);
        return;
    }
    // Always down from the starting alpha, whatever the panel showed when the fade began.
    ProgressTimer::Start(
        FadeSeconds, _fadeCancellation->Token(),
        [group, value](float p) {
            // With value 1 and p at 0.25 the alpha is 0.75. The lower bound matters when value is
            // 0, where the difference would go negative.
            if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(std::max(value - p, 0.0f));
        },
        [group, self] {
            if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(0);
            // The object is switched off only after the fade, since an inactive panel would not be
            // drawn while fading.
            if (PanelPowerup* panel = self.Get()) panel->GetGameObject().SetActive(false);
        },
        false);
}

void PanelPowerup::OnDestroy() {
    if (_fadeCancellation) {
        _fadeCancellation->Cancel();
        _fadeCancellation->Dispose();
        // Emptying the optional leaves no disposed source behind for a later ResetFade to cancel
        // again.
        _fadeCancellation.reset();
    }
}

// The panel's look.

namespace {

using namespace engine;
using hud_art::AddImage;
using hud_art::Label;
using hud_art::MakeButton;
using hud_art::Panel;

const Color kBoard(0.14f, 0.16f, 0.22f, 0.96f);
const Color kRow(0.22f, 0.25f, 0.33f, 1);
const Color kGold(0.98f, 0.76f, 0.20f, 1);
const Color kCostColor(0.28f, 0.18f, 0.04f, 1);
const Color kAdColor(0.95f, 0.35f, 0.45f, 1);

// Builds one talent's row: name and level on the left, the parameter in the middle and the tap
// target on the right. The row hangs from the top edge of the parent, so y is negative and grows
// downwards. The shapes come from the holder on root, which all rows share.
PowerupButton* BuildButtonRow(GameObject& root, Transform* parent, TalentKind kind, float y) {
    HudSpriteHolder& sprites = hud_art::SpritesOf(root);
    const Vector2 rowSize(940, 190);
    auto* row = Panel("PowerupButton", parent, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, y), rowSize);
    AddImage(*row, sprites.Rounded(rowSize), kRow);
    Transform* r = &row->GetTransform();
    auto* nameArea = Panel("Name", r, Vector2(0, 1), Vector2(0, 1), Vector2(30, -16), Vector2(300, 70));
    Label(*nameArea, "Text", TalentName(kind), 48)->SetAlignment(TextAnchor::MiddleLeft);
    auto* lvArea = Panel("Lv", r, Vector2(0, 0), Vector2(0, 0), Vector2(30, 18), Vector2(260, 70));
    Text* lv = Label(*lvArea, "Text", "", 44);
    lv->SetAlignment(TextAnchor::MiddleLeft);
    lv->SetColor(kGold);
    auto* paramArea =
        Panel("Parameter", r, Vector2(0, 0.5f), Vector2(0, 0.5f), Vector2(270, 0), Vector2(390, 100));
    Text* parameter = Label(*paramArea, "Text", "", 40);

    // The tap target: the level-up caption, or the ad icon in its place, over the cost.
    const Vector2 buttonSize(280, 150);
    auto* buttonObject =
        Panel("LevelupButton", r, Vector2(1, 0.5f), Vector2(1, 0.5f), Vector2(-20, 0), buttonSize);
    // This image is the row's only raycast target; the labels and the other images let touches
    // through, so a tap on the caption or the cost reaches the button.
    Image* buttonImage = AddImage(*buttonObject, sprites.Rounded(buttonSize), kGold, true);
    auto* button = buttonObject->AddComponent<Button>();
    button->SetTargetGraphic(buttonImage);
    Transform* b = &buttonObject->GetTransform();
    auto* levelupRoot =
        Panel("LevelupRoot", b, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -8), Vector2(260, 70));
    Label(*levelupRoot, "Text", kLevelUp.Reveal(), 40)->SetColor(kCostColor);
    // Takes up nearly the same place as LevelupRoot, so only one of the two is meant to be visible
    // at a time. Both are handed to PowerupButton below.
    auto* reward =
        Panel("RewardImage", b, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -6), Vector2(120, 74));
    Image* rewardImage = AddImage(*reward, sprites.Rounded(Vector2(120, 74)), kAdColor);
    Label(*reward, "Text", kAd.Reveal(), 40);
    auto* costArea = Panel("Cost", b, Vector2(0.5f, 0), Vector2(0.5f, 0), Vector2(0, 8), Vector2(260, 66));
    Text* cost = Label(*costArea, "Text", "", 46);
    cost->SetColor(kCostColor);

    // Added last, because its fields point at the widgets made above.
    auto* powerup = row->AddComponent<PowerupButton>();
    PowerupButton::Fields f;
    f.targetTalent = kind;
    f.lvText = lv;
    f.parameterText = parameter;
    f.costText = cost;
    f.rewardImage = rewardImage;
    f.levelupButton = button;
    f.levelupRoot = levelupRoot;
    powerup->SetFields(f);
    return powerup;
}

} // namespace

// Returns the panel built and wired but inactive. Setup still has to be called to connect it to
// the user data, and Open to show it.
PanelPowerup* BuildPanelPowerup(Transform& parent) {
    auto* object = CreateUIObject("PanelPowerup", &parent);
    FillParent(*object);
    GameObject& root = *object;
    HudSpriteHolder& sprites = hud_art::SpritesOf(root);
    PanelPowerup::Fields f;
    // The group sits on the panel's root, so one alpha and one interactable flag cover the board
    // and everything on it.
    f.canvasGroup = object->AddComponent<CanvasGroup>();
    // Over the lower half: the stage stays in sight above it.
    const Vector2 boardSize(1000, 1000);
    auto* board = Panel("Board", &object->GetTransform(), Vector2(0.5f, 0), Vector2(0.5f, 0), Vector2(0, 120),
                        boardSize);
    // The board is a raycast target, so a tap between the buttons hits the board.
    AddImage(*board, sprites.Rounded(boardSize), kBoard, true);
    Transform* p = &board->GetTransform();
    auto* titleArea =
        Panel("Title", p, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -20), Vector2(700, 100));
    Label(*titleArea, "Text", kTitle.Reveal(), 64);
    f.closeButton = MakeButton(root, "CloseButton", p, Vector2(1, 1), Vector2(-70, -70), Vector2(100, 100),
                               Color(0.85f, 0.35f, 0.40f, 1), kCloseMark.Reveal(), 56);
    float y = -140;
    // The list that counts for town money also decides the rows, so a talent added to it changes
    // both. Rows are 190 high and 210 apart, starting at -140, -350 and -560; the third ends 750
    // below the top of the 1000 high board. A fourth would reach from 770 to 960 and run into the
    // money text, which takes up 840 to 960.
    for (TalentKind kind : kTownTalents) {
        f.powerupButtons.push_back(BuildButtonRow(root, p, kind, y));
        y -= 210;
    }
    auto* moneyArea =
        Panel("BuildingMoney", p, Vector2(0, 0), Vector2(0, 0), Vector2(30, 40), Vector2(680, 120));
    f.buildingMoneyText = Label(*moneyArea, "Text", "", 38);
    f.buildingMoneyText->SetAlignment(TextAnchor::MiddleLeft);
    f.conversionButton = MakeButton(root, "ConversionButton", p, Vector2(1, 0), Vector2(-150, 100),
                                    Vector2(240, 100), Color(0.30f, 0.78f, 0.52f, 1), kConvert.Reveal(), 40);
    auto* panel = object->AddComponent<PanelPowerup>();
    panel->SetFields(f);
    object->SetActive(false);
    return panel;
}

} // namespace game
