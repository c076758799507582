/*
 * Turns the enemy model's level and state into body size, effects, sounds, face and colour.
 * EnemyView subscribes to both: a level change recomputes one size that the body, the feeler and
 * both colliders share, and a state change plays a sound and, at death, switches body and
 * colliders off. EnemySkinController follows the same state through a subscription of its own and
 * swaps between two faces and two materials it owns. Both set-ups need an enemy model, and the
 * skin's must finish its material copies before it starts listening.
 */
#include "game/stage/EnemyView.h"

#include "engine/core/Errors.h"
#include "game/base/HiddenText.h"
#include "game/save/UserData.h"
#include "game/services/GameSound.h"
#include "game/stage/EnemyModel.h"

namespace game {

namespace {
constexpr auto kNoEnemyModel = Hide("EnemyView: the user data's enemy model");
}

void EnemyView::SetParts(const Parts& parts) {
    _rootTransform = parts.root;
    _antennaRootTransform = parts.antennaRoot;
    _headTransform = parts.head;
    _bodyRoot = parts.bodyRoot;
    _characterController = parts.characterController;
    _sphereCollider = parts.sphereCollider;
    _levelDownParticle = parts.levelDown;
    _hitParticle = parts.hit;
    _vanishParticle = parts.vanish;
}

// A missing model throws here, before any subscription is made. The closing UpdateBodySize runs
// once the row's limits are stored, so the first size does not depend on a level change arriving.
void EnemyView::Setup(UserData& userData, const WorldEnemyMasterRow& worldEnemyData) {
    _userData = &userData;
    EnemyModel& model = engine::Deref(EnemyModel::Of(userData), kNoEnemyModel.Reveal());
    model.LevelChanged().Subscribe(*this, [this](const int32_t&) { UpdateBodySize(); });
    model.ObserveState().Subscribe(*this, [this](const EnemyState& state) { OnStateChanged(state); });
    _sizeMax = worldEnemyData.EnemySizeMax;
    _sizeMin = worldEnemyData.EnemySizeMin;
    UpdateBodySize();
}

// The y axis can stand for all three because UpdateBodySize scales uniformly. Without a root the
// size reads as 0.
float EnemyView::BodySize() const {
    return _rootTransform ? _rootTransform->LocalScale().y : 0.0f;
}

engine::Vector3 EnemyView::HeadPosition() const {
    return _headTransform ? _headTransform->Position() : GetTransform().Position();
}

bool EnemyView::IsPlaying() const {
    return _userData != nullptr && _userData->StageProgressData().IsPlaying();
}

void EnemyView::UpdateBodySize() {
    if (_userData == nullptr) return;
    EnemyModel* model = EnemyModel::Of(*_userData);
    if (model == nullptr) return;
    // Rate 1 gives the largest size and rate 0 the smallest. With limits 3 and 1, a rate of 0.5
    // gives 3 - 2 * 0.5 = 2, and both collider radii become 2 * 0.7 = 1.4.
    const float rate = model->GetBodySizeRate();
    // Not clamped: a level past 100 % grows beyond the largest size.
    const float size = _sizeMax - (_sizeMax - _sizeMin) * (1.0f - rate);
    const engine::Vector3 scale{size, size, size};
    if (_rootTransform) _rootTransform->SetLocalScale(scale);
    if (_antennaRootTransform) _antennaRootTransform->SetLocalScale(scale);
    if (_sphereCollider) _sphereCollider->SetRadius(size * kColliderRadiusRate);
    if (_characterController) _characterController->SetRadius(size * kColliderRadiusRate);
    // The sizing above has to work outside play too, since Setup relies on it; only the effect and
    // the sound are held back.
    if (!IsPlaying()) return;
    if (_levelDownParticle) {
        // Stopped first, so that a level change arriving while the effect still runs starts it
        // over.
        _levelDownParticle->Stop(true, true);
        _levelDownParticle->Play(true, 0.0f, false);
    }
    GameSound::Play(SoundId::SE_EnemyLevelDown, false, SoundChannel::SE);
}

void EnemyView::OnStateChanged(EnemyState state) {
    if (!IsPlaying()) return;
    switch (state) {
    case EnemyState::Weak:
        GameSound::Play(SoundId::SE_EnemyWeak, false, SoundChannel::SE);
        break;
    case EnemyState::Dead:
        if (_bodyRoot) _bodyRoot->SetActive(false);
        if (_vanishParticle) _vanishParticle->Play(true, 0.0f, false);
        // The colliders are references separate from the body root, so hiding the body is not
        // relied on to disable them.
        if (_sphereCollider) _sphereCollider->SetEnabled(false);
        if (_characterController) _characterController->SetEnabled(false);
        GameSound::Play(SoundId::SE_EnemyVanish, false, SoundChannel::SE);
        break;
    case EnemyState::Normal:
        break;
    }
}

void EnemyView::OnPlayerHited(engine::Vector3 hitPoint) {
    if (_hitParticle) {
        _hitParticle->GetTransform().SetPosition(hitPoint);
        _hitParticle->Play(true, 0.0f, false);
    }
    GameSound::Play(SoundId::SE_EnemyBound, false, SoundChannel::SE);
}

void EnemySkinController::SetEnemyFaces(engine::GameObject* normal, engine::GameObject* sad) {
    _enemyFaces = {engine::Ref<engine::GameObject>(normal), engine::Ref<engine::GameObject>(sad)};
}

void EnemySkinController::SetEnemyOriginalMaterials(std::shared_ptr<const engine::Material> normal,
                                                    std::shared_ptr<const engine::Material> weak) {
    _enemyOriginalMaterials = {std::move(normal), std::move(weak)};
}

// The subscription comes last because OnStateChanged reads the material copies. A null user or a
// missing model is noticed only after the skin change has completed, and the error then reaches
// whoever awaits this task.
engine::Task<> EnemySkinController::SetupAsync(UserData* userData, int32_t bodySkinId, int32_t toppingId,
                                               engine::CancellationToken ct) {
    UserData* user = userData;
    engine::Task<> change = ChangeSkinAsync(bodySkinId, toppingId, ct);
    co_await change;
    for (std::size_t i = 0; i < _enemyOriginalMaterials.size(); ++i) {
        // The originals are shared and const, so each controller works on copies of its own. A
        // slot without an original gets no copy.
        if (_enemyOriginalMaterials[i])
            _materialCopies[i] = std::make_unique<engine::Material>(*_enemyOriginalMaterials[i]);
    }
    SetExpressionFace(static_cast<int>(SlimeExpression::Normal), _enemyFaces[0].Get());
    SetExpressionFace(static_cast<int>(SlimeExpression::Sad), _enemyFaces[1].Get());
    EnemyModel& model =
        engine::Deref(user != nullptr ? EnemyModel::Of(*user) : nullptr, kNoEnemyModel.Reveal());
    model.ObserveState().Subscribe(*this, [this](const EnemyState& state) { OnStateChanged(state); });
}

engine::Task<> EnemySkinController::LoadFaceAsync(int32_t) {
    co_return;
}

engine::Task<> EnemySkinController::LoadColorAsync(int32_t) {
    co_return;
}

// Null means either an index other than 0 or 1, or a slot without a copy. The caller must not
// delete the result, which dies with this controller's copies.
engine::Material* EnemySkinController::MaterialCopy(int index) const {
    if (index < 0 || index >= static_cast<int>(_materialCopies.size())) return nullptr;
    return _materialCopies[static_cast<std::size_t>(index)].get();
}

// Weak and Dead share the sad face and the second material, as only Normal is told apart.
// SetColorMaterial receives a raw pointer while _materialCopies keeps ownership.
void EnemySkinController::OnStateChanged(EnemyState state) {
    if (state == EnemyState::Normal) {
        SetExpression(SlimeExpression::Normal);
        SetColorMaterial(_materialCopies[0].get());
    } else {
        SetExpression(SlimeExpression::Sad);
        SetColorMaterial(_materialCopies[1].get());
    }
}

void EnemySkinController::OnDestroy() {
    // The base class cleans up while the materials handed to it still exist; freeing the copies
    // first could leave it with dangling pointers.
    SlimeSkinController::OnDestroy();
    for (auto& copy : _materialCopies)
        copy.reset();
}

} // namespace game
