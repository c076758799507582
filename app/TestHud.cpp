/*
 * Builds the test scene's controls in code and ties them to the floor and the character. Build has
 * to run once with both; after that, presses reach them through the button's and toggle's
 * handlers, while Update goes the other way and copies the floor's cleaned share to the gauge. The
 * floor and character are looked up afresh at each use, so the controls go on working when either
 * is gone.
 */
#include "app/TestHud.h"

#include "app/EngineTestScene.h"
#include "app/TestCharacter.h"
#include "app/TestFloor.h"
#include "app/TestStick.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/PixelImages.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <cmath>
#include <string>

namespace app {

using namespace engine;

namespace {

Text* Label(GameObject* parent, const char* text, int size) {
    auto* g = CreateUIObject("Label", &parent->GetTransform());
    FillParent(*g, 0);
    auto* t = g->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetFontStyle(FontStyle::Bold);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetColor(Color::White());
    // The label covers its whole parent, so it must let presses through to the control beneath.
    t->SetRaycastTarget(false);
    return t;
}

} // namespace

// Images are given bare sprite pointers, so _sprites holds a share of each sprite to keep it alive
// after Build's own variables are gone.
std::shared_ptr<Sprite> TestHud::Sprite(std::shared_ptr<PixelImage> image) {
    _sprites.push_back(engine::Sprite::Create("HudPicture", std::move(image)));
    return _sprites.back();
}

void TestHud::Build(TestFloor& floor, TestCharacter& character) {
    _floor = &floor;
    _character = &character;
    GameObject::Create("EventSystem", &GetTransform())->AddComponent<EventSystem>();

    auto* canvasObject = CreateUIObject("Canvas", &GetTransform());
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>(); // scales the 1080 x 1920 layout to the screen
    Transform* canvas = &canvasObject->GetTransform();
    // Both pictures are plain white, so each image gets its look from its own colour and two
    // sprites serve the whole layout.
    const auto rounded = Sprite(MakeRoundedRectImage(64, 64, 24, Color::White()));
    const auto disc = Sprite(MakeEllipseImage(128, 128, Color::White()));

    // The gauge: how much of the floor is clean.
    auto* gauge = CreateUIObject("Gauge", canvas);
    // Anchor and pivot are both the top centre, so the gauge's upper edge sits 80 units below the
    // top of the screen at any height.
    PlaceAtAnchor(*gauge, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -80), Vector2(900, 80));
    auto* back = gauge->AddComponent<Image>();
    back->SetSprite(rounded.get());
    back->SetColor(Color(0.1f, 0.11f, 0.14f, 0.9f));
    auto* fill = CreateUIObject("Fill", &gauge->GetTransform());
    FillParent(*fill, 10);
    _gaugeFill = fill->AddComponent<Image>();
    _gaugeFill->SetSprite(rounded.get());
    _gaugeFill->SetColor(Color(0.98f, 0.76f, 0.2f, 1));
    // A filled image shows a part of itself set by the fill amount, so Update changes one number
    // and leaves the rectangle alone.
    _gaugeFill->SetType(ImageType::Filled);
    _gaugeFill->SetFillMethod(FillMethod::Horizontal);
    _gaugeFill->SetFillOrigin(0);
    _gaugeFill->SetFillAmount(0);
    _gaugeLabel = Label(gauge, "Clean 0%", 40);

    // The button: the dirt comes back.
    auto* button = CreateUIObject("Reset", canvas);
    // The layout gives centres from the bottom left of 1080 x 1920, while this anchor is the top
    // left, so the corner (0, 1920) is taken off: a centre at (200, 1700) would become (200,
    // -220).
    PlaceAtAnchor(*button, Vector2(0, 1), Vector2(0.5f, 0.5f),
                  EngineTestLayout::ButtonCentre - Vector2(0, 1920), Vector2(320, 110));
    auto* buttonImage = button->AddComponent<Image>();
    buttonImage->SetSprite(rounded.get());
    buttonImage->SetColor(Color(0.2f, 0.45f, 0.85f, 1));
    auto* reset = button->AddComponent<Button>();
    reset->SetTargetGraphic(buttonImage);
    _buttonLabel = Label(button, "Reset dirt", 40);
    // With the floor gone the press is still counted, shown and logged; only the refill is left
    // out.
    reset->OnClick.Add(*this, [this] {
        if (TestFloor* f = _floor.Get()) f->Refill();
        ++_resets;
        _buttonLabel->SetText("Reset dirt (" + std::to_string(_resets) + ")");
        Debug::Log("engine test: reset pressed (" + std::to_string(_resets) + ")");
    });

    // The toggle: double speed.
    auto* toggleObject = CreateUIObject("Fast", canvas);
    // Anchored to the top right, so the corner to take off is (1080, 1920): a centre at (880,
    // 1700) would become (-200, -220) and keep its distance from the right edge on wider screens.
    PlaceAtAnchor(*toggleObject, Vector2(1, 1), Vector2(0.5f, 0.5f),
                  EngineTestLayout::ToggleCentre - Vector2(1080, 1920), Vector2(320, 110));
    auto* toggleImage = toggleObject->AddComponent<Image>();
    toggleImage->SetSprite(rounded.get());
    toggleImage->SetColor(Color(0.1f, 0.11f, 0.14f, 0.9f));
    auto* box = CreateUIObject("Box", &toggleObject->GetTransform());
    PlaceAtAnchor(*box, Vector2(0, 0.5f), Vector2(0, 0.5f), Vector2(20, 0), Vector2(70, 70));
    auto* boxImage = box->AddComponent<Image>();
    boxImage->SetSprite(rounded.get());
    boxImage->SetColor(Color(0.9f, 0.9f, 0.9f, 1));
    // The box, the check and the text all ignore raycasts, so a press anywhere on the control
    // lands on the background image that the toggle uses as its target.
    boxImage->SetRaycastTarget(false);
    auto* check = CreateUIObject("Check", &box->GetTransform());
    FillParent(*check, 12);
    auto* checkImage = check->AddComponent<Image>();
    checkImage->SetSprite(rounded.get());
    checkImage->SetColor(Color(0.25f, 0.75f, 0.35f, 1));
    checkImage->SetRaycastTarget(false);
    auto* label = CreateUIObject("Label", &toggleObject->GetTransform());
    // The box ends at 20 + 70 = 90, so the text starts at 100 and ends at 300, inside the width of
    // 320.
    PlaceAtAnchor(*label, Vector2(0, 0.5f), Vector2(0, 0.5f), Vector2(100, 0), Vector2(200, 110));
    auto* labelText = label->AddComponent<Text>();
    labelText->SetText("Fast");
    labelText->SetFontSize(40);
    labelText->SetFontStyle(FontStyle::Bold);
    labelText->SetAlignment(TextAnchor::MiddleCenter);
    labelText->SetRaycastTarget(false);
    auto* toggle = toggleObject->AddComponent<Toggle>();
    toggle->SetTargetGraphic(toggleImage);
    toggle->SetCheckGraphic(checkImage);
    // Starts off, in step with the character's normal speed, without raising a change event.
    toggle->SetIsOnWithoutNotify(false);
    toggle->OnValueChanged.Add(*this, [this](bool on) {
        if (TestCharacter* c = _character.Get()) c->SetFast(on);
        Debug::Log(on ? "engine test: fast on" : "engine test: fast off");
    });

    // The stick.
    auto* stick = CreateUIObject("Stick", canvas);
    // Anchored to the bottom centre: x is 0 and the layout's y is used as it stands, since it is
    // already measured from the bottom. The sides are twice the radius, which makes the disc a
    // full circle.
    PlaceAtAnchor(*stick, Vector2(0.5f, 0), Vector2(0.5f, 0.5f), Vector2(0, EngineTestLayout::StickCentre.y),
                  Vector2(2 * EngineTestLayout::StickRadius, 2 * EngineTestLayout::StickRadius));
    auto* stickImage = stick->AddComponent<Image>();
    stickImage->SetSprite(disc.get());
    stickImage->SetColor(Color(1, 1, 1, 0.25f));
    auto* knob = CreateUIObject("Knob", &stick->GetTransform());
    PlaceAtAnchor(*knob, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(150, 150));
    auto* knobImage = knob->AddComponent<Image>();
    knobImage->SetSprite(disc.get());
    knobImage->SetColor(Color(1, 1, 1, 0.85f));
    // The knob lies over the disc, so it must not take presses meant for the stick, whose object
    // carries TestStick.
    knobImage->SetRaycastTarget(false);
    stick->AddComponent<TestStick>()->SetKnob(&RectTransformOf(*knob));
}

void TestHud::Update() {
    const TestFloor* floor = _floor.Get();
    // Covers frames before Build has made the gauge as well as a floor that has been destroyed.
    if (floor == nullptr || !_gaugeFill || !_gaugeLabel) return;
    const float cleaned = floor->CleanedFraction();
    _gaugeFill->SetFillAmount(cleaned);
    // The label changes with whole percents only, so its text is laid out rarely.
    const int percent = static_cast<int>(std::floor(cleaned * 100));
    // Rounding down means 0.996 reads 99%, and 100% appears only when no dirt is left. After a
    // refill the percent drops, which also counts as a change.
    if (percent == _shownPercent) return;
    _shownPercent = percent;
    _gaugeLabel->SetText("Clean " + std::to_string(percent) + "%");
}

void TestHud::OnApplicationQuit() {
    // The floor may be gone by the time of the quit; then nothing is logged.
    if (const TestFloor* floor = _floor.Get()) {
        Debug::Log("engine test: cleaned " +
                   std::to_string(static_cast<int>(std::floor(floor->CleanedFraction() * 100))) +
                   "% of the floor");
    }
}

} // namespace app
