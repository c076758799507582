#pragma once
// Base of the catchable map items the slime swallows: collection items, boost items, treasure
// boxes and scraps. It keeps the item's renderer, mesh bounds and trigger, lets the item catch
// itself while it stays in the slime's item catcher, and plays the release: the items the slime
// held pop out one after another on a small circle, show themselves with an effect, shrink back
// into the slime and are handed over and removed.
//
// The trigger is off from wake-up until the kind's appearance step (or, for a scrap, its start)
// switches it on. An item to be released needs a mesh filter and a renderer: the release scales
// it by its largest side.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/player/CatchableItem.h"
#include "game/player/SlimeContacts.h"
#include "game/stage/MapObject.h"

#include <memory>
#include <string>

namespace game {

class DirtyItem : public MapObject, public CatchableItem, public IDirectReleaseItem {
public:
    // Release timing, in seconds of engine time.
    static constexpr float kReleaseRadius = 0.75f;
    static constexpr int kMaxAnimatedReleases = 8;
    static constexpr float kReleaseShownSize = 0.5f;

    // The release effect's template address and the material property a release sets to 0.
    static std::string ReleaseEffectAddress();
    static int ReleaseProperty();
    // The angle (degrees) the circle of a release of total items starts at.
    static float ReleaseAngleOffset(int total);
    // Where the item of that index stands in a release of total items.
    static engine::Vector3 ReleaseTargetPosition(int index, int total, engine::Vector3 localOffsetPosition);

    // Scene data; missing parts are looked up in the item and its children at wake-up.
    void SetParts(engine::Renderer* renderer, engine::MeshFilter* meshFilter, engine::Collider* collider);

    // CatchableItem.
    bool IsCatchable() const override { return true; }
    void HideFromWorld() override;
    void Release(int index, int total, bool releaseAnimation, engine::Transform* parent,
                 engine::Vector3 localOffsetPosition, engine::CancellationToken ct,
                 ReleaseCompleted onComplete) override;
    void OnCatchCompleted() override {}
    engine::Component& ItemComponent() override { return *this; }

    // Whether the item may be caught while the slime moves.
    virtual bool IsMovementAllowed() const { return true; }
    // What adding the component in the editor does: takes the parts from the item and its
    // children and makes the collider a disabled trigger.
    virtual void Reset();
    // The item's own step right after it was handed to the catcher.
    virtual void OnCatched();

    void SetColliderActive(bool active);
    void DestroyCollider() override;
    void CancelCatched() { _caught = false; }
    bool IsCaught() const { return _caught; }
    // The largest side of the mesh bounds times the renderer's local scale.
    float maxBoundSize() const;
    bool IsColliderActive() const;
    engine::Collider* ItemCollider() const { return _collider.Get(); }
    engine::Material* MaterialCopy() const { return _material.get(); }

    // The catch entry for a collider staying in the item's trigger.
    void OnTriggerStay(engine::Collider& other) override;

protected:
    void Awake() override;
    void OnDestroy() override;

    // Waits for the application's start-up, puts the kind's appear effect under the item (playing
    // the item's own particle system, if any) and switches the trigger on. A failed effect load
    // leaves the item uncatchable.
    engine::Task<> AppearAsync(std::string appearEffectAddress);

private:
    engine::Task<> ReleaseAsync(int index, int total, bool releaseAnimation,
                                engine::Ref<engine::Transform> parent, engine::Vector3 localOffsetPosition,
                                engine::CancellationToken ct, ReleaseCompleted onComplete);
    void FindParts();

    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::MeshFilter> _meshFilter;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::GameObject> _ownObject;
    std::unique_ptr<engine::Material> _material;
    engine::Bounds _bounds;
    engine::Vector3 _rendererScale = engine::Vector3::One();
    bool _caught = false;
};

// A collection item lying on the stage: held by the catcher until the slime next empties its
// tank, then released and counted into the collection through its MapCollectionItemData.
class MapCollectionItem final : public DirtyItem {
public:
    static std::string AppearEffectAddress();

protected:
    void Start() override;
};

} // namespace game
