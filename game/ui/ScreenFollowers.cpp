/*
 * Keeps two stage labels over moving things and shows the ad notice. BoostGauge and EnemyName work
 * alike: their subscriptions store the latest position and switch _isVisible, and LateUpdate hands
 * that position to FollowWorldPosition while the view is visible. Awake caches the object's own
 * rect, whose parent gives the coordinate space, while the root given to SetFields is what moves.
 * RewardNotReadyView follows nothing and just activates itself and sets an animator trigger.
 */
#include "game/ui/ScreenFollowers.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/base/HiddenText.h"
#include "game/save/BoostData.h"
#include "game/save/EnemyModelState.h"
#include "game/save/MovementModel.h"
#include "game/save/UserData.h"

namespace game {

namespace {
constexpr auto kWeakLabel = game::Hide("WEAK!");
constexpr auto kNormalLabel = game::Hide("DANGER!");
constexpr auto kShowTrigger = game::Hide("Show");
} // namespace

bool FollowWorldPosition(engine::RectTransform& self, engine::RectTransform& root, engine::Vector3 world,
                         float screenHeightShare) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return false;
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    // The point is worked out in the space of self's parent, though root is what gets moved. If
    // that parent is not a RectTransform, the call returns false and root keeps its place.
    const auto* space = dynamic_cast<const engine::RectTransform*>(self.Parent());
    if (space == nullptr) return false;
    engine::Vector2 local;
    // The overlay canvas: no camera.
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *space, engine::Vector2(screen.x, screen.y), nullptr, local)) {
        return false;
    }
    // Subtracting moves the point down: a share of 1/20 on a screen 1920 high takes off 96. A
    // share of 0 leaves it on the target.
    local.y -= static_cast<float>(engine::Screen::Height()) * screenHeightShare;
    root.SetAnchoredPosition(local);
    return true;
}

// Boost gauge.

void BoostGauge::Awake() {
    _rectTransform = &engine::RectTransformOf(GetGameObject());
}

void BoostGauge::Start() {
    // Hidden until the first boost starts.
    GetGameObject().SetActive(false);
    _isVisible = false;
}

void BoostGauge::Setup(UserData& userData) {
    Setup(userData.BoostData(), userData.MovementModel());
}

void BoostGauge::Setup(BoostData& boost, MovementModel& movement) {
    boost.Gauge().Subscribe(*this, [this](float remaining) {
        if (engine::Image* image = _gaugeImage.Get()) image->SetFillAmount(remaining);
    });
    boost.BoostEvents().Subscribe(*this, [this](const BoostEvent& e) {
        // Any event kind other than Start hides the gauge.
        _isVisible = e.Kind == BoostEventKind::Start;
        GetGameObject().SetActive(_isVisible);
    });
    // Just stored here; the gauge itself moves in LateUpdate. Positions keep arriving while it is
    // hidden, so it reappears at the current place.
    movement.Position().Subscribe(*this, [this](const engine::Vector3& p) { _targetPosition = p; });
}

void BoostGauge::LateUpdate() {
    if (!_isVisible) return;
    engine::RectTransform* self = _rectTransform.Get();
    engine::RectTransform* root = _gaugeRoot.Get();
    if (self != nullptr && root != nullptr) FollowWorldPosition(*self, *root, _targetPosition, BelowShare);
}

// Enemy name.

void EnemyName::Awake() {
    _rectTransform = &engine::RectTransformOf(GetGameObject());
}

void EnemyName::Start() {
    GetGameObject().SetActive(false);
    _isVisible = false;
}

void EnemyName::Setup(UserData& userData) {
    // The cast gives null both for a missing model and for one of another type; no subscription is
    // made then and the name stays hidden.
    if (const auto* enemy = dynamic_cast<const IEnemyModelState*>(userData.EnemyModel())) Setup(*enemy);
}

void EnemyName::Setup(const IEnemyModelState& enemy) {
    enemy.Position().Subscribe(*this, [this](const engine::Vector3& p) { _targetPosition = p; });
    enemy.State().Subscribe(*this, [this](const EnemyState& state) { OnState(state); });
}

std::string EnemyName::LabelOf(EnemyState state) {
    // States other than Weak share the second label. That includes Dead, where it does not show
    // because OnState has hidden the object.
    return state == EnemyState::Weak ? kWeakLabel.Reveal() : kNormalLabel.Reveal();
}

void EnemyName::OnState(EnemyState state) {
    _isVisible = state != EnemyState::Dead;
    GetGameObject().SetActive(_isVisible);
    if (engine::Text* text = _text.Get()) {
        text->SetText(LabelOf(state));
        // Blue marks a weak enemy, red the rest, matching the choice made in LabelOf.
        text->SetColor(state == EnemyState::Weak ? engine::Color(0, 0, 1, 1) : engine::Color(1, 0, 0, 1));
    }
}

void EnemyName::LateUpdate() {
    if (!_isVisible) return;
    engine::RectTransform* self = _rectTransform.Get();
    engine::RectTransform* root = _root.Get();
    if (self != nullptr && root != nullptr) FollowWorldPosition(*self, *root, _targetPosition, 0);
}

// The notice.

int32_t RewardNotReadyView::ShowTriggerHash() {
    return engine::Animator::StringToHash(kShowTrigger.Reveal());
}

void RewardNotReadyView::Awake() {
    _animator = GetGameObject().GetComponent<engine::Animator>();
    // Hashed once and kept, so Show does not have to hash the name on each call.
    _showTrigger = ShowTriggerHash();
    GetGameObject().SetActive(false);
}

void RewardNotReadyView::Show() {
    // Comes before the trigger because the animator sits on this same object, which Awake left
    // inactive.
    GetGameObject().SetActive(true);
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(_showTrigger);
}

} // namespace game
