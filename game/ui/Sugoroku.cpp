/*
 * Fills a board with numbered squares and takes it through showing, fading and hidden. Setup
 * creates the squares one after another from a template, hands each its mode and index, then
 * writes the title. OnStageStart switches the board on and loads the timer, Update counts it down,
 * and StartFade hands over to a tween whose completion switches the board off. _state keeps these
 * steps apart, and _fading tells OnDestroy whether a tween is still running. The template builder
 * at the end is registered under the address that Setup instantiates.
 */
#include "game/ui/Sugoroku.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/HiddenText.h"
#include "game/base/GameClock.h"
#include "game/services/AssetLoader.h"
#include "game/services/LocalizedText.h"
#include "game/services/TextFormat.h"
#include "game/ui/HudArt.h"

#include <string>

namespace game {

namespace {
constexpr auto kNumberFormat = game::Hide("{0}");
// {0} is the localized word for the world, {1} the world id and {2} the stage counted from 1.
constexpr auto kTitleFormat = game::Hide("{0} {1} - {2}");

void SetActiveOf(const engine::Ref<engine::RectTransform>& rect, bool active) {
    if (engine::RectTransform* r = rect.Get()) r->GetGameObject().SetActive(active);
}
} // namespace

// One square.

void SugorokuSquare::SetFields(engine::RectTransform* selfTransform, engine::Text* numberText,
                               std::vector<engine::RectTransform*> modeRoots,
                               std::vector<engine::RectTransform*> normals,
                               std::vector<engine::RectTransform*> stars) {
    _selfTransform = selfTransform;
    _numberText = numberText;
    _modeRoots.assign(modeRoots.begin(), modeRoots.end());
    _normals.assign(normals.begin(), normals.end());
    _stars.assign(stars.begin(), stars.end());
}

// The size lookup comes first, so a mode outside the table throws before anything on the square
// has changed. A negative mode becomes a huge index in the cast and fails the same way.
void SugorokuSquare::Setup(SugorokuSquareMode mode, int32_t index, bool isLast) {
    const auto m = static_cast<std::size_t>(static_cast<int32_t>(mode));
    const float size = engine::At(SizeByMode, m);
    _mode = mode;
    _isLast = isLast;
    if (engine::RectTransform* self = _selfTransform.Get()) self->SetSizeDelta(engine::Vector2(size, size));
    // Exactly one background and one face stay on. For Current on the last square, m is 1: root 1
    // and star 1 are active, normal 1 and all entries of modes 0 and 2 are not.
    for (std::size_t j = 0; j < _modeRoots.size(); ++j) {
        const bool isMode = j == m;
        SetActiveOf(_modeRoots[j], isMode);
        SetActiveOf(engine::At(_normals, j), isMode && !isLast);
        SetActiveOf(engine::At(_stars, j), isMode && isLast);
    }
    if (engine::Text* text = _numberText.Get())
        text->SetText(FormatLocalized(kNumberFormat.Reveal(), index + 1));
}

// The board.

void Sugoroku::SetFields(engine::RectTransform* squareRoot, engine::CanvasGroup* canvasGroup,
                         engine::Text* titleText) {
    _squareRoot = squareRoot;
    _canvasGroup = canvasGroup;
    _titleText = titleText;
}

engine::Task<> Sugoroku::Setup(int32_t worldId, int32_t stageCount, int32_t currentIndex,
                               engine::CancellationToken ct) {
    // Slots start as empty references, so a reader of Squares() during the set-up, or after a
    // failed one, can meet empty entries. A negative count gives no slots, and the loop below does
    // not run either.
    _squares.assign(static_cast<std::size_t>(std::max(stageCount, 0)), engine::Ref<SugorokuSquare>());
    for (int32_t i = 0; i < stageCount; ++i) {
        engine::Task<engine::GameObject*> creating =
            AssetLoader::InstantiateAsync(std::string(SquareTemplateAddress), ct, _squareRoot.Get());
        engine::GameObject* object = co_await creating;
        SugorokuSquare* square = object != nullptr ? object->GetComponent<SugorokuSquare>() : nullptr;
        if (square == nullptr)
            throw engine::NullReferenceError("Sugoroku: the square template has no square");
        _squares[static_cast<std::size_t>(i)] = square;
        // With 5 stages and currentIndex 2, squares 0 and 1 are Cleared, 2 is Current, 3 and 4 are
        // Upcoming, and square 4 gets the star.
        const SugorokuSquareMode mode = i == currentIndex  ? SugorokuSquareMode::Current
                                        : i < currentIndex ? SugorokuSquareMode::Cleared
                                                           : SugorokuSquareMode::Upcoming;
        square->Setup(mode, i, i + 1 == stageCount);
    }
    // Reached only when all squares exist, so a failed creation leaves the title as it was. World
    // 1 with currentIndex 2 ends in "1 - 3".
    if (engine::Text* title = _titleText.Get()) {
        title->SetText(FormatLocalized(kTitleFormat.Reveal(), LocalizedText::Get(TextKey::World), worldId,
                                       currentIndex + 1));
    }
}

// Reloads the full time on each call, so the countdown starts over from ShowSeconds.
void Sugoroku::OnStageStart() {
    GetGameObject().SetActive(true);
    _state = SugorokuState::Showing;
    _showTimer = ShowSeconds;
}

void Sugoroku::Update() {
    if (_state != SugorokuState::Showing) return;
    // Game time: a popup that pauses play holds the board up.
    _showTimer -= GameClock::GetDeltaTime();
    if (_showTimer > 0) return;
    // Leaving Showing before the tween starts keeps the next Update from starting a second one.
    _state = SugorokuState::Fading;
    StartFade();
}

void Sugoroku::StartFade() {
    _fadeTween = engine::Tweens::Value(*this, 1.0f, 0.0f, FadeSeconds, [this](float alpha) {
        if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(alpha);
    });
    _fading = true;
    // The handle is emptied together with _fading, so OnDestroy has nothing to kill once the fade
    // has run out.
    _fadeTween.OnComplete([this] {
        _state = SugorokuState::Hidden;
        _fading = false;
        _fadeTween = engine::Tween();
        GetGameObject().SetActive(false);
    });
}

void Sugoroku::OnDestroy() {
    // Both tween callbacks capture this, so a running fade must not outlive the component.
    if (_fading) _fadeTween.Kill();
    _fading = false;
    _fadeTween = engine::Tween();
}

// The square template: a rounded tile whose colour says the mode, a face per mode (a small
// disc, or a star on the last square) and the stage number.

namespace {

using namespace engine;

GameObject* BuildSugorokuSquare(Transform* parent) {
    auto* root = CreateUIObject(std::string(Sugoroku::SquareTemplateAddress), parent);
    RectTransform& self =
        PlaceAtAnchor(*root, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(100, 100));
    HudSpriteHolder& sprites = hud_art::SpritesOf(*root);
    // Colours and names are in the numeric order of SugorokuSquareMode, as are the three lists
    // filled below; SugorokuSquare::Setup indexes them by that value.
    const Color modeColors[] = {Color(0.55f, 0.58f, 0.65f, 1), Color(0.98f, 0.76f, 0.2f, 1),
                                Color(0.30f, 0.78f, 0.52f, 1)};
    const char* modeNames[] = {"Upcoming", "Current", "Cleared"};
    std::vector<RectTransform*> modeRoots;
    std::vector<RectTransform*> normals;
    std::vector<RectTransform*> stars;
    for (int m = 0; m < 3; ++m) {
        auto* modeRoot = CreateUIObject(modeNames[m], &root->GetTransform());
        modeRoots.push_back(&FillParent(*modeRoot));
        hud_art::AddImage(*modeRoot, sprites.Rounded(Vector2(100, 100)), modeColors[m]);
        // The face and the star hang from the square's root, not from modeRoot, so hiding a mode
        // root does not hide them. That is why SugorokuSquare::Setup switches the three lists
        // separately.
        auto* normal = CreateUIObject("Normal", &root->GetTransform());
        normals.push_back(&FillParent(*normal, 0));
        auto* dot = CreateUIObject("Dot", &normal->GetTransform());
        FillParent(*dot, 14);
        hud_art::AddImage(*dot, sprites.Disc(), Color(1, 1, 1, 0.25f));
        auto* star = CreateUIObject("Star", &root->GetTransform());
        stars.push_back(&FillParent(*star, 2));
        hud_art::AddImage(*star, sprites.Star(), Color(1, 0.93f, 0.45f, 1));
    }
    // Stays blank until SugorokuSquare::Setup writes the number.
    Text* number = hud_art::Label(*root, "Number", "", 44);
    number->SetColor(Color(0.1f, 0.11f, 0.14f, 1));
    root->AddComponent<SugorokuSquare>()->SetFields(&self, number, modeRoots, normals, stars);
    return root;
}

} // namespace

// Registers the builder function, not a finished square. Repeated calls are harmless, and a
// template already under the address is kept.
void RegisterSugorokuSquare() {
    if (engine::AssetRegistry::IsRegistered(Sugoroku::SquareTemplateAddress)) return;
    engine::AssetRegistry::RegisterPrefab(std::string(Sugoroku::SquareTemplateAddress), BuildSugorokuSquare);
}

} // namespace game
