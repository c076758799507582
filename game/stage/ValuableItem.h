#pragma once
// The money and gem pieces thrown by the showers, treasure boxes, enemies and rewards. A piece
// tumbles, lands on the ground (frozen, a trigger, catchable) or becomes catchable after a
// second in the air, and flies into the slime when the slime's pickup sphere touches it; the
// catch adds its value to the player's money or gems. The tracker keeps the pieces still lying
// about so that the stage clear can pay them; a piece paid that way pays nothing when it is
// caught later, so each value reaches the player once.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/CurrencyKind.h"
#include "game/player/SlimeContacts.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class PlayerController;
class UserData;
class SlimeViewController;

class ValuableItemCollector;

class ValuableItem final : public engine::Behaviour {
public:
    static constexpr float kCatchableSeconds = 1.0f; // game time
    static constexpr float kLandAfterSeconds = 0.1f;
    static constexpr float kFlightSpeed = 3.0f;
    static constexpr float kArriveDistance = 0.75f;
    static constexpr int kVibration = 3;

    // The tag of the ground items land on, and of the pickup sphere (hidden texts).
    static std::string LandingTag();
    static std::string CollectorTag();
    // The layers of the pieces and of the pickup sphere once the stage has named them: the
    // pieces meet the ground, the walls and the pickup sphere, not each other nor anything on
    // the default layer; the sphere meets the pieces only. So pieces lying about do not pair
    // with the floor tiles, the slimes' other spheres or one another.
    static std::string LayerName();
    static std::string CollectorLayerName();
    // Puts the object on the layer when it is named.
    static void PutOnLayer(engine::GameObject& object, const std::string& layerName);

    // Object-template data.
    void SetParts(engine::Rigidbody* body, engine::BoxCollider* box, CurrencyKind kind);

    CurrencyKind ValuableType() const { return _valuableType; }
    int32_t Value() const { return _value; }
    bool IsReleased() const { return _isReleased; }
    bool IsCatchable() const { return _isCatchable; }
    bool IsFlying() const { return _isFlying; }
    engine::Rigidbody* Body() const { return _rigidbody.Get(); }
    engine::BoxCollider* Box() const { return _boxCollider.Get(); }

    void Setup(int32_t value) { _value = value; }
    // Starts the drop life: the catchable timer and a drop sound.
    void Release();

    // Set by the tracker when the stage clear has paid this piece.
    void MarkGranted() { _granted = true; }
    bool IsGranted() const { return _granted; }

    engine::Event<ValuableItem, ValuableItem&> OnCatchedAction;

protected:
    void Update() override;
    void OnCollisionStay(engine::Collision& collision) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnDestroy() override;

private:
    void Land(engine::GameObject& other);
    void TryCatch(engine::GameObject& other);
    engine::Task<> CatchableTimer(engine::CancellationToken ct);
    engine::Task<> CatchFlight(engine::Ref<ValuableItemCollector> collector);
    void Arrive(ValuableItemCollector* collector);
    void DisposeTimer();

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::BoxCollider> _boxCollider;
    CurrencyKind _valuableType = CurrencyKind::Money;
    int32_t _value = 0;
    double _releaseTime = 0.0;
    bool _isReleased = false;
    bool _isCatchable = false;
    bool _isFlying = false;
    bool _granted = false;
    std::unique_ptr<engine::CancellationTokenSource> _catchableTimer;
    std::unique_ptr<engine::CancellationTokenSource> _catchableLink;
};

// The player slime's pickup sphere.
class ValuableItemCollector final : public engine::Behaviour, public IValuableItemCollector {
public:
    static constexpr float kStageClearRadius = 40.0f;
    // The sphere's radius on a slime until the stage clear.
    static constexpr float kPickupRadius = 1.5f;

    // Puts a pickup sphere on the player slime: a child tagged as the collector with a trigger
    // sphere, answering to the slime's controller and view, and set as the controller's collector
    // (its SetupAsync sets it up). Call it before SetupAsync.
    static ValuableItemCollector& AttachTo(PlayerController& player);

    // Object-template data; each may stay unset. The player controller must implement
    // IValuableItemPlayer.
    void SetPlayerController(engine::Component* controller) { _playerController = controller; }
    void SetSlimeViewController(SlimeViewController* view);
    void SetSphereCollider(engine::SphereCollider* sphere) { _sphereCollider = sphere; }
    engine::SphereCollider* SphereCollider() const { return _sphereCollider.Get(); }

    // Grows the sphere to radius 40 when the stage phase reaches the stage clear.
    void Setup(UserData& userData) override;
    engine::Vector3 CenterPosition() const;
    void OnValuableItemGeted(CurrencyKind kind, int32_t value);

private:
    engine::Ref<engine::Component> _playerController;
    engine::Ref<engine::Component> _slimeViewController;
    engine::Ref<engine::SphereCollider> _sphereCollider;
};

// The pieces spawned and not caught yet, in spawn order.
class ValuableItemTracker {
public:
    void Add(ValuableItem& item);
    void Remove(ValuableItem& item);
    // Pays every piece still in the stage to player (nothing without one) and marks it paid;
    // the pieces stay where they are.
    void GiveAllToPlayer(IValuableItemPlayer* player);
    int Count() const { return static_cast<int>(_items->size()); }

private:
    using List = std::vector<engine::Ref<ValuableItem>>;
    // Shared with the pieces' catch handlers, which may outlive the tracker.
    std::shared_ptr<List> _items = std::make_shared<List>();
};

} // namespace game
