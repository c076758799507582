#pragma once
// The top of a buddy slime's object: sets the buddy up (its movement, look, skins and cleaner),
// owns its dirt tank, fills the tank from what the cleaner cleans, sends the buddy to the nearest
// open trade area when the tank is full and back to cleaning when it is empty, and reports every
// trade of the tank.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/data/WorldServiceMasters.h"
#include "game/player/SlimeContacts.h"
#include "game/save/BuddyTankModel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class BuddySlimeMovement;
class BuddySlimeView;
class CleanerObject;
class IBuddyStage;
class SlimeSkinController;
class UserData;

class BuddySlimeController final : public engine::Behaviour, public ITradeAreaBuddy {
public:
    // Object-template data; any may be null.
    struct Parts {
        BuddySlimeMovement* Movement = nullptr;
        BuddySlimeView* View = nullptr;
        SlimeSkinController* Skin = nullptr;
        CleanerObject* Cleaner = nullptr;
    };
    void SetParts(const Parts& parts);
    // The stage the buddy searches for dirt on (before SetupAsync).
    void SetStage(IBuddyStage* stage);

    ~BuddySlimeController() override;

    // Makes the tank, sets the movement, the view, the cleaner and the skins up (a random mix
    // of the player's owned parts), then follows the buddies' tank capacity. userData must not
    // be null (engine::NullReferenceError).
    engine::Task<> SetupAsync(UserData* userData, WorldMasterRow worldRow, engine::Vector3 position,
                              engine::Vector3 direction, std::vector<engine::Vector3> tradeAreaPositions,
                              engine::CancellationToken ct);
    // The buddy comes out: the jump starts and the tank's fill ratio is followed from now on.
    void Appear();
    void OnCleanSweep();
    // The whole load as one trade at area 0 (the stage's end).
    void TradeRest();
    void SetTradeAreaPositions(std::vector<engine::Vector3> positions) {
        _tradeAreaPositions = std::move(positions);
    }
    const std::vector<engine::Vector3>& TradeAreaPositions() const { return _tradeAreaPositions; }

    // ITradeAreaBuddy: false without a tank, else whether it holds dirt.
    bool CanTrade() const override;
    void OnTradeArea(int32_t areaId) override;
    // The cleaner's sphere.
    bool TradesThrough(const engine::Collider& collider) const override;

    engine::Vector3 BodyScale() const;
    // Null before SetupAsync.
    BuddyTankModel* Tank() const { return _tank.get(); }
    BuddySlimeMovement* Movement() const { return _movement.Get(); }
    BuddySlimeView* View() const { return _view.Get(); }
    CleanerObject* Cleaner() const { return _cleaner.Get(); }
    bool IsSetUp() const { return _setUp; }

    // Every trade of the tank: the trade area's index and the amount.
    engine::Event<BuddySlimeController, int32_t, float> OnTradeEvent;

    // What the tank's fill ratio does to the buddy.
    void OnTankRatioChanged(float ratio);

private:
    engine::Ref<BuddySlimeMovement> _movement;
    engine::Ref<BuddySlimeView> _view;
    engine::Ref<SlimeSkinController> _skin;
    engine::Ref<CleanerObject> _cleaner;
    IBuddyStage* _stage = nullptr;
    UserData* _userData = nullptr;
    std::unique_ptr<WorldMasterRow> _worldRow;
    std::unique_ptr<BuddyTankModel> _tank;
    std::vector<engine::Vector3> _tradeAreaPositions;
    bool _setUp = false;
};

} // namespace game
