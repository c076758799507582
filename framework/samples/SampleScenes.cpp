/*
 * Builds the three sample screens in code and registers each builder under its scene name. A
 * builder starts with a shared root canvas, fills it through small helpers that place, paint and
 * label objects, and sets the fields of the components by hand. The shop and the stage select
 * share the tab bar, the pages and the tab controller, and give their presenter prefabs made from
 * build functions. Event handlers hold a Ref and look their target up at each call, so they do
 * nothing once it is gone.
 */
#include "framework/samples/SampleScenes.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/core/BaseUISetting.h"
#include "framework/samples/SampleClearController.h"
#include "framework/samples/SampleShop.h"
#include "framework/samples/SampleStageSelect.h"
#include "framework/widgets/ItemDisplayView.h"
#include "framework/widgets/Meter.h"
#include "framework/widgets/TabViewController.h"

#include <array>
#include <cstddef>

namespace framework {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr int SampleSortingOrder = 500;

const Color Backdrop(0.93f, 0.95f, 0.98f, 1);
const Color Header(0.16f, 0.42f, 0.55f, 1);
const Color Card(1, 1, 1, 1);
const Color Ink(0.13f, 0.16f, 0.22f, 1);
const Color Light(1, 1, 1, 1);
const Color Accent(0.24f, 0.72f, 0.42f, 1);
const Color Muted(0.78f, 0.82f, 0.88f, 1);
// Partly transparent, so a locked item's icon still shows through.
const Color Shade(0.18f, 0.2f, 0.26f, 0.62f);

// A child whose anchors span a part of its parent (fractions), with no offsets.
GameObject* Span(Transform& parent, const std::string& name, Vector2 min, Vector2 max) {
    auto* object = engine::CreateUIObject(name, &parent);
    auto& rect = engine::RectTransformOf(*object);
    rect.SetAnchorMin(min);
    rect.SetAnchorMax(max);
    // The size delta is added to the area between the anchors, so zero makes the rect fit it
    // exactly: {0, 0.91} to {1, 1} covers the top 9% of the parent.
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return object;
}

// A child of a fixed size centred on a point of its parent (fractions) plus an offset.
GameObject* Box(Transform& parent, const std::string& name, Vector2 at, Vector2 size,
                Vector2 offset = {0, 0}) {
    auto* object = engine::CreateUIObject(name, &parent);
    auto& rect = engine::RectTransformOf(*object);
    // With both anchors on one point there is nothing to stretch, so the size delta is the whole
    // size and stays the same whatever the parent measures.
    rect.SetAnchorMin(at);
    rect.SetAnchorMax(at);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return object;
}

engine::Image* Paint(GameObject* object, Color color) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Text* Write(GameObject* object, const std::string& text, int size, Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    // Keeps the label out of hit tests, so a pointer over a caption meets the graphic behind it.
    label->SetRaycastTarget(false);
    return label;
}

// The caption is white, so the colour must be dark enough to read it on. The button does nothing
// until the caller adds a click handler or hands it to a component.
engine::Button* MakeButton(Transform& parent, const std::string& name, const std::string& caption, Vector2 at,
                           Vector2 size, Color color) {
    auto* object = Box(parent, name, at, size);
    auto* image = Paint(object, color);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    Write(Span(object->GetTransform(), "Caption", {0, 0}, {1, 1}), caption, 44, Light);
    return button;
}

// The root canvas of a sample, its backdrop and its title band.
Transform& MakeScreen(const std::string& name, const std::string& title) {
    auto* canvasObject = engine::CreateUIObject(name);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(SampleSortingOrder);
    canvasObject->AddComponent<BaseUISetting>();
    auto& root = canvasObject->GetTransform();
    // Added before everything else, so it lies behind the rest of the screen.
    Paint(Span(root, "Backdrop", {0, 0}, {1, 1}), Backdrop);
    auto* band = Span(root, "TitleBand", {0, 0.91f}, {1, 1});
    Paint(band, Header);
    Write(Span(band->GetTransform(), "Title", {0, 0}, {1, 1}), title, 72, Light);
    return root;
}

// A row of tab toggles in one group; the first is on.
engine::ToggleGroup* MakeTabs(Transform& parent, const std::vector<std::string>& captions) {
    auto* bar = Span(parent, "Tabs", {0.05f, 0.845f}, {0.95f, 0.895f});
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    // Each tab gets an equal share of the bar: with three captions the second runs from 1/3 to
    // 2/3.
    const float width = 1.0f / static_cast<float>(captions.size());
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const float left = width * static_cast<float>(i);
        auto* tab = Span(bar->GetTransform(), "Tab" + std::to_string(i), {left, 0}, {left + width, 1});
        auto& rect = engine::RectTransformOf(*tab);
        // An inset of 6 on both sides leaves a gap of 12 between neighbours.
        rect.SetOffsetMin({6, 0});
        rect.SetOffsetMax({-6, 0});
        auto* back = Paint(tab, Muted);
        // Lies over the muted back and serves as the check graphic, so the tab shows the header
        // colour while it is on. It takes no raycasts, which leaves them to the back.
        auto* on = Paint(Span(tab->GetTransform(), "Selected", {0, 0}, {1, 1}), Header);
        on->SetRaycastTarget(false);
        Write(Span(tab->GetTransform(), "Caption", {0, 0}, {1, 1}), captions[i], 44, Light);
        auto* toggle = tab->AddComponent<engine::Toggle>();
        toggle->SetTargetGraphic(back);
        toggle->SetCheckGraphic(on);
        // Set before the toggle joins the group, so the group receives exactly one toggle that is
        // on, and without a change event while the screen is being built.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
    }
    return group;
}

// The pages' parent and one page per name, each a white card whose content lays its rows out
// from the top down.
GameObject* MakePages(Transform& parent, const std::vector<std::string>& names, float spacing,
                      std::vector<ItemDisplayView*>& pages) {
    auto* main = Span(parent, "MainView", {0.05f, 0.1f}, {0.95f, 0.83f});
    // The pages fill the same area and overlap. They are appended to the caller's list in the
    // order of the names, which BuildStageSelect relies on when it picks pages by index.
    for (const auto& name : names) {
        auto* pageObject = Span(main->GetTransform(), name, {0, 0}, {1, 1});
        Paint(pageObject, Card);
        auto* content = Span(pageObject->GetTransform(), "Content", {0, 0}, {1, 1});
        auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
        layout->SetSpacing(spacing);
        // The rows are sized from what they hold (their preferred size).
        layout->SetChildControlWidth(true);
        layout->SetChildControlHeight(true);
        // Spare room is not shared out, so a few rows stay together at the top instead of
        // spreading over the card.
        layout->SetChildForceExpandWidth(false);
        layout->SetChildForceExpandHeight(false);
        layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
        layout->SetPadding(engine::RectOffset{0, 0, 48, 0});
        auto* page = pageObject->AddComponent<ItemDisplayView>();
        page->_content = content;
        pages.push_back(page);
    }
    return main;
}

TabViewController* MakeController(Transform& root, engine::ToggleGroup* tabs, GameObject* main) {
    auto* controller = root.GetGameObject().AddComponent<TabViewController>();
    controller->_tabGroup = tabs;
    controller->_mainView = main;
    auto* close = MakeButton(root, "CloseButton", "Close", {0.5f, 0.05f}, {360, 110}, Header);
    engine::Ref<TabViewController> target(controller);
    close->OnClick.Add(*controller, [target] {
        if (auto* c = target.Get()) c->RemoveScene();
    });
    return controller;
}

// --- Shop ---

const std::array<Color, 5> ItemColours{Color(0.98f, 0.62f, 0.55f, 1), Color(0.55f, 0.78f, 0.98f, 1),
                                       Color(0.62f, 0.9f, 0.62f, 1), Color(0.98f, 0.85f, 0.45f, 1),
                                       Color(0.8f, 0.66f, 0.95f, 1)};

GameObject* BuildShopItem(Transform* parent) {
    // Counts the calls over the whole run, not per page: calls 0 to 4 take the five colours in
    // turn and call 5 starts again with the first. A shop built again goes on from the count it
    // finds.
    static int built = 0;
    auto* root = engine::CreateUIObject("ShopItem", parent);
    engine::RectTransformOf(*root).SetSizeDelta({260, 260});
    auto* frame = Paint(root, Muted);
    // Check, face, icon and lock are stacked in this order. The check fills the whole item and the
    // face, inset by 14, covers all but its rim, so a selected item shows a green border 14 wide
    // around a face of 232 by 232.
    auto* check = Paint(Span(root->GetTransform(), "Check", {0, 0}, {1, 1}), Accent);
    check->SetRaycastTarget(false);
    auto* face = Span(root->GetTransform(), "Face", {0, 0}, {1, 1});
    engine::RectTransformOf(*face).SetOffsetMin({14, 14});
    engine::RectTransformOf(*face).SetOffsetMax({-14, -14});
    Paint(face, Card)->SetRaycastTarget(false);
    Paint(Box(root->GetTransform(), "Icon", {0.5f, 0.5f}, {150, 150}),
          ItemColours[built++ % ItemColours.size()])
        ->SetRaycastTarget(false);
    auto* lock = Paint(Span(root->GetTransform(), "Lock", {0, 0}, {1, 1}), Shade);
    // With raycasts off here and on the other layers, the frame alone receives the pointer. The
    // lock therefore blocks nothing by itself; ShopItem::SetLocked makes the toggle
    // non-interactable.
    lock->SetRaycastTarget(false);
    auto* toggle = root->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(frame);
    toggle->SetCheckGraphic(check);
    auto* item = root->AddComponent<ShopItem>();
    item->_itemToggle = toggle;
    item->_lockImage = lock;
    // Items start unlocked, because SampleShopPresenter calls SetLocked only for those that are
    // locked.
    lock->SetEnabled(false);
    return root;
}

void BuildShop(engine::Scene&) {
    Transform& root = MakeScreen("SampleShopCanvas", "Shop");
    auto* tabs = MakeTabs(root, {"Slimes", "Hats", "Colours"});
    std::vector<ItemDisplayView*> pages;
    auto* main = MakePages(root, {"SlimePage", "HatPage", "ColourPage"}, 36, pages);
    // StartDisplay fetches this group from the content with GetComponent and puts the page's items
    // in it, so each page has a selection of its own.
    for (auto* page : pages)
        page->Content()->AddComponent<engine::ToggleGroup>();
    auto* controller = MakeController(root, tabs, main);
    auto* presenter = root.GetGameObject().AddComponent<SampleShopPresenter>();
    presenter->_tabViewController = controller;
    presenter->_itemTemplate = engine::Prefab("SampleShopItem", BuildShopItem);
    engine::Ref<SampleShopPresenter> target(presenter);
    for (auto* page : pages) {
        page->_onStartDisplay.Add(*presenter, [target](ItemDisplayView& shown) {
            if (auto* p = target.Get()) p->StartDisplay(shown);
        });
    }
}

// --- Stage select ---

GameObject* BuildStageGroup(Transform* parent) {
    auto* root = engine::CreateUIObject("StageGroup", parent);
    engine::RectTransformOf(*root).SetSizeDelta({860, 420});
    // The page's column sizes its entries by what they ask for.
    auto* element = root->AddComponent<engine::LayoutElement>();
    element->SetPreferredWidth(860);
    element->SetPreferredHeight(420);
    Paint(root, Color(0.88f, 0.94f, 0.98f, 1));
    auto& t = root->GetTransform();
    // Measured down from the top of the 420 high group, the parts do not overlap: title 25 to 115,
    // slider 178 to 222, progress text 230 to 290, button 290 to 390. Both texts start empty and
    // are handed to StageGroup below.
    auto* title = Write(Box(t, "Title", {0.5f, 1}, {800, 90}, {0, -70}), "", 60, Ink);
    auto* sliderObject = Box(t, "Progress", {0.5f, 0.5f}, {720, 44}, {0, 10});
    Paint(sliderObject, Muted)->SetRaycastTarget(false);
    auto* fill = Span(sliderObject->GetTransform(), "Fill", {0, 0}, {1, 1});
    Paint(fill, Accent)->SetRaycastTarget(false);
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    slider->SetFillRect(&engine::RectTransformOf(*fill));
    slider->SetInteractable(false);
    auto* sliderText = Write(Box(t, "ProgressText", {0.5f, 0.5f}, {720, 60}, {0, -50}), "", 40, Ink);
    auto* button = MakeButton(t, "OpenButton", "Stages", {0.5f, 0}, {360, 100}, Accent);
    // MakeButton takes no offset and centres the button on the lower edge, half outside. Raising
    // it by 80 puts its 100 high box between 30 and 130 above that edge.
    engine::RectTransformOf(button->GetGameObject()).SetAnchoredPosition({0, 80});
    auto* group = root->AddComponent<StageGroup>();
    group->_stageGroupText = title;
    group->_slider = slider;
    group->_sliderText = sliderText;
    group->_button = button;
    return root;
}

GameObject* BuildStageIcon(Transform* parent) {
    auto* root = engine::CreateUIObject("StageIcon", parent);
    engine::RectTransformOf(*root).SetSizeDelta({140, 140});
    auto* icon = Paint(root, Header);
    auto* button = root->AddComponent<engine::Button>();
    button->SetTargetGraphic(icon);
    auto* number = Write(Span(root->GetTransform(), "Number", {0, 0}, {1, 1}), "", 56, Light);
    auto* stage = root->AddComponent<StageIcon>();
    stage->_stageId = number;
    stage->_icon = icon;
    stage->_playButton = button;
    return root;
}

void BuildStageSelect(engine::Scene&) {
    Transform& root = MakeScreen("SampleStageSelectCanvas", "Stage Select");
    auto* tabs = MakeTabs(root, {"Normal", "Hard"});
    std::vector<ItemDisplayView*> pages;
    auto* main = MakePages(root, {"GroupPage", "StageListPage"}, 12, pages);
    auto* controller = MakeController(root, tabs, main);
    auto* presenter = root.GetGameObject().AddComponent<SampleStageSelectPresenter>();
    presenter->_tabViewController = controller;
    presenter->_stageGroupTemplate = engine::Prefab("SampleStageGroup", BuildStageGroup);
    presenter->_stageIconTemplate = engine::Prefab("SampleStageIcon", BuildStageIcon);
    engine::Ref<SampleStageSelectPresenter> target(presenter);
    // The two pages hold different things, so each has its own handler: index 0 is GroupPage and
    // index 1 is StageListPage, as named in the MakePages call.
    pages[0]->_onStartDisplay.Add(*presenter, [target](ItemDisplayView& shown) {
        if (auto* p = target.Get()) p->StartStageGroups(shown);
    });
    pages[1]->_onStartDisplay.Add(*presenter, [target](ItemDisplayView& shown) {
        if (auto* p = target.Get()) p->StartStageList(shown);
    });
}

// --- Roulette ---

Color SegmentColour(float multiplier) {
    // Tested from the highest down, so each test needs only a lower bound: 2.5 fails the first and
    // passes the second. The controller's default values 1.5, 2, 2.5 and 3 each get their own
    // colour.
    if (multiplier >= 3) return Color(0.98f, 0.76f, 0.2f, 1);
    if (multiplier >= 2.5f) return Color(0.98f, 0.6f, 0.35f, 1);
    if (multiplier >= 2) return Color(0.45f, 0.75f, 0.95f, 1);
    return Color(0.62f, 0.86f, 0.66f, 1);
}

void BuildRoulette(engine::Scene&) {
    Transform& root = MakeScreen("SampleClearCanvas", "Stage Clear!");
    // Added before the meter is drawn, since its bonusMultipliers decide how many segments there
    // are and what they say.
    auto* controller = root.GetGameObject().AddComponent<SampleClearController>();

    auto* card = Span(root, "Card", {0.05f, 0.22f}, {0.95f, 0.86f});
    Paint(card, Card);
    auto& c = card->GetTransform();
    Write(Box(c, "Caption", {0.5f, 0.86f}, {900, 90}), "Stop the needle for a bonus", 52, Ink);
    Write(Box(c, "BonusCaption", {0.5f, 0.66f}, {900, 70}), "Bonus multiplier", 44, Ink);
    auto* bonus = Write(Box(c, "BonusText", {0.5f, 0.55f}, {600, 150}), "", 120, Header);

    auto* meterObject = Box(c, "Meter", {0.5f, 0.3f}, {910, 200});
    auto& m = meterObject->GetTransform();
    auto* bar = Paint(Box(m, "Background", {0.5f, 0.5f}, {910, 120}), Muted);
    const auto& multipliers = controller->bonusMultipliers;
    // Segments are drawn equally wide, seven of them on a 910 wide bar giving 130 each, or 124
    // after the inset of 3 per side. This agrees with SegmentAt as long as the segment weights are
    // equal too.
    const float share = 1.0f / static_cast<float>(multipliers.size());
    for (std::size_t i = 0; i < multipliers.size(); ++i) {
        const float left = share * static_cast<float>(i);
        auto* segment =
            Span(bar->GetTransform(), "Segment" + std::to_string(i), {left, 0}, {left + share, 1});
        auto& rect = engine::RectTransformOf(*segment);
        rect.SetOffsetMin({3, 3});
        rect.SetOffsetMax({-3, -3});
        Paint(segment, SegmentColour(multipliers[i]))->SetRaycastTarget(false);
        Write(Span(segment->GetTransform(), "Label", {0, 0}, {1, 1}), "x" + engine::ToString(multipliers[i]),
              36, Ink);
    }
    // Added after the bar, so it passes over the segments; at 190 high it stands out 35 above and
    // below the 120 high bar.
    auto* needle = Paint(Box(m, "Needle", {0.5f, 0.5f}, {18, 190}), Color(0.85f, 0.2f, 0.25f, 1));
    needle->SetRaycastTarget(false);
    auto* meter = meterObject->AddComponent<Meter>();
    meter->_backgroud = bar;
    meter->_needle = needle;
    controller->_meter = meter;
    controller->_bonusText = bonus;

    auto* stop = MakeButton(root, "StopButton", "Stop", {0.5f, 0.14f}, {460, 130}, Accent);
    auto* reward = MakeButton(root, "RewardButton", "Just the reward", {0.5f, 0.05f}, {460, 100}, Header);
    engine::Ref<SampleClearController> target(controller);
    stop->OnClick.Add(*controller, [target] {
        if (auto* s = target.Get()) s->StopRoulette();
    });
    reward->OnClick.Add(*controller, [target] {
        if (auto* s = target.Get()) s->GetReward();
    });
}

} // namespace

void RegisterSampleScenes() {
    // The three scenes are registered together, so finding one means all are there.
    if (engine::SceneRegistry::Has(SampleSceneNames::Shop)) return;
    engine::SceneRegistry::Register(std::string(SampleSceneNames::Roulette), BuildRoulette);
    engine::SceneRegistry::Register(std::string(SampleSceneNames::Shop), BuildShop);
    engine::SceneRegistry::Register(std::string(SampleSceneNames::StageSelect), BuildStageSelect);
}

// Keep in step with SampleSceneName, which gives none for a name it does not test for.
std::vector<std::string> SampleNames() {
    return {"roulette", "shop", "stage-select"};
}

std::optional<std::string> SampleSceneName(std::string_view sample) {
    if (sample == "roulette") return std::string(SampleSceneNames::Roulette);
    if (sample == "shop") return std::string(SampleSceneNames::Shop);
    if (sample == "stage-select") return std::string(SampleSceneNames::StageSelect);
    return std::nullopt;
}

} // namespace framework
