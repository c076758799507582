/*
 * Carries a map item from wake-up through catching to its release. Awake gathers the parts with
 * the trigger off, AppearAsync switches it on, and OnTriggerStay then offers the item to a catcher
 * and marks it caught. Release starts a coroutine that optionally plays the pop-out, reports to
 * the caller and finally removes the item. The caught flag and the trigger state together decide
 * whether a contact can still catch it.
 */
#include "game/stage/DirtyItem.h"

#include "engine/async/Waits.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "framework/toolkit/TransformHierarchy.h"
#include "game/base/HiddenText.h"
#include "game/base/GameClock.h"
#include "game/player/ItemCatcher.h"
#include "game/player/MapCollectionItemData.h"
#include "game/services/AppServices.h"
#include "game/services/AssetLoader.h"
#include "game/services/GameSound.h"

#include <cmath>

namespace game {

namespace {
constexpr auto kReleaseEffect = Hide("Stage/Effects/ItemRelease");
constexpr auto kCollectionAppear = Hide("Stage/Effects/CollectionItemAppear");
constexpr auto kReleaseProperty = Hide("_Release");
constexpr auto kZeroBounds = Hide("DirtyItem: released with no mesh bounds; its scale is kept");

constexpr float kReleaseEffectScale = 0.65f;
constexpr float kShrinkScale = 0.01f;
} // namespace

std::string DirtyItem::ReleaseEffectAddress() {
    return kReleaseEffect.Reveal();
}

// The id is looked up on the first call and kept for all items.
int DirtyItem::ReleaseProperty() {
    static const int id = engine::Material::PropertyToID(kReleaseProperty.Reveal());
    return id;
}

// Turns the whole circle: four items stand at 30, 120, 210 and 300 degrees, six start at 15 and
// step by 60.
float DirtyItem::ReleaseAngleOffset(int total) {
    switch (total) {
    case 4:
        return 30.0f;
    case 6:
        return 15.0f;
    case 8:
        return 15.0f;
    default:
        return 0.0f;
    }
}

// Spreads the items evenly on a circle in the x-z plane around offset; total must not be 0. Index
// 1 of 4 is at 90 + 30 = 120 degrees, so about (-0.375, 0, 0.65) from the centre. A lone item
// stands on the centre itself.
engine::Vector3 DirtyItem::ReleaseTargetPosition(int index, int total, engine::Vector3 offset) {
    if (total == 1) return offset;
    const float theta =
        (static_cast<float>(index) * 360.0f / static_cast<float>(total) + ReleaseAngleOffset(total)) *
        engine::Mathf::Deg2Rad;
    return offset + engine::Vector3(kReleaseRadius * std::cos(theta), 0.0f, kReleaseRadius * std::sin(theta));
}

void DirtyItem::SetParts(engine::Renderer* renderer, engine::MeshFilter* meshFilter,
                         engine::Collider* collider) {
    _renderer = renderer;
    _meshFilter = meshFilter;
    _collider = collider;
}

// Fills just the empty references, so parts given through SetParts before wake-up are kept.
void DirtyItem::FindParts() {
    const engine::GameObject& self = GetGameObject();
    if (!_renderer) _renderer = self.GetComponentInChildren<engine::Renderer>();
    if (!_meshFilter) _meshFilter = self.GetComponentInChildren<engine::MeshFilter>();
    if (!_collider) _collider = self.GetComponentInChildren<engine::Collider>();
}

void DirtyItem::Awake() {
    _ownObject = &GetGameObject();
    FindParts();
    // Has to follow FindParts, since it acts on the collider found there.
    SetColliderActive(false);
    if (engine::Renderer* renderer = _renderer.Get()) {
        if (const engine::Material* shared = renderer->SharedMaterial()) {
            // A private copy, so that setting the release property on this item leaves others with
            // the same material unchanged.
            _material = std::make_unique<engine::Material>(*shared);
            renderer->SetSharedMaterial(_material.get());
        }
        // Scale and bounds are taken once here; maxBoundSize does not notice later changes to
        // either.
        _rendererScale = renderer->GetTransform().LocalScale();
    }
    if (const engine::MeshFilter* filter = _meshFilter.Get()) {
        if (const engine::Mesh* mesh = filter->SharedMesh()) _bounds = mesh->GetBounds();
    }
    _caught = false;
}

void DirtyItem::Reset() {
    // Cleared first because FindParts skips references that are already set.
    _renderer = nullptr;
    _meshFilter = nullptr;
    _collider = nullptr;
    FindParts();
    if (engine::Collider* collider = _collider.Get()) {
        collider->SetIsTrigger(true);
        collider->SetEnabled(false);
    }
}

void DirtyItem::OnDestroy() {
    if (engine::Renderer* renderer = _renderer.Get()) {
        // The renderer must let go of the copy before it is freed, or it would hold a dangling
        // pointer. A material someone else has put there since is left alone.
        if (renderer->SharedMaterial() == _material.get()) renderer->SetSharedMaterial(nullptr);
    }
    _material.reset();
}

void DirtyItem::HideFromWorld() {
    if (engine::GameObject* self = _ownObject.Get()) self->SetActive(false);
}

void DirtyItem::SetColliderActive(bool active) {
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(active);
}

bool DirtyItem::IsColliderActive() const {
    const engine::Collider* collider = _collider.Get();
    return collider != nullptr && collider->Enabled();
}

void DirtyItem::DestroyCollider() {
    if (engine::Collider* collider = _collider.Get()) engine::Object::Destroy(collider);
    // With the reference cleared, later SetColliderActive calls do nothing and IsColliderActive
    // gives false.
    _collider = nullptr;
}

// Multiplies per axis before comparing: size (2, 1, 0.5) with scale (0.5, 3, 1) gives 1, 3 and
// 0.5, so the result is 3.
float DirtyItem::maxBoundSize() const {
    const engine::Vector3 s = _bounds.size;
    return engine::Mathf::Max(s.x * _rendererScale.x,
                              engine::Mathf::Max(s.y * _rendererScale.y, s.z * _rendererScale.z));
}

void DirtyItem::OnTriggerStay(engine::Collider& other) {
    // The contact repeats while the colliders overlap, so the flag keeps an item from being handed
    // over twice.
    if (_caught || GameClock::IsPaused()) return;
    ItemCatcher* catcher = other.GetGameObject().GetComponent<ItemCatcher>();
    if (catcher == nullptr || !catcher->IsCatchable()) return;
    // Not a final refusal: a later contact can still catch the item once the slime stands still.
    if (!IsMovementAllowed() && catcher->IsSlimeMoving()) return;
    // The catcher gets the item while IsCaught is still false; OnCatched sets the flag afterwards.
    catcher->Catch(*this);
    OnCatched();
}

// Sets both the flag and the trigger. CancelCatched clears the flag alone, so making the item
// catchable again also takes SetColliderActive(true).
void DirtyItem::OnCatched() {
    _caught = true;
    SetColliderActive(false);
    if (IsCatchable()) GameSound::Play(SoundId::SE_ItemGet, false, SoundChannel::SE);
}

engine::Task<> DirtyItem::AppearAsync(std::string appearEffectAddress) {
    // Ties both waits below to the item's life.
    engine::CancellationToken ct = GetCancellationTokenOnDestroy();
    engine::Task<> initialized = engine::WaitUntil([] { return AppServices::IsInitialized(); }, ct);
    co_await initialized;
    engine::Task<engine::GameObject*> loading =
        AssetLoader::InstantiateAsync(appearEffectAddress, ct, nullptr);
    engine::GameObject* effect = co_await loading;
    if (effect != nullptr) {
        framework::TransformExtensions::SetParent(effect, this, false);
        if (engine::ParticleSystem* particles = GetGameObject().GetComponent<engine::ParticleSystem>())
            particles->Play();
    }
    // Also reached when the load gave a null effect; an exception from an await above skips it and
    // leaves the trigger off.
    SetColliderActive(true);
}

void DirtyItem::Release(int index, int total, bool releaseAnimation, engine::Transform* parent,
                        engine::Vector3 localOffsetPosition, engine::CancellationToken ct,
                        ReleaseCompleted onComplete) {
    // The coroutine outlives this call, so the parent travels as a Ref and is looked up again when
    // used.
    RunTask(ReleaseAsync(index, total, releaseAnimation, engine::Ref<engine::Transform>(parent),
                         localOffsetPosition, ct, std::move(onComplete)));
}

engine::Task<> DirtyItem::ReleaseAsync(int index, int total, bool releaseAnimation,
                                       engine::Ref<engine::Transform> parent,
                                       engine::Vector3 localOffsetPosition, engine::CancellationToken ct,
                                       ReleaseCompleted onComplete) {
    // Keeps total from being a zero divisor in the angle. On this exit onComplete is not called
    // and the item stays.
    if (total < 1 || index < 0) co_return;
    if (_material) _material->SetFloat(ReleaseProperty(), 0.0f);
    // Items with index 8 and above skip the show and go straight to the hand-over below.
    if (releaseAnimation && index < kMaxAnimatedReleases) {
        engine::Transform& self = GetTransform();
        const engine::Vector3 target = ReleaseTargetPosition(index, total, localOffsetPosition);
        engine::Vector3 targetScale = self.LocalScale();
        const float largest = maxBoundSize();
        if (largest > 0.0f) {
            // One factor for all axes, taken from the largest side: a side of 2 gives a scale of
            // 0.25. The test above avoids dividing by zero.
            targetScale = engine::Vector3::One() * (kReleaseShownSize / largest);
        } else {
            engine::Debug::LogError(kZeroBounds.Reveal(), this);
        }
        // Keeps the world position, so the move starts from where the item is now. The object is
        // then activated, since HideFromWorld may have switched it off.
        self.SetParent(parent.Get(), true);
        if (engine::GameObject* object = _ownObject.Get()) object->SetActive(true);

        // Staggers the items by 0.2 s: index 0 waits 1.0 s, index 1 waits 1.2 s, index 7 waits 2.4
        // s.
        const float wait = static_cast<float>(index * 200 + 1000) / 1000.0f;
        engine::Task<> waiting = engine::Delay(wait, ct);
        co_await waiting;

        // Move and scale run together, so this step lasts as long as the longer one, 0.8 s.
        engine::Sequence out = engine::Tweens::NewSequence();
        out.Append(engine::Tweens::LocalMove(self, target, 0.75f).SetEase(engine::Ease::InOutCubic));
        out.Join(engine::Tweens::Scale(self, targetScale, 0.8f).SetEase(engine::Ease::OutBack));
        out.SetLink(GetGameObject());
        engine::Task<> popping = out.AwaitCompletion(ct);
        co_await popping;

        // Loaded with the item as parent, so the effect follows it and shrinks with it. Loading
        // time adds to the show, which otherwise takes 1.0 + 0.8 + 1.2 + 0.3 = 3.3 s for index 0.
        engine::Task<engine::GameObject*> loading =
            AssetLoader::InstantiateAsync(ReleaseEffectAddress(), ct, &self);
        engine::GameObject* effect = co_await loading;
        if (effect != nullptr) {
            engine::Transform& e = effect->GetTransform();
            e.SetLocalPosition(engine::Vector3::Zero());
            e.SetLocalScale(engine::Vector3::One() * kReleaseEffectScale);
        }
        engine::Task<> showing = engine::Delay(1.2f, ct);
        co_await showing;

        // Local zero is the parent's origin, so the item flies back there whatever offset it was
        // released with.
        engine::Sequence back = engine::Tweens::NewSequence();
        back.Append(
            engine::Tweens::LocalMove(self, engine::Vector3::Zero(), 0.3f).SetEase(engine::Ease::InOutCubic));
        back.Join(engine::Tweens::Scale(self, engine::Vector3::One() * kShrinkScale, 0.3f)
                      .SetEase(engine::Ease::Linear));
        back.SetLink(GetGameObject());
        engine::Task<> shrinking = back.AwaitCompletion(ct);
        co_await shrinking;
        GameSound::Play(SoundId::SE_CollectionGet, false, SoundChannel::SE);
    }
    MapCollectionItemData* data = GetGameObject().GetComponent<MapCollectionItemData>();
    // The callback comes before the removal, so the data component still exists while it runs. The
    // pointer is null for items without that component.
    if (onComplete) onComplete(data);
    HideFromWorld();
    if (data != nullptr) {
        data->DestroyCollectionItem();
    } else if (engine::GameObject* object = _ownObject.Get()) {
        // Already hidden at this point; the object itself goes one second later.
        engine::Object::Destroy(object, 1.0f);
    }
}

std::string MapCollectionItem::AppearEffectAddress() {
    return kCollectionAppear.Reveal();
}

void MapCollectionItem::Start() {
    // This is what switches the trigger on for this kind; without it the item could not be caught.
    RunTask(AppearAsync(AppearEffectAddress()));
}

} // namespace game
