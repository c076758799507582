/*
 * Turns the slime's state into what the player sees and hears. Callers push in body size, dirt
 * ratio, trade and stage events, and each push is applied at once to materials, colliders, cameras
 * and particles, while Update runs the timers that end the bubbling sound and the passing
 * expressions. SetReferences has to come before Setup, which stores the user data, records the
 * bubble particle's base values and subscribes to boosts and the zoom setting. The last dirt ratio
 * is kept so that a newly set body material can be given it. Tweens and delayed work are tied to
 * the lifetime of the objects they touch.
 */
#include "game/player/SlimeViewController.h"

#include "engine/async/Waits.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Tweens.h"
#include "game/data/MasterManager.h"
#include "game/data/MasterManagerAccess.h"
#include "game/base/GameClock.h"
#include "game/player/Talent.h"
#include "game/save/BoostEvent.h"
#include "game/save/UserData.h"
#include "game/services/AdServices.h"
#include "game/services/GameSound.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kShakeAmplitude = 2.0f;
constexpr float kShakeSeconds = 0.8f;
constexpr float kCatchSeconds = 0.3f;
constexpr float kShakeScaleSeconds = 0.5f;
constexpr float kShakeScaleStrength = 0.5f;
constexpr int kShakeVibrato = 12;
constexpr float kShakeRandomness = 90;
constexpr float kGrowSeconds = 0.3f;
constexpr float kGrowDelay = 0.4f;

// The user data hands talents out as ITalent, which is cast here to reach the setter. The cast
// gives null for a null talent or another implementation, and the call is then skipped.
void SetFinalMultiplier(ITalent* talent, float multiplier) {
    if (auto* concrete = dynamic_cast<Talent*>(talent)) concrete->SetFinalMultiplier(multiplier);
}

} // namespace

// Each pointer goes into a Ref that the methods here test before use, so a template may leave
// parts out and only the matching effect is missing.
void SlimeViewController::SetReferences(const References& r) {
    _rootTransform = r.RootTransform;
    _characterController = r.CharacterController;
    _sphereCollider = r.SphereCollider;
    _fullDirtView = r.FullDirtView;
    _cleanParticle = r.CleanParticle;
    _bubbleParticle = r.BubbleParticle;
    _scrapGetParticle = r.ScrapGetParticle;
    _dirtyMaxParticle = r.DirtyMaxParticle;
    _slugParticle = r.SlugParticle;
    _clearMusicalNoteParticle = r.ClearMusicalNoteParticle;
    for (std::size_t i = 0; i < _levelUpParticles.size(); ++i)
        _levelUpParticles[i] = r.LevelUpParticles[i];
    _rootCatchedItem = r.RootCatchedItem;
    _dirtySearchArrow = r.DirtySearchArrow;
    _statusUpTarget = r.StatusUpTarget;
    _fullDirtTarget = r.FullDirtTarget;
    _treasureBoxTarget = r.TreasureBoxTarget;
    _mainCamera = r.MainCamera;
    // The indicator rides on its target from the start, hidden.
    if (engine::GameObject* view = _fullDirtView.Get()) {
        if (engine::Transform* target = _fullDirtTarget.Get()) view->GetTransform().SetParent(target, false);
        view->SetActive(false);
    }
}

// Covers references set before Awake. If they are set later, the reference is still empty here and
// SetReferences does the hiding itself.
void SlimeViewController::Awake() {
    if (engine::GameObject* view = _fullDirtView.Get()) view->SetActive(false);
}

void SlimeViewController::Setup(UserData* userData, float defaultDistance, float zoomDistance, float angleY) {
    _zoomDistance = zoomDistance;
    _userData = &engine::Deref(userData, "UserData");
    _defaultCamera.ApplySettings(SlimeCameraSettings(defaultDistance, angleY, kFieldOfView));
    _gazeCamera.ApplySettings(SlimeCameraSettings(kGazeDistance, 0, kFieldOfView));
    if (engine::Transform* arrow = _dirtySearchArrow.Get()) arrow->GetGameObject().SetActive(false);
    if (engine::ParticleSystem* notes = _clearMusicalNoteParticle.Get()) notes->SetEmissionEnabled(false);
    if (ParticleController* bubble = _bubbleParticle.Get()) {
        // These are the unscaled values, and UpdateBodySize starts from them at each size change.
        // Reading the particle again at that point would compound the sizes, so they must be taken
        // before the first UpdateBodySize.
        _bubbleGravity = bubble->GravityModifier();
        _bubbleRate = bubble->RateOverTime();
        _bubbleSize = bubble->StartSize();
        _bubbleShapeRadius = bubble->ShapeRadius();
    }
    _userData->BoostData().BoostEvents().Subscribe(*this,
                                                   [this](const BoostEvent& boost) { OnBoost(boost); });
    ConfigData& config = _userData->ConfigData();
    // Applied directly as well as through the subscription, because the config may return no
    // observable for the setting.
    ApplyCameraZoom(config.IsCameraZoomOn());
    if (auto* zoom = config.CameraZoomOn())
        zoom->Subscribe(*this, [this](const bool& on) { ApplyCameraZoom(on); });
}

void SlimeViewController::ApplyCameraZoom(bool on) {
    _defaultCamera.SetZoomDistance(on ? _zoomDistance : 0.0f);
}

// A start sets the three rates and any other event that gets past the checks sets them back to 1.
// The multiplier is replaced, not accumulated: with a rate of 1.5, two starts in a row still give
// 1.5, and the next end gives 1.
void SlimeViewController::OnBoost(const BoostEvent& boost) {
    const MasterManager* masters = MasterManagerAccess::Get();
    const PlayerSettingsMaster* settings = masters != nullptr ? masters->PlayerSettings() : nullptr;
    const PlayerSettingsMasterRow* row = settings != nullptr ? settings->GetRow(0) : nullptr;
    if (row == nullptr || _userData == nullptr) return;
    // A declined offer while a boost runs leaves the running boost as it is.
    if (boost.Kind == BoostEventKind::Cancel && _userData->BoostData().IsBoosting()) return;
    const bool start = boost.IsStart();
    SetFinalMultiplier(_userData->BodySizeTalent(), start ? row->BoostSizeRate : 1.0f);
    SetFinalMultiplier(_userData->WalkSpeedTalent(), start ? row->BoostSpeedRate : 1.0f);
    SetFinalMultiplier(_userData->CleanCapacityTalent(), start ? row->BoostCapacityRate : 1.0f);
    // The token stops the shake if this component is destroyed while it runs.
    if (start) _defaultCamera.Shake(kShakeAmplitude, kShakeSeconds, GetCancellationTokenOnDestroy());
}

void SlimeViewController::Update() {
    if (_userData == nullptr) return;
    // CleanDirt refills this timer, so the sound stops only after 0.2 s without a cleaning call.
    // It counts engine time, while the expression timer below counts game time.
    if (_bubbleSoundTimer > 0) {
        _bubbleSoundTimer -= engine::Time::DeltaTime();
        if (_bubbleSoundTimer <= 0) GameSound::Stop(SoundId::SE_Bukubuku, kBubbleFadeSeconds);
    }
    _defaultCamera.FollowAim();
    _gazeCamera.FollowAim();
    // The timer starts at 0 and passes 1 once, which writes Normal a single time. This block is
    // then skipped until OnTradeArea sets the timer back to 0.
    if (_expressionTimer.Value() < 1) {
        _expressionTimer.Add(GameClock::GetDeltaTime());
        if (_expressionTimer.Value() >= 1) SetExpression(static_cast<int>(SlimeExpression::Normal));
    }
}

// The expression is written to the skin data and not to a face object, so nothing is kept here.
// Before Setup the call does nothing.
void SlimeViewController::SetExpression(int expression) {
    if (_userData != nullptr) _userData->SkinData().SetExpression(static_cast<SlimeExpression>(expression));
}

void SlimeViewController::CleanDirt() {
    if (ParticleController* bubble = _bubbleParticle.Get()) bubble->Play(true, 0.1f, false);
    if (ParticleController* clean = _cleanParticle.Get()) clean->Play(true, 0.1f, false);
    // The timer is tested before it is refilled. A call during the 0.2 s window only extends the
    // sound already playing; refilling first would make this test fail each time and the sound
    // would never start.
    if (_bubbleSoundTimer <= 0) GameSound::Play(SoundId::SE_Bukubuku, true, SoundChannel::SE);
    _bubbleSoundTimer = kBubbleSoundSeconds;
}

void SlimeViewController::UpdateDirt(float fillRatio) {
    // The old ratio is needed to notice the moment the tank stops being full. Going from 1 to 0.8
    // turns Sad back to Normal, while going from 0.5 to 0.4 leaves the expression alone.
    const float previous = _dirt;
    _dirt = fillRatio;
    if (engine::Material* material = _bodyMaterial.Get()) {
        material->SetFloat(AnimatorParams::DirtAmount(), fillRatio);
        material->SetFloat(AnimatorParams::DirtVisible(),
                           fillRatio > 0 ? AnimatorParams::DirtVisibleValue : 0.0f);
    }
    const bool full = fillRatio >= 1;
    if (engine::GameObject* view = _fullDirtView.Get()) view->SetActive(full);
    if (full) {
        // Repeated on each call while the ratio is 1 or more, not just when it first gets there.
        SetExpression(static_cast<int>(SlimeExpression::Sad));
    } else if (previous >= 1 && _userData != nullptr &&
               _userData->SkinData().GetExpression() == SlimeExpression::Sad) {
        SetExpression(static_cast<int>(SlimeExpression::Normal));
    }
    if (ParticleController* dirtyMax = _dirtyMaxParticle.Get()) dirtyMax->PlayOrStop(full, true);
}

// A new material knows nothing of the current dirt, so the stored ratio is written to it;
// otherwise a skin change would lose the dirt look until the next UpdateDirt. Null drops the old
// material, and later dirt updates then touch none.
void SlimeViewController::OnMaterialChanged(engine::Material* material) {
    _bodyMaterial = material;
    if (material != nullptr) {
        material->SetFloat(AnimatorParams::DirtAmount(), _dirt);
        material->SetFloat(AnimatorParams::DirtVisible(),
                           _dirt > 0 ? AnimatorParams::DirtVisibleValue : 0.0f);
        material->SetInt(AnimatorParams::MaterialSwitch(), 1);
    }
    // Comes after _bodyMaterial is assigned, because it writes to that material. It returns early
    // when there is none.
    ApplyBodyHeight();
}

// The shader height follows the body's world scale, so parent scaling counts too. A world scale of
// 2 gives 0.6353 * 2 = 1.2706; without a director the scale is taken as 1.
void SlimeViewController::ApplyBodyHeight() {
    engine::Material* material = _bodyMaterial.Get();
    if (material == nullptr) return;
    const SlimeBodyDirector* director = _bodyDirector.Get();
    const float scaleY = director != nullptr ? director->GetTransform().LossyScale().y : 1.0f;
    material->SetFloat(AnimatorParams::BodyHeight(), kBodyHeightRate * scaleY);
}

// Only stores the director. The height is not rewritten here but at the next material change or at
// the end of the next growth tween.
void SlimeViewController::OnBodyMeshChanged(engine::Transform*, SlimeBodyDirector* director) {
    _bodyDirector = director;
}

// Cameras, bubbles and colliders take the new size at once, and only the visible root is animated
// toward it. Code that reads the colliders therefore sees the final size while the body is still
// growing.
void SlimeViewController::UpdateBodySize(float bodySize, float colliderMaxRate) {
    _bodyScale = bodySize;
    _defaultCamera.SetDistanceRatio(bodySize);
    _gazeCamera.SetDistanceRatio(bodySize);
    _gazeCamera.SetAimLocalPosition(engine::Vector3(0, AnimatorParams::GazeAimHeightRate * bodySize, 0));
    if (ParticleController* bubble = _bubbleParticle.Get()) {
        bubble->SetGravityModifier(_bubbleGravity.ConstantMin, _bubbleGravity.ConstantMax, bodySize);
        bubble->SetRateOverTime(_bubbleRate.ConstantMin, _bubbleRate.ConstantMax, bodySize);
        bubble->SetStartSize(_bubbleSize.ConstantMin, _bubbleSize.ConstantMax, bodySize);
        bubble->SetShapeRadius(_bubbleShapeRadius, bodySize);
    }
    // Ends a growth still running from an earlier call, which is found because the sequence below
    // names this game object as its target. Otherwise two sequences would drive the same root
    // scale.
    engine::Tweens::KillAll(GetGameObject());
    if (engine::Transform* root = _rootTransform.Get()) {
        engine::Sequence sequence = engine::Tweens::NewSequence();
        sequence.Append(engine::Tweens::ShakeScale(*root, kShakeScaleSeconds, kShakeScaleStrength,
                                                   kShakeVibrato, kShakeRandomness, false));
        sequence.Insert(kGrowDelay,
                        engine::Tweens::Scale(*root, bodySize, kGrowSeconds).SetEase(engine::Ease::OutBack));
        // The height depends on the body's world scale, which keeps changing during the tween, so
        // it is written once the growth has finished.
        sequence.SetTarget(GetGameObject()).SetLink(GetGameObject()).OnComplete([this] {
            ApplyBodyHeight();
        });
    }
    _colliderScale = bodySize;
    if (engine::SphereCollider* sphere = _sphereCollider.Get())
        sphere->SetRadius(AnimatorParams::SphereRadiusRate * bodySize);
    // The cap applies to the character controller alone. With a body size of 3 and a cap of 2, the
    // sphere is sized for 3 and the controller for 2.
    const float r = std::min(bodySize, colliderMaxRate);
    if (engine::CharacterController* controller = _characterController.Get()) {
        controller->SetRadius(AnimatorParams::ControllerRadiusRate * r);
        controller->SetCenter(engine::Vector3(0, AnimatorParams::ControllerCenterRate * r, 0));
        controller->SetHeight(AnimatorParams::ControllerHeightRate * r);
    }
}

// With no item or no catch root nothing starts, and OnCachedDirtyItemEvent does not fire for that
// call.
void SlimeViewController::UpdateCatchedDirtyItem(engine::GameObject* item) {
    engine::Transform* root = _rootCatchedItem.Get();
    if (item == nullptr || root == nullptr) return;
    engine::Transform& t = item->GetTransform();
    t.SetParent(root, true);
    // Read after SetParent, since a change of parent can change the local scale and the tween
    // below works in the new parent's space.
    const engine::Vector3 half = t.LocalScale() * 0.5f;
    engine::Ref<engine::GameObject> caught = item;
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.Append(
        engine::Tweens::LocalMove(t, engine::Vector3::Zero(), kCatchSeconds).SetEase(engine::Ease::OutCubic));
    sequence.Join(engine::Tweens::Scale(t, half, kCatchSeconds).SetEase(engine::Ease::Linear));
    // The sequence is linked to the item, and the Ref tells whether it still exists. Listeners are
    // told first and the item's own completion steps follow, so a listener that destroys the item
    // also prevents those steps.
    sequence.SetLink(*item).OnComplete([this, caught] {
        if (!caught) return;
        OnCachedDirtyItemEvent.Invoke(caught.Get());
        // A listener may have destroyed it.
        if (!caught) return;
        if (CatchableItem* catchable = caught->GetComponent<CatchableItem>()) {
            catchable->OnCatchCompleted();
            catchable->FinishCatch(*this);
        }
    });
}

void SlimeViewController::PlayScrapParticle() {
    if (ParticleController* particle = _scrapGetParticle.Get()) particle->Play(true, 0, true);
}

std::function<void(engine::Component& box)> SlimeViewController::TreasureBoxOpened() {
    // The callback may be called long after this view is gone, so it holds a Ref instead of the
    // raw pointer and then does nothing.
    engine::Ref<SlimeViewController> self = this;
    return [self](engine::Component& box) {
        if (SlimeViewController* view = self.Get()) view->OnTreasureBoxOpenedEvent.Invoke(&box);
    };
}

void SlimeViewController::PublishBoostCount() {
    if (_userData != nullptr) _userData->BoostData().PublishBoostCount();
}

void SlimeViewController::UpdateSearchArrowTransform(bool visible, engine::Vector3 target) {
    // Outside play the arrow keeps its last state, so hiding it at the end of a stage is left to
    // OnStageCleanSweep.
    if (_userData == nullptr || !_userData->StageProgressData().IsPlaying()) return;
    engine::Transform* arrow = _dirtySearchArrow.Get();
    if (arrow == nullptr) return;
    arrow->GetGameObject().SetActive(visible && !AdServices::IsMovieCapturing());
    if (!visible) return;
    engine::Vector3 offset = target - GetTransform().Position();
    // Height is dropped so that the arrow only turns about the up axis. A target straight above or
    // below then has length 0, which is why the division is guarded and the rotation falls back to
    // identity.
    offset.y = 0;
    const float length = offset.Magnitude();
    const engine::Vector3 direction = length > 0 ? offset / length : engine::Vector3::Zero();
    if (direction.IsNearlyZero()) {
        arrow->SetRotation(engine::Quaternion::Identity());
        return;
    }
    // The turn about the up axis that takes the world x axis onto the direction.
    const float yaw = std::atan2(-direction.z, direction.x) * engine::Mathf::Rad2Deg;
    // A target along +x gives a yaw of 0; one along +z gives atan2(-1, 0), which is -90 degrees.
    arrow->SetRotation(engine::Quaternion::Euler(0, yaw, 0));
}

// Level 1 is the starting level, so reaching it is not shown as a gain. CleanCapacity has neither
// particle nor sound here.
void SlimeViewController::LevelUpEffect(TalentKind kind, float level) {
    if (level <= 1 || _userData == nullptr || kind == TalentKind::CleanCapacity ||
        !_userData->StageProgressData().IsPlaying())
        return;
    // The array is indexed by the numeric value of the kind, so its order must match TalentKind.
    if (ParticleController* particle = engine::At(_levelUpParticles, static_cast<int>(kind)).Get())
        particle->Play(true, 0, true);
    RunTask(PlayUpgradeSoundAsync());
}

engine::Task<> SlimeViewController::PlayUpgradeSoundAsync() {
    engine::Task<> delay = engine::Delay(kUpgradeSoundDelay, GetCancellationTokenOnDestroy());
    co_await delay;
    GameSound::Play(SoundId::SE_Upgrade, false, SoundChannel::SE);
}

// Meant to be called repeatedly while trading: each call restarts the one-second count. A call at
// 0.9 s puts it back to 0 and the smile holds.
void SlimeViewController::OnTradeArea() {
    _expressionTimer.SetValue(0);
    SetExpression(static_cast<int>(SlimeExpression::Smile));
}

void SlimeViewController::OnEnterTradeArea(bool isLocked) {
    if (!isLocked && _userData != nullptr && _userData->DirtTankData().HasLoad())
        _gazeCamera.SetEnabled(true);
}

void SlimeViewController::OnExitTradeArea() {
    _gazeCamera.SetEnabled(false);
}

// Also ends the gaze view that OnStageClear switched on.
void SlimeViewController::StageStart() {
    if (engine::SphereCollider* sphere = _sphereCollider.Get()) sphere->SetEnabled(true);
    _gazeCamera.SetEnabled(false);
}

void SlimeViewController::OnStageCleanSweep() {
    if (engine::ParticleSystem* slug = _slugParticle.Get()) slug->SetEmissionEnabled(false);
    if (engine::Transform* arrow = _dirtySearchArrow.Get()) arrow->GetGameObject().SetActive(false);
}

void SlimeViewController::OnStageClear() {
    _gazeCamera.SetEnabled(true);
    if (engine::ParticleSystem* notes = _clearMusicalNoteParticle.Get()) notes->SetEmissionEnabled(true);
}

// Until a body mesh has been reported there is no director, and the object's own position stands
// in for the centre.
engine::Vector3 SlimeViewController::CenterPosition() const {
    if (const SlimeBodyDirector* director = _bodyDirector.Get()) return director->CenterLocation();
    return GetTransform().Position();
}

float SlimeViewController::SphereColliderRadius() const {
    if (const engine::SphereCollider* sphere = _sphereCollider.Get()) return sphere->Radius();
    return 0.1f;
}

} // namespace game
