/*
 * Runs the shop panel and builds its objects. BuildPanelSkinShop creates the widgets and hands
 * them over through SetFields; SetupAsync then makes one category per tab and wires the listeners,
 * so it has to come after. From there the panel is driven by events: a tab change picks the
 * category that the price and buy button follow, a gem change re-prices the four categories, and a
 * purchase or an ad reward changes the gems and saves. The categories hold prices and selection,
 * the views only show them, and _currentTab links the two. Show and Close share _isShown, which
 * tells whether the panel owns a clock pause.
 */
#include "game/ui/PanelSkinShop.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/core/SaveStore.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManagerAccess.h"
#include "game/data/MasterQueries.h"
#include "game/base/RequireNonNull.h"
#include "game/base/GameClock.h"
#include "game/save/GemData.h"
#include "game/save/RewardAdState.h"
#include "game/save/SkinData.h"
#include "game/save/UserData.h"
#include "game/services/GameSound.h"
#include "game/services/LocalizedText.h"
#include "game/services/RewardAdRequester.h"
#include "game/ui/ClaimPopupView.h"
#include "game/ui/HudArt.h"
#include "game/ui/SkinIconArt.h"
#include "game/ui/SkinShopCategory.h"
#include "game/ui/SkinShopViews.h"

namespace game {

namespace {
constexpr auto kUserDataName = Hide("PanelSkinShop: user data");

// For widgets the shop cannot work without; the text names the widget for engine::Deref. Where the
// code can go on without a widget, it tests Get() instead, as with the close button and the claim
// popup.
template <class T> T& Need(const engine::Ref<T>& ref, const char* what) {
    return engine::Deref(ref.Get(), what);
}
} // namespace

// Only stores the references and binds nothing. SetupAsync reads them, so this must run first.
// Slot i of the tabs and of the content views must belong to the same category, because one index
// addresses both.
void PanelSkinShop::SetFields(const Fields& fields) {
    for (std::size_t i = 0; i < _tabs.size(); ++i) {
        _tabs[i] = fields.tabs[i];
        _contentViews[i] = fields.contentViews[i];
    }
    _gemBoxView = fields.gemBoxView;
    _closeButton = fields.closeButton;
    _buyButton = fields.buyButton;
    _addGemButton = fields.addGemButton;
    _claimPopupView = fields.claimPopupView;
    _gemReward = fields.gemReward;
}

// The enum value is the array slot. The slots are empty until SetupAsync fills them, so this is of
// use only after set-up.
SkinShopCategory& PanelSkinShop::Category(SkinCategoryKind category) const {
    const auto& entry = engine::At(_categories, static_cast<std::size_t>(static_cast<int32_t>(category)));
    return engine::Deref(entry.get(), "PanelSkinShop: category");
}

// A negative index becomes a huge unsigned value in the cast, so -1 lies past the four entries
// instead of before them. The result is null while no tab has been set.
SkinShopTabView* PanelSkinShop::Tab(int32_t index) const {
    return engine::At(_tabs, static_cast<std::size_t>(index)).Get();
}

SkinShopContentView* PanelSkinShop::ContentView(int32_t index) const {
    return engine::At(_contentViews, static_cast<std::size_t>(index)).Get();
}

// Meant for a single run: another one would add the listeners a second time and replace categories
// that earlier lambdas still hold by reference.
engine::Task<> PanelSkinShop::SetupAsync(UserData* userData, RewardAdRequester* requester) {
    // User data is required at once, since the listeners below use it unchecked. The requester is
    // stored as it comes and is only checked when an ad is asked for.
    _userData = &RequireNonNull(userData, kUserDataName);
    _rewardAdRequester = requester;
    // The tabs and cells wake with the panel; the set-up below leaves it hidden.
    GetGameObject().SetActive(true);
    // Comes before the loop, so the icons are registered by the time the content views are set up
    // and refreshed.
    EnsureSkinIconsRegistered();
    if (engine::Button* close = _closeButton.Get()) close->OnClick.Add(*this, [this] { Close(); });
    for (std::size_t i = 0; i < _categories.size(); ++i) {
        SkinShopTabView& tab = Need(_tabs[i], "PanelSkinShop: tab");
        tab.OnToggleEvent.Add(*this, [this](int32_t index) { OnTab(index); });
        // Held by pointer, so the category keeps one address for the panel's lifetime; the lambdas
        // below capture it by reference.
        _categories[i] = std::make_unique<SkinShopCategory>();
        SkinShopCategory& category = *_categories[i];
        // The loop index is also the category kind, so slot, tab, page and kind share one number.
        category.Load(static_cast<SkinCategoryKind>(i));
        SkinShopContentView& content = Need(_contentViews[i], "PanelSkinShop: content view");
        // The category belongs to the panel and may outlive the view's object. The lambda
        // therefore keeps a Ref and skips the refresh once the view is gone.
        engine::Ref<SkinShopContentView> contentRef(&content);
        category.OnSelectionChanged.Add(*this, [contentRef, &category] {
            if (SkinShopContentView* view = contentRef.Get()) view->Refresh(category);
        });
        category.OnPurchased.Add(*this, [this](SkinCategoryKind kind, int32_t skinId, int32_t price) {
            OnPurchased(kind, skinId, price);
        });
        // A tap on a cell changes only the category. The repaint hangs on OnSelectionChanged
        // above, so a selection made from elsewhere reaches the view by the same path.
        content.OnItemSelected.Add(*this, [&category](int32_t skinId) { category.SelectSkin(skinId); });
        content.Setup(category);
        content.Refresh(category);
    }
    // The offer shows the same constant that OnReward pays, so the promised and the granted amount
    // (100) cannot drift apart.
    Need(_addGemButton, "PanelSkinShop: add-gem button").OnClick.Add(*this, [this] {
        Need(_gemReward, "PanelSkinShop: gem reward").Show(AddGemAmount);
    });
    // This callback only requests the ad and pays nothing. Payment waits for the RewardGranted
    // event below. The requester is checked here, at the press, so a null one does not stop the
    // set-up.
    Need(_gemReward, "PanelSkinShop: gem reward").Setup(_userData, [this] {
        engine::Deref(_rewardAdRequester, "PanelSkinShop: rewarded-ad requester").RequestAddGemAd();
    });
    _userData->RewardAdState().RewardGranted.Add(
        *this, [this](RewardedAdPlacement placement) { OnReward(placement); });
    Need(_buyButton, "PanelSkinShop: buy button").Button().OnClick.Add(*this, [this] { OnBuy(); });
    // OnTab is also called directly, so the first page, its price and the buy button are set
    // without relying on a toggle event.
    Need(_tabs[0], "PanelSkinShop: tab").SetIsOn(true);
    OnTab(0);
    // Subscribed after the loop and the first OnTab, because OnGems walks the four categories and
    // tabs and refreshes the button of the current one.
    engine::Deref(_userData->GemData().Gems(), "PanelSkinShop: gem balance")
        .Subscribe(*this, [this](int32_t gems) { OnGems(gems); });
    // Hides the object directly instead of calling Close, which would also play a sound and
    // restore the equipped skins.
    GetGameObject().SetActive(false);
    co_return;
}

// The flag pairs each pause taken here with one release in Close. A second call while open returns
// before it can take another pause or play the sound.
void PanelSkinShop::Show() {
    if (_isShown) return;
    _isShown = true;
    GameClock::SetPause(true);
    GetGameObject().SetActive(true);
    GameSound::Play(SoundId::SE_SelectYes);
}

// May be called while the shop is not open: it still plays the sound, restores the skins and hides
// the object, but leaves the clock alone. Before set-up there is no user data, so the restore is
// skipped.
void PanelSkinShop::Close() {
    GameSound::Play(SoundId::SE_SelectNo);
    // Gives back only the pause it holds.
    if (_isShown) GameClock::SetPause(false);
    _isShown = false;
    if (_userData != nullptr) _userData->SkinData().RestoreEquippedSkins();
    GetGameObject().SetActive(false);
}

// Shows one page and hides the others: index 2 activates view 2 and turns off 0, 1 and 3. The
// index is then cast to the category kind, so it must lie in 0 to 3.
void PanelSkinShop::OnTab(int32_t index) {
    for (std::size_t i = 0; i < _contentViews.size(); ++i) {
        if (SkinShopContentView* view = _contentViews[i].Get())
            view->GetGameObject().SetActive(static_cast<int32_t>(i) == index);
    }
    // Set before RefreshBuyButton, which reads the category from it. The price is also updated
    // first, since the refresh only copies what the category holds.
    _currentTab = index;
    Category(static_cast<SkinCategoryKind>(index)).UpdatePrice(_userData->GemData().GetGems());
    // The set-up's own run is silent.
    if (_tabSelectCount > 0) GameSound::Play(SoundId::SE_SelectTab);
    RefreshBuyButton();
    // Raised after the sound test: the first run sees 0 and stays quiet, the next sees 1 and
    // plays.
    ++_tabSelectCount;
}

// Updates the four categories and not just the shown one, because each tab carries its own notice
// mark. With different prices, one balance can light one tab and leave another dark.
void PanelSkinShop::OnGems(int32_t gems) {
    for (std::size_t i = 0; i < _categories.size(); ++i) {
        SkinShopCategory& category = *_categories[i];
        // Must precede CanBuy, so the notice is judged against the new balance.
        category.UpdatePrice(gems);
        Need(_tabs[i], "PanelSkinShop: tab").SetNoticeIcon(category.CanBuy());
    }
    Need(_gemBoxView, "PanelSkinShop: gem box").SetGemNum(gems);
    RefreshBuyButton();
}

// Computes nothing itself: it copies the category's affordability and price to the button. Callers
// run UpdatePrice first, as OnTab and OnGems do.
void PanelSkinShop::RefreshBuyButton() {
    const SkinShopCategory& category = Category(static_cast<SkinCategoryKind>(_currentTab));
    SkinShopBuyButton& button = Need(_buyButton, "PanelSkinShop: buy button");
    button.SetButtonEnable(category.CanBuy());
    button.SetPrice(category.Price());
}

// Takes no gems here. The charge, the popup and the save sit in OnPurchased, which listens to the
// category's event. The refresh afterwards repaints the page with the category's state after the
// purchase.
void PanelSkinShop::OnBuy() {
    GameSound::Play(SoundId::SE_SelectReward);
    SkinShopCategory& category = Category(static_cast<SkinCategoryKind>(_currentTab));
    category.BuyRandomSkin();
    if (SkinShopContentView* view = _contentViews[static_cast<std::size_t>(_currentTab)].Get())
        view->Refresh(category);
}

// Works with the price carried by the event and does not ask the category, whose price OnGems may
// update as soon as the balance changes. A price of 300 is booked as AddGems(-300).
void PanelSkinShop::OnPurchased(SkinCategoryKind category, int32_t skinId, int32_t price) {
    GemData& gems = _userData->GemData();
    gems.AddGems(-price);
    gems.Save();
    // The popup task is started and not awaited, so the reward step and the save below do not wait
    // for the player to close it.
    if (ClaimPopupView* popup = _claimPopupView.Get())
        popup->RunTask(popup->ShowAsyncBySkinId(static_cast<int32_t>(category), skinId));
    SkinData& skins = _userData->SkinData();
    const MasterManager* masters = MasterManagerAccess::Get();
    const ResultRewardMaster* rewards = masters != nullptr ? masters->ResultReward() : nullptr;
    // Skipped without master data or with a negative sequence. Type and id must both match: if the
    // current row is Body skin 5, buying Body 5 moves the sequence on, while buying Face 5 does
    // not.
    if (rewards != nullptr && skins.RewardSequence() >= 0) {
        const ResultRewardMasterRow* row = MasterQueries::GetResultRewardRow(rewards, skins.RewardSequence());
        // The stage result's skin reward moves on once it is owned.
        if (row != nullptr && row->SkinType == category && row->SkinId == skinId)
            skins.SelectNextResultRewardSkin();
    }
    // The gems, the owned skin, its count and the reward skin reach the file together: the
    // paused shop stops the per-second autosave.
    framework::SaveStore::Save();
}

// The event also reports other placements; the early return keeps them from paying gems here. It
// does not test _isShown, so a reward that arrives after the shop was closed is still paid and
// saved.
void PanelSkinShop::OnReward(RewardedAdPlacement placement) {
    if (placement != RewardedAdPlacement::AddGem) return;
    GemData& gems = _userData->GemData();
    gems.AddGems(AddGemAmount);
    gems.Save();
    Need(_gemReward, "PanelSkinShop: gem reward").Hide();
    framework::SaveStore::Save();
}

// ---- the shop's objects ----

namespace {

using namespace engine;
using hud_art::AddImage;
using hud_art::kBlue;
using hud_art::kGreen;
using hud_art::kGrey;
using hud_art::kRed;
using hud_art::kYellow;
using hud_art::Label;
using hud_art::MakeButton;
using hud_art::Panel;

constexpr auto kTitle = Hide("SKIN SHOP");
constexpr auto kFace = Hide("Face");
constexpr auto kBody = Hide("Body");
constexpr auto kTopping = Hide("Topping");
constexpr auto kColor = Hide("Color");
constexpr auto kClose = Hide("Close");
constexpr auto kBuy = Hide("Random");
constexpr auto kPlus = Hide("+");

const Color kBack(0.11f, 0.13f, 0.19f, 1);
const Color kCell(0.20f, 0.23f, 0.31f, 1);
const Color kGem(0.95f, 0.35f, 0.65f, 1);

constexpr float kCellSize = 270;

// One cell: the background that takes the tap, the selected frame, the icon, its shadow (the
// locked look) and the lock badge.
GameObject* BuildCell(Transform* parent) {
    auto* cell = CreateUIObject("SkinCell", parent);
    PlaceAtAnchor(*cell, Vector2(0, 1), Vector2(0, 1), Vector2(0, 0), Vector2(kCellSize, kCellSize));
    HudSpriteHolder& sprites = hud_art::SpritesOf(*cell);
    Image* back = AddImage(*cell, sprites.Rounded(Vector2(kCellSize, kCellSize)), kCell, true);
    auto* touch = cell->AddComponent<Button>();
    touch->SetTargetGraphic(back);
    auto* selected = CreateUIObject("Selected", &cell->GetTransform());
    FillParent(*selected);
    AddImage(*selected, sprites.Rounded(Vector2(kCellSize, kCellSize)), kYellow);
    // The inner plate is inset by 10 on each side, 250 within 270, which leaves a yellow frame 10
    // wide around the cell.
    auto* inner = CreateUIObject("Inner", &selected->GetTransform());
    FillParent(*inner, 10);
    AddImage(*inner, sprites.Rounded(Vector2(kCellSize - 20, kCellSize - 20)), kCell);
    auto* toggled = selected->AddComponent<CanvasGroup>();
    // The frame lies over the background that holds the button, so it must let taps through. The
    // lock badge does the same.
    toggled->SetBlocksRaycasts(false);
    auto* iconObject =
        Panel("Icon", &cell->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 0),
              Vector2(SkinShopContentItemView::IconBox, SkinShopContentItemView::IconBox));
    Image* icon = AddImage(*iconObject, nullptr, Color::White());
    // There is no sprite yet, so the icon starts inactive and does not show as a blank white box.
    iconObject->SetActive(false);
    auto* shadowObject =
        Panel("Shadow", &cell->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 0),
              Vector2(SkinShopContentItemView::IconBox, SkinShopContentItemView::IconBox));
    Image* shadow = AddImage(*shadowObject, nullptr, Color(0.05f, 0.06f, 0.09f, 0.92f));
    auto* lockObject =
        Panel("Lock", &cell->GetTransform(), Vector2(1, 0), Vector2(1, 0), Vector2(-12, 12), Vector2(70, 70));
    AddImage(*lockObject, sprites.Disc(), kGrey);
    Label(*lockObject, "Mark", "?", 46);
    auto* locked = lockObject->AddComponent<CanvasGroup>();
    locked->SetBlocksRaycasts(false);
    auto* view = cell->AddComponent<SkinShopContentItemView>();
    view->_toggledCanvasGroup = toggled;
    view->_lockedCanvasGroup = locked;
    view->_touchArea = touch;
    view->_itemImage = icon;
    view->_itemImageShadow = shadow;
    return cell;
}

SkinShopTabView* BuildTab(GameObject& root, Transform* parent, ToggleGroup& group, int32_t index,
                          const std::string& caption) {
    const Vector2 size(235, 110);
    // Centres are 255 apart, at -382.5, -127.5, 127.5 and 382.5. With a width of 235 that leaves
    // gaps of 20, and the row spans -500 to 500 inside its 1020 wide parent.
    auto* tab = Panel("Tab", parent, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                      Vector2(-382.5f + 255.0f * static_cast<float>(index), 0), size);
    HudSpriteHolder& sprites = hud_art::SpritesOf(root);
    AddImage(*tab, sprites.Rounded(size), kGrey, true);
    auto* on = CreateUIObject("On", &tab->GetTransform());
    FillParent(*on);
    Image* onImage = AddImage(*on, sprites.Rounded(size), kBlue);
    Label(*tab, "Caption", caption, 40, 6);
    Image* noticeImage = hud_art::NoticeMark(root, tab->GetTransform(), 50, 14, 36);
    auto* toggle = tab->AddComponent<Toggle>();
    toggle->SetCheckGraphic(onImage);
    // Just the first tab starts on, set before it joins the group and without an event, so
    // building the shop triggers no tab change.
    toggle->SetIsOnWithoutNotify(index == 0);
    toggle->SetGroup(&group);
    auto* view = tab->AddComponent<SkinShopTabView>();
    // Has to equal the tab's slot in Fields, since OnTab uses the number for both the page and the
    // category.
    view->Index = index;
    view->_noticeIcon = noticeImage;
    return view;
}

SkinShopContentView* BuildContent(Transform* parent) {
    auto* object = CreateUIObject("Content", parent);
    FillParent(*object);
    // Sized for 3 columns and 4 rows: 3 * 270 + 2 * 30 = 870 wide and 4 * 270 + 3 * 24 = 1152
    // high. A change of spacing or column count must be made here and in the grid settings below.
    auto* root = Panel("Grid", &object->GetTransform(), Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, 0),
                       Vector2(3 * kCellSize + 2 * 30, 4 * kCellSize + 3 * 24));
    auto* grid = root->AddComponent<GridLayoutGroup>();
    grid->SetCellSize(Vector2(kCellSize, kCellSize));
    grid->SetSpacing(Vector2(30, 24));
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    auto* view = object->AddComponent<SkinShopContentView>();
    view->_contentRoot = &root->GetTransform();
    // Hands over the builder function and creates no cells here.
    view->_contentPrefab = Prefab("SkinShopCell", BuildCell);
    return view;
}

// The offer's full-screen dimmer with its frame on top. The message, amount and ad texts are
// created empty and passed to the view; only the refusal button gets its caption here.
SkinGemReward* BuildGemReward(GameObject& root, Transform* parent) {
    HudSpriteHolder& sprites = hud_art::SpritesOf(root);
    auto* object = CreateUIObject("SkinGemReward", parent);
    FillParent(*object);
    AddImage(*object, nullptr, Color(0, 0, 0, 0.6f), true);
    auto* frame = Panel("Frame", &object->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                        Vector2(0, 0), Vector2(820, 720));
    AddImage(*frame, sprites.Rounded(Vector2(820, 720)), Color(0.16f, 0.18f, 0.24f, 1), true);
    Transform* f = &frame->GetTransform();
    auto* gem = Panel("Gem", f, Vector2(0.5f, 1), Vector2(0.5f, 0.5f), Vector2(0, -150), Vector2(150, 150));
    AddImage(*gem, sprites.Disc(), kGem);
    auto* messageArea =
        Panel("Message", f, Vector2(0.5f, 1), Vector2(0.5f, 0.5f), Vector2(0, -300), Vector2(760, 90));
    Text* message = Label(*messageArea, "Text", "", 44);
    Button* reward = MakeButton(root, "RewardButton", f, Vector2(0.5f, 0), Vector2(0, 250), Vector2(520, 150),
                                kGreen, "", 40);
    auto* amountArea = Panel("Amount", &reward->GetTransform(), Vector2(0.5f, 1), Vector2(0.5f, 1),
                             Vector2(0, -8), Vector2(500, 70));
    Text* amount = Label(*amountArea, "Text", "", 54);
    auto* adArea = Panel("Ad", &reward->GetTransform(), Vector2(0.5f, 0), Vector2(0.5f, 0), Vector2(0, 10),
                         Vector2(500, 60));
    Text* ad = Label(*adArea, "Text", "", 40);
    Button* noThanks = MakeButton(root, "NoThanksButton", f, Vector2(0.5f, 0), Vector2(0, 85),
                                  Vector2(340, 90), kGrey, LocalizedText::Get(TextKey::NoThanks), 38);
    auto* view = object->AddComponent<SkinGemReward>();
    view->_rewardMessage = message;
    view->_rewardButtonText = amount;
    view->_adButtonText = ad;
    view->_rewardButton = reward;
    view->_noThanksButton = noThanks;
    return view;
}

} // namespace

// Creates the objects and fills Fields, but connects no button; the panel reacts to nothing until
// SetupAsync has run.
PanelSkinShop* BuildPanelSkinShop(Transform& parent) {
    auto* object = CreateUIObject("PanelSkinShop", &parent);
    FillParent(*object);
    HudSpriteHolder& sprites = hud_art::SpritesOf(*object);
    AddImage(*object, nullptr, kBack, true);
    Transform* p = &object->GetTransform();
    PanelSkinShop::Fields f;

    auto* title =
        Panel("Title", p, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(-170, -50), Vector2(600, 110));
    Label(*title, "Text", kTitle.Reveal(), 72)->SetAlignment(TextAnchor::MiddleLeft);

    // The gem balance at the top right, with the add-gem button beside it.
    auto* gemBox = Panel("GemBox", p, Vector2(1, 1), Vector2(1, 1), Vector2(-150, -55), Vector2(300, 100));
    AddImage(*gemBox, sprites.Rounded(Vector2(300, 100)), Color(0, 0, 0, 0.45f));
    auto* gemMark = Panel("Gem", &gemBox->GetTransform(), Vector2(0, 0.5f), Vector2(0, 0.5f), Vector2(14, 0),
                          Vector2(70, 70));
    AddImage(*gemMark, sprites.Disc(), kGem);
    auto* gemTextArea = Panel("Amount", &gemBox->GetTransform(), Vector2(0, 0.5f), Vector2(0, 0.5f),
                              Vector2(96, 0), Vector2(196, 100));
    Text* gemText = Label(*gemTextArea, "Text", "0", 52);
    gemText->SetAlignment(TextAnchor::MiddleLeft);
    auto* gemBoxView = gemBox->AddComponent<SkinShopGemBoxView>();
    gemBoxView->_text = gemText;
    f.gemBoxView = gemBoxView;
    f.addGemButton = MakeButton(*object, "AddGemButton", p, Vector2(1, 1), Vector2(-85, -105),
                                Vector2(100, 100), kGreen, kPlus.Reveal(), 64);

    // The category tabs, one toggle group.
    auto* tabs = Panel("Tabs", p, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -200), Vector2(1020, 120));
    auto* group = tabs->AddComponent<ToggleGroup>();
    // The order must follow SkinCategoryKind, because the tab index is cast straight to it.
    const std::array<std::string, 4> captions{kFace.Reveal(), kBody.Reveal(), kTopping.Reveal(),
                                              kColor.Reveal()};
    for (int32_t i = 0; i < 4; ++i)
        f.tabs[static_cast<std::size_t>(i)] =
            BuildTab(*object, &tabs->GetTransform(), *group, i, captions[static_cast<std::size_t>(i)]);

    // The four pages lie on top of each other in this one rect, and OnTab leaves a single one
    // active. Its height repeats the grid's 1152, so both must change together.
    auto* contents = Panel("Contents", p, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -360),
                           Vector2(1020, 4 * kCellSize + 3 * 24));
    for (std::size_t i = 0; i < 4; ++i)
        f.contentViews[i] = BuildContent(&contents->GetTransform());

    // The buy button: a random skin of the shown category, with its price.
    Button* buy = MakeButton(*object, "BuyButton", p, Vector2(0.5f, 0), Vector2(0, 250), Vector2(600, 150),
                             kGreen, "", 44);
    // Caption and price fill the button's height exactly: 6 + 70 from the top and 10 + 64 from the
    // bottom make 150.
    auto* buyCaption = Panel("Caption", &buy->GetTransform(), Vector2(0.5f, 1), Vector2(0.5f, 1),
                             Vector2(0, -6), Vector2(560, 70));
    Label(*buyCaption, "Text", kBuy.Reveal(), 46);
    auto* priceRow = Panel("Price", &buy->GetTransform(), Vector2(0.5f, 0), Vector2(0.5f, 0), Vector2(0, 10),
                           Vector2(560, 64));
    auto* priceGem = Panel("Gem", &priceRow->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                           Vector2(-70, 0), Vector2(50, 50));
    AddImage(*priceGem, sprites.Disc(), kGem);
    auto* priceTextArea = Panel("Amount", &priceRow->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0, 0.5f),
                                Vector2(-30, 0), Vector2(240, 64));
    Text* price = Label(*priceTextArea, "Text", "", 50);
    price->SetAlignment(TextAnchor::MiddleLeft);
    // Added after the caption and the price so that it covers both, and half transparent so that
    // they stay readable beneath it.
    auto* maskObject = CreateUIObject("Mask", &buy->GetTransform());
    FillParent(*maskObject);
    Image* mask =
        AddImage(*maskObject, sprites.Rounded(Vector2(600, 150)), Color(0.1f, 0.1f, 0.12f, 0.65f), true);
    auto* buyButton = buy->GetGameObject().AddComponent<SkinShopBuyButton>();
    buyButton->_button = buy;
    buyButton->_text = price;
    buyButton->_mask = mask;
    f.buyButton = buyButton;

    f.closeButton = MakeButton(*object, "CloseButton", p, Vector2(0.5f, 0), Vector2(0, 90), Vector2(340, 100),
                               kRed, kClose.Reveal(), 44);
    // The two popups are created last, after the shop's own widgets, so they lie over them.
    f.gemReward = BuildGemReward(*object, p);
    f.claimPopupView = BuildClaimPopupView(*p);

    auto* panel = object->AddComponent<PanelSkinShop>();
    panel->SetFields(f);
    return panel;
}

} // namespace game
