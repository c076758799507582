/*
 * Carries a dropped piece from its release to the player's purse. Release starts a timer, and
 * either that timer or a landing makes the piece catchable; contact with the collector then starts
 * a flight that ends in Arrive, which tells the tracker, pays through the collector and destroys
 * the piece. The flags _isReleased, _isCatchable and _isFlying are set in that order and not
 * cleared here. The tracker can pay pieces ahead of their catch, and the granted mark they share
 * keeps Arrive from paying again.
 */
#include "game/stage/ValuableItem.h"

#include "engine/async/Waits.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "game/base/HiddenText.h"
#include "game/base/GameClock.h"
#include "game/player/PlayerController.h"
#include "game/player/SlimeViewController.h"
#include "game/save/UserData.h"
#include "game/services/AppServices.h"
#include "game/services/VibrationManager.h"
#include "game/stage/StageAreas.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr auto kLandingTag = Hide("Ground");
constexpr auto kCollectorTag = Hide("ItemCollector");
constexpr auto kLayer = Hide("Valuable");
constexpr auto kCollectorLayer = Hide("ValuableCollector");
constexpr auto kCollectorName = Hide("ValuableItemCollector");

// Indexed by the numeric value of CurrencyKind in Arrive, so a kind added to that enum needs an
// entry here.
constexpr std::array<SoundId, 2> kCatchSounds{SoundId::SE_MoneyGet, SoundId::SE_GemGet};
constexpr std::array<SoundId, 2> kDropSounds{SoundId::SE_Moneydrop1, SoundId::SE_Moneydrop2};
// Below this the flight has no way to go and the piece arrives at once (0/0 otherwise).
constexpr float kMinJourney = 1e-6f;
} // namespace

std::string ValuableItem::LandingTag() {
    return kLandingTag.Reveal();
}

std::string ValuableItem::CollectorTag() {
    return kCollectorTag.Reveal();
}

std::string ValuableItem::LayerName() {
    return kLayer.Reveal();
}

std::string ValuableItem::CollectorLayerName() {
    return kCollectorLayer.Reveal();
}

void ValuableItem::PutOnLayer(engine::GameObject& object, const std::string& layerName) {
    // A negative index means no layer has this name; the object then keeps the layer it had.
    if (const int layer = engine::LayerMask::NameToLayer(layerName); layer >= 0) object.SetLayer(layer);
}

void ValuableItem::SetParts(engine::Rigidbody* body, engine::BoxCollider* box, CurrencyKind kind) {
    _rigidbody = body;
    _boxCollider = box;
    _valuableType = kind;
}

void ValuableItem::Release() {
    _isReleased = true;
    _releaseTime = engine::Time::ScaledTime();
    DisposeTimer();
    _catchableTimer = std::make_unique<engine::CancellationTokenSource>();
    // The timer token is cancelled by a landing, the other one by the destruction of the piece.
    // Linking them lets either end the wait.
    _catchableLink = std::make_unique<engine::CancellationTokenSource>(
        engine::CancellationTokenSource::CreateLinkedTokenSource(_catchableTimer->Token(),
                                                                 GetCancellationTokenOnDestroy()));
    RunTask(CatchableTimer(_catchableLink->Token()));
    const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(kDropSounds.size()));
    StageAreaSound::Play(kDropSounds[static_cast<std::size_t>(pick)]);
}

// Runs on the game clock, while the landing delay is measured in scaled time. Land sets the flag
// itself before it cancels this wait, so the piece ends up catchable either way.
engine::Task<> ValuableItem::CatchableTimer(engine::CancellationToken ct) {
    engine::Task<> wait = engine::Delay(kCatchableSeconds, GameClock::AsClock(), ct);
    co_await wait;
    _isCatchable = true;
}

void ValuableItem::Update() {
    engine::Rigidbody* body = _rigidbody.Get();
    // A gem keeps its drag while it rises and loses it once it falls, so the drag shapes just the
    // upward part of the throw.
    if (_valuableType == CurrencyKind::Gem && body != nullptr && body->Velocity().y < 0.0f) {
        body->SetDrag(0.0f);
        body->SetAngularDrag(0.0f);
    }
}

void ValuableItem::OnCollisionStay(engine::Collision& collision) {
    if (!_isReleased) return;
    // Contacts right after the throw do not count, so a piece released at ground level is not
    // frozen on the spot: one at 0.05 s is ignored, one at 0.1 s is accepted. The small tolerance
    // keeps a sum of frame times such as 0.0999995 from missing the limit.
    if (engine::Time::ScaledTime() - _releaseTime < kLandAfterSeconds - 1e-6) return;
    if (collision.OtherGameObject == nullptr) return;
    // Land goes first because it can make the piece catchable. Each call checks for its own tag,
    // so one contact either lands the piece or catches it.
    Land(*collision.OtherGameObject);
    TryCatch(*collision.OtherGameObject);
}

void ValuableItem::OnTriggerStay(engine::Collider& other) {
    // No release check is needed: _isCatchable becomes true through the timer that Release starts
    // or through a landing, which requires the release. Using the stay event also catches a piece
    // that turns catchable while already inside the sphere.
    TryCatch(other.GetGameObject());
}

void ValuableItem::Land(engine::GameObject& other) {
    // A piece whose timer ran out in the air is already catchable, so touching the ground no
    // longer freezes it and it goes on moving as a solid body.
    if (!other.CompareTag(LandingTag()) || _isCatchable) return;
    // As a trigger the box no longer rests on the ground, so the body must be made kinematic and
    // lose its gravity too, or the piece would sink through the floor.
    if (engine::BoxCollider* box = _boxCollider.Get()) box->SetIsTrigger(true);
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    _isCatchable = true;
    if (_catchableTimer) _catchableTimer->Cancel();
    DisposeTimer();
}

void ValuableItem::TryCatch(engine::GameObject& other) {
    if (!_isCatchable || _isFlying) return;
    if (!other.CompareTag(CollectorTag())) return;
    auto* collector = other.GetComponent<ValuableItemCollector>();
    if (collector == nullptr) return;
    // With the box disabled the piece cannot bump into anything on its way, and without gravity
    // the body does not pull against the positions set by the flight.
    if (engine::BoxCollider* box = _boxCollider.Get()) box->SetEnabled(false);
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(false);
    }
    // Set before the flight starts, because further stay contacts would otherwise start a second
    // flight and pay twice.
    _isFlying = true;
    RunTask(CatchFlight(engine::Ref<ValuableItemCollector>(collector)));
}

engine::Task<> ValuableItem::CatchFlight(engine::Ref<ValuableItemCollector> collector) {
    engine::CancellationToken ct = GetCancellationTokenOnDestroy();
    const double startTime = engine::Time::ScaledTime();
    engine::Transform& self = GetTransform();
    if (!collector) co_return;
    // Measured once and kept as the divisor for the whole flight, even though the target may move.
    const float journeyLength = engine::Vector3::Distance(self.Position(), collector->CenterPosition());
    while (true) {
        if (journeyLength >= kMinJourney) {
            engine::Task<> frame = engine::NextFrame(ct);
            co_await frame;
        }
        // Resolved again after each wait, since the collector may be destroyed between frames.
        ValuableItemCollector* target = collector.Get();
        if (target == nullptr) co_return;
        const engine::Vector3 centre = target->CenterPosition();
        if (journeyLength < kMinJourney) {
            self.SetPosition(centre);
        } else {
            const double elapsed = engine::Time::ScaledTime() - startTime;
            const float t = engine::Mathf::Clamp01(
                static_cast<float>(elapsed * static_cast<double>(kFlightSpeed) / journeyLength));
            // The blend starts from the current position, not from the launch point, so the piece
            // speeds up as it nears the target. With a journey of 3 units, t is 0.1 after 0.1 s
            // and covers a tenth of the remaining way; after 0.5 s it covers half. By
            // journeyLength / kFlightSpeed seconds t is 1 and the piece sits on the centre,
            // wherever that has moved.
            self.SetPosition(engine::Vector3::Lerp(self.Position(), centre, t));
        }
        if (engine::Vector3::Distance(self.Position(), centre) < kArriveDistance) {
            Arrive(target);
            co_return;
        }
    }
}

void ValuableItem::Arrive(ValuableItemCollector* collector) {
    if (VibrationManager* vibration = AppServices::GetVibrationManager())
        vibration->ShortVibration(kVibration);
    StageAreaSound::Play(kCatchSounds[static_cast<std::size_t>(_valuableType)]);
    // Raised while the piece still exists, because the tracker finds its entry by comparing
    // addresses.
    OnCatchedAction.Invoke(*this);
    // A piece worth 50 that the stage clear has paid reports 0 here. The call is still made, so
    // the slime's view reacts to the catch as usual.
    collector->OnValuableItemGeted(_valuableType, _granted ? 0 : _value);
    GetGameObject().SetActive(false);
    engine::Object::Destroy(&GetGameObject());
}

void ValuableItem::DisposeTimer() {
    // The link goes first because it was built from the timer's token.
    _catchableLink.reset();
    _catchableTimer.reset();
}

void ValuableItem::OnDestroy() {
    DisposeTimer();
}

// ---- collector ----

ValuableItemCollector& ValuableItemCollector::AttachTo(PlayerController& player) {
    engine::GameObject* object = engine::GameObject::Create(kCollectorName.Reveal(), &player.GetTransform());
    object->SetTag(ValuableItem::CollectorTag());
    ValuableItem::PutOnLayer(*object, ValuableItem::CollectorLayerName());
    auto* sphere = object->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(kPickupRadius);
    auto* collector = object->AddComponent<ValuableItemCollector>();
    collector->SetPlayerController(&player);
    // May be null when the player object has no such component; the centre then falls back to the
    // sphere's own position.
    collector->SetSlimeViewController(player.GetGameObject().GetComponent<SlimeViewController>());
    collector->SetSphereCollider(sphere);
    player.SetValuableItemCollector(collector);
    return *collector;
}

void ValuableItemCollector::SetSlimeViewController(SlimeViewController* view) {
    _slimeViewController = view;
}

void ValuableItemCollector::Setup(UserData& userData) {
    userData.StageProgressData().Phase()->Subscribe(*this, [this](const GamePhase& phase) {
        if (phase != GamePhase::StageClear) return;
        if (engine::SphereCollider* sphere = _sphereCollider.Get()) sphere->SetRadius(kStageClearRadius);
    });
}

engine::Vector3 ValuableItemCollector::CenterPosition() const {
    // The view is held as a plain component. An unset reference casts to null, so it takes the
    // fallback below.
    if (auto* view = dynamic_cast<SlimeViewController*>(_slimeViewController.Get()))
        return view->CenterPosition();
    return GetTransform().Position();
}

void ValuableItemCollector::OnValuableItemGeted(CurrencyKind kind, int32_t value) {
    if (auto* player = dynamic_cast<IValuableItemPlayer*>(_playerController.Get()))
        player->OnValuableItemGeted(kind, static_cast<float>(value));
    if (auto* view = dynamic_cast<SlimeViewController*>(_slimeViewController.Get()))
        view->OnValuableItemGeted();
}

// ---- tracker ----

namespace {
void RemoveFrom(std::vector<engine::Ref<ValuableItem>>& items, const ValuableItem& item) {
    auto it = std::find_if(items.begin(), items.end(),
                           [&item](const engine::Ref<ValuableItem>& r) { return r.Get() == &item; });
    // An item that is not listed is ignored, so removing twice does no harm. Erasing in place
    // keeps the spawn order.
    if (it != items.end()) items.erase(it);
}
} // namespace

void ValuableItemTracker::Add(ValuableItem& item) {
    _items->emplace_back(&item);
    // The handler lives in the piece, so it holds the list weakly: once the tracker is gone the
    // lock fails and the catch skips the removal.
    std::weak_ptr<List> list = _items;
    item.OnCatchedAction.Add(item, [list](ValuableItem& caught) {
        if (std::shared_ptr<List> items = list.lock()) RemoveFrom(*items, caught);
    });
}

void ValuableItemTracker::Remove(ValuableItem& item) {
    RemoveFrom(*_items, item);
}

void ValuableItemTracker::GiveAllToPlayer(IValuableItemPlayer* player) {
    if (player == nullptr) return;
    // Pieces already in flight are still listed and get paid here too; they later arrive with 0.
    // The mark also makes a second call pay nothing for them. The player's callback must not add
    // or remove tracked pieces, as that would invalidate this loop.
    for (const engine::Ref<ValuableItem>& ref : *_items) {
        ValuableItem* item = ref.Get();
        if (item == nullptr || item->IsGranted()) continue;
        player->OnValuableItemGeted(item->ValuableType(), static_cast<float>(item->Value()));
        item->MarkGranted();
    }
}

} // namespace game
