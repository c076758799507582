#include "tests/fuzz/GameContent.h"

#include "engine/async/Task.h"
#include "engine/backend/null/HeadlessApp.h"
#include "game/data/MasterManager.h"
#include "game/data/MasterManagerAccess.h"
#include "game/player/PlayerRegistration.h"
#include "game/stage/StageAreaRegistration.h"
#include "game/stage/StageCharacters.h"
#include "tests/fuzz/FuzzSupport.h"

#include <memory>

namespace fuzz {

void StartGameContent() {
    // Kept for the whole process, as the game keeps its engine; never freed, so no exit-time
    // teardown order matters.
    static engine::HeadlessApp* app = nullptr;
    if (app != nullptr) return;
    app = new engine::HeadlessApp();
    auto masters = std::make_shared<game::MasterManager>();
    engine::Task<> loading = masters->LoadAsync({});
    app->RunUntil([&loading] { return loading.IsCompleted(); }, 60);
    Require(loading.Status() == engine::TaskStatus::Succeeded, "the shipped master tables do not load");
    game::MasterManagerAccess::Set(std::move(masters));
    game::RegisterPlayer();
    game::RegisterStageCharacters();
    game::RegisterStageAreas();
}

} // namespace fuzz
