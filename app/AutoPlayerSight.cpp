/*
 * Turns the live scene and the save data into the plain values AutoPlayer decides on, without
 * changing the game. The stage look runs on every update and fills a fresh sight; the area look
 * runs when a stage is entered and about once per game second after that, refilling lists the
 * caller keeps. Positions are copied out, so steering holds no pointer to an area between looks.
 */
#include "app/AutoPlayer.h"
#include "app/WalkPlanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/player/PlayerController.h"
#include "game/save/DirtTankData.h"
#include "game/save/FloorCleanProgress.h"
#include "game/save/MoneyData.h"
#include "game/save/StageProgressData.h"
#include "game/save/TalentSection.h"
#include "game/save/UserData.h"
#include "game/stage/StageAreas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {

// On false the sight is left as passed in, so the caller must not read it as a stage.
bool LookAtStage(StageSight& sight, SightHandles& handles) {
    // Searches the scene only while the handle is empty, as each later call reuses what was found.
    if (handles.Manager.Get() == nullptr)
        handles.Manager = engine::Object::FindFirstObjectByType<game::GameManager>();
    if (handles.Player.Get() == nullptr)
        handles.Player = engine::Object::FindFirstObjectByType<game::PlayerController>();
    const game::GameManager* manager = handles.Manager.Get();
    game::UserData* data = manager != nullptr ? manager->GetUserData() : nullptr;
    game::PlayerController* player = handles.Player.Get();
    // A player not yet set up stands in no stage a person could see.
    if (data == nullptr || player == nullptr || !player->IsSetUp()) return false;

    game::StageProgressData& progress = data->StageProgressData();
    const game::GamePhase phase = progress.GetPhase();
    // Both flags come from one phase, so they are never true together; in any other phase both are
    // false although the look succeeds.
    sight.InStage = phase == game::GamePhase::Playing;
    sight.Cleared = phase == game::GamePhase::StageClear;
    sight.World = progress.WorldId();
    sight.Stage = progress.StageNo();
    sight.CleanRate = data->FloorCleanProgress().CleanRate().Value();
    sight.Money = data->MoneyData().Money()->Value();
    // A partly filled tank sets neither flag, which lets Steer carry on with cleaning or trading
    // as before.
    sight.TankFull = !data->DirtTankData().HasRoom();
    sight.TankEmpty = !data->DirtTankData().HasLoad();
    sight.Player = player->GetTransform().Position();
    const auto* body = player->GetGameObject().GetComponent<engine::CharacterController>();
    // The planner's own half width is the least used, also when the player has no
    // CharacterController.
    sight.PlayerHalfWidth =
        std::max(WalkPlanner::kHalfWidth, body != nullptr ? body->Radius() + body->SkinWidth() : 0.0f);

    // The order must match TalentLevels, since the progress line prints it by index.
    const std::array<game::ITalent*, 4> talents{data->BodySizeTalent(), data->WalkSpeedTalent(),
                                                data->CleanCapacityTalent(), data->BuddyTalent()};
    for (std::size_t i = 0; i < talents.size(); ++i)
        sight.TalentLevels[i] = talents[i] != nullptr ? talents[i]->GetLevel() : 0;

    // What the power-up panel sells: the three talents it has buttons for; the money as the HUD
    // rounds it.
    sight.CanAffordLevelUp = false;
    for (game::TalentKind kind :
         {game::TalentKind::BodySize, game::TalentKind::WalkSpeed, game::TalentKind::Buddy}) {
        const float cost = player->GetCostForTalentLevelUp(kind);
        // With 99.2 money and a cost of 100, the rounded 100 is enough. A cost of 0 or less never
        // counts.
        if (cost > 0 && std::ceil(sight.Money) >= cost) sight.CanAffordLevelUp = true;
    }

    return true;
}

void LookAtAreas(AreaSight& areas) {
    // The caller passes the same lists each time, so old positions must go first.
    areas.OpenTradeAreas.clear();
    areas.PowerUpAreas.clear();
    for (const game::TradeArea* area : engine::Object::FindObjectsByType<game::TradeArea>())
        if (!area->IsLocked()) areas.OpenTradeAreas.push_back(area->GetTransform().Position());
    for (const game::PowerupArea* area : engine::Object::FindObjectsByType<game::PowerupArea>())
        if (!area->IsLocked()) areas.PowerUpAreas.push_back(area->GetTransform().Position());
}

} // namespace app
