#pragma once
// The parts of the user data that later layers build (the talents, the collection model, the
// town's save section, the enemy model, the treasure-box roller) and the town-visit work of
// the play-mode change. Each layer registers its factory here at start-up; a part without a
// factory is left out of the user data, and so are the steps that need it.

#include "game/save/CollectionProgressModel.h"
#include "game/save/TalentSection.h"
#include "game/save/TownSaveData.h"
#include "game/save/UserDataSection.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace game {

class UserData;

struct UserDataNeighbours {
    std::function<std::unique_ptr<ITalent>(TalentKind)> MakeTalent;
    std::function<std::unique_ptr<ICollectionProgress>()> MakeCollectionProgress;
    std::function<std::unique_ptr<ITownSaveData>()> MakeTownData;
    std::function<std::unique_ptr<IUserDataSection>()> MakeEnemyModel;
    std::function<std::unique_ptr<IUserDataDisposable>()> MakeTreasureBoxRewardRoller;
    // The doubled building money of a town visit (the building-money breakdown of the user data).
    std::function<int32_t(UserData&)> TownVisitBuildingMoney;
    // The analytics events of entering and leaving the town.
    std::function<void(UserData&)> LogTownIn;
    std::function<void(UserData&)> LogTownOut;

    // What a UserData built without arguments uses.
    static const UserDataNeighbours& Registered();
    static void Register(UserDataNeighbours neighbours);
    static void ResetForTests();
};

} // namespace game
