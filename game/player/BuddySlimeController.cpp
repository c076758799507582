/*
 * Connects the parts of one buddy and passes events between them. SetParts and SetStage come
 * first, then SetupAsync, then Appear, which starts the reaction to the tank. What the cleaner
 * picks up becomes load in the tank, the tank's fill ratio decides between cleaning and trading,
 * and trades leave through OnTradeEvent. Each part is looked up again at every use and skipped
 * when it is null.
 */
#include "game/player/BuddySlimeController.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterEnums.h"
#include "game/common/MathUtil.h"
#include "game/player/BuddySlimeMovement.h"
#include "game/player/BuddySlimeView.h"
#include "game/player/CleanerObject.h"
#include "game/player/SlimeSkinController.h"
#include "game/save/BuddySlimeStatus.h"
#include "game/save/BuddyTankModel.h"
#include "game/save/SkinData.h"
#include "game/save/UserData.h"

namespace game {

namespace {
constexpr auto kNoUserData = Hide("BuddySlimeController: the user data");
// Without an owned skin of a category (never in a sound save) the buddy wears the first one.
constexpr int32_t kFallbackSkinId = 1;

// The list arrives shuffled, so taking its front is the random choice.
int32_t FirstShuffledSkin(SkinCategoryKind category) {
    std::vector<int32_t> skins;
    SkinData::GetShuffledOwnedSkins(category, skins);
    return skins.empty() ? kFallbackSkinId : skins.front();
}
} // namespace

BuddySlimeController::~BuddySlimeController() = default;

void BuddySlimeController::SetParts(const Parts& parts) {
    _movement = parts.Movement;
    _view = parts.View;
    _skin = parts.Skin;
    _cleaner = parts.Cleaner;
}

void BuddySlimeController::SetStage(IBuddyStage* stage) {
    _stage = stage;
    // Reaches only a movement that is already set; SetupAsync passes the stage on again for one
    // that was set later.
    if (BuddySlimeMovement* movement = _movement.Get()) movement->SetStage(stage);
}

engine::Task<> BuddySlimeController::SetupAsync(UserData* userData, WorldMasterRow worldRow,
                                                engine::Vector3 position, engine::Vector3 direction,
                                                std::vector<engine::Vector3> tradeAreaPositions,
                                                engine::CancellationToken ct) {
    UserData& data = engine::Deref(userData, kNoUserData.Reveal());
    _tradeAreaPositions = std::move(tradeAreaPositions);
    _userData = &data;
    _worldRow = std::make_unique<WorldMasterRow>(std::move(worldRow));

    _tank = std::make_unique<BuddyTankModel>();
    // The trade event is hooked up before the cleaner can add any load, so no trade of this tank
    // goes unreported.
    _tank->Traded().Subscribe(
        *this, [this](const BuddyTradeEvent& trade) { OnTradeEvent.Invoke(trade.AreaId, trade.Amount); });

    if (BuddySlimeMovement* movement = _movement.Get()) {
        movement->SetStage(_stage);
        // Of all the movement's states only Appear concerns the view; the others are dropped here.
        movement->Setup(&data, position, direction, [this](BuddySlimeState state) {
            if (state != BuddySlimeState::Appear) return;
            if (BuddySlimeView* view = _view.Get()) view->OnAppear();
        });
    }
    if (BuddySlimeView* view = _view.Get()) view->Setup(&data);
    if (CleanerObject* cleaner = _cleaner.Get()) {
        // The callback gets a count of cleaned pieces, not an amount of dirt: 3 pieces at a
        // DirtRate of 0.5 add 1.5 to the load.
        cleaner->SetOnCleanCallback([this](int count) {
            if (_tank) _tank->AddLoad(_worldRow->DirtRate * static_cast<float>(count));
        });
    }

    const int32_t body = FirstShuffledSkin(SkinCategoryKind::Body);
    const int32_t face = FirstShuffledSkin(SkinCategoryKind::Face);
    const int32_t topping = FirstShuffledSkin(SkinCategoryKind::Topping);
    const int32_t color = FirstShuffledSkin(SkinCategoryKind::Color);
    if (SlimeSkinController* skin = _skin.Get()) {
        SlimeSkinController::MaterialChangedCallback onMaterial = [this](engine::Material* material) {
            // The view is fetched when the callback runs, not captured, so a view that has gone by
            // then is simply skipped.
            if (BuddySlimeView* v = _view.Get()) v->OnMaterialChanged(material);
        };
        SlimeSkinController::BodyChangedCallback onBody = [this](engine::Transform* t,
                                                                 SlimeBodyDirector* director) {
            if (BuddySlimeView* v = _view.Get()) v->OnBodyMeshChanged(t, director);
        };
        engine::Task<> skinning =
            skin->SetupAsync(body, face, topping, color, std::move(onMaterial), std::move(onBody), ct);
        co_await skinning;
    }

    data.BuddySlimeStatus().Capacity().Subscribe(*this, [this](const float& capacity) {
        if (_tank) _tank->SetCapacity(capacity);
    });
    // Set last, so IsSetUp stays false while the skins load, and also when that load throws or is
    // cancelled.
    _setUp = true;
}

void BuddySlimeController::Appear() {
    if (BuddySlimeMovement* movement = _movement.Get()) movement->Appear();
    if (BuddySlimeView* view = _view.Get()) view->OnStageStart();
    if (!_tank) return;
    if (_userData != nullptr) {
        // The capacity is brought up to date before the ratio is followed below, so the first
        // ratio acted on is measured against the current capacity. The buddy holds kCapacityFactor
        // times the talent's value.
        if (ITalent* capacity = _userData->CleanCapacityTalent())
            _tank->SetCapacity(BuddySlimeStatus::kCapacityFactor * capacity->GetValue());
    }
    _tank->FillRatio().Subscribe(*this, [this](const float& ratio) { OnTankRatioChanged(ratio); });
}

// Acts only at the two ends. A buddy that fills up stops cleaning at 1.0 and stays that way while
// trading brings the ratio down through, say, 0.6; only at 0 does it search and clean again.
// Between the ends just the view changes, which keeps the buddy from turning back after the first
// trade step.
void BuddySlimeController::OnTankRatioChanged(float ratio) {
    if (BuddySlimeView* view = _view.Get()) view->UpdateDirt(ratio);
    BuddySlimeMovement* movement = _movement.Get();
    CleanerObject* cleaner = _cleaner.Get();
    if (ratio >= 1.0f) {
        // Nearest to where the buddy stands at the moment it fills up; the choice is not repeated
        // as it walks.
        const engine::Vector3 target =
            MathUtil::FindNearestPoint(GetTransform().Position(), _tradeAreaPositions);
        if (movement != nullptr) {
            // The target goes in before OnFullDirt, so the movement already has it when told that
            // the tank is full.
            movement->SetTowardsTarget(target);
            movement->OnFullDirt();
        }
        if (cleaner != nullptr) cleaner->SetCanClean(false);
    } else if (ratio <= 0.0f) {
        if (movement != nullptr) movement->ReSearch();
        if (cleaner != nullptr) cleaner->SetCanClean(true);
    }
}

void BuddySlimeController::OnCleanSweep() {
    if (BuddySlimeMovement* movement = _movement.Get()) movement->OnCleanSweep();
    if (BuddySlimeView* view = _view.Get()) view->OnCleanSweep();
}

void BuddySlimeController::TradeRest() {
    if (_tank) _tank->TradeRest();
}

bool BuddySlimeController::CanTrade() const {
    return _tank != nullptr && _tank->HasLoad();
}

// Each call trades one step, not the whole load; TradeRest is the one that empties the tank in one
// go.
void BuddySlimeController::OnTradeArea(int32_t areaId) {
    if (_tank) _tank->TradeStep(areaId);
}

bool BuddySlimeController::TradesThrough(const engine::Collider& collider) const {
    const CleanerObject* cleaner = _cleaner.Get();
    const engine::Collider* sphere = cleaner != nullptr ? cleaner->SphereCollider() : nullptr;
    // Compares by address, so only the cleaner's own sphere counts. Without a cleaner or a sphere,
    // every collider is accepted.
    return sphere == nullptr || sphere == &collider;
}

engine::Vector3 BuddySlimeController::BodyScale() const {
    const BuddySlimeView* view = _view.Get();
    // One rather than zero without a view, so sizes derived from it stay usable.
    return view != nullptr ? view->BodyScale() : engine::Vector3::One();
}

} // namespace game
