#pragma once
// A headless engine for the stage interface's tests: the save store on a file in a temporary
// folder, the shipped master tables loaded, the shared services cleared, and a sound manager
// with silent clips for the selection sounds, so the tests can tell which sounds played.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/save/TownSaveData.h"
#include "game/save/UserData.h"
#include "game/save/UserDataNeighbours.h"
#include "game/services/SoundManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {
class MasterManager;
}

namespace ui_test {

// The descendant at a path of child names joined by '/'; none when a step is missing.
engine::Transform* FindPath(engine::Transform& from, std::string_view path);

// A town save section that only counts visits.
class FakeTown final : public game::ITownSaveData {
public:
    explicit FakeTown(int32_t visits) : _visits(visits) {}
    void Load() override {}
    void Save() override {}
    void Dispose() override {}
    std::optional<float> StatusValueRate(game::STownStatusKind) const override { return 0.0f; }
    void AddStageCleared() override {}
    void OnVisit(int32_t) override { ++_visits; }
    int32_t VisitedCount() const override { return _visits; }

private:
    int32_t _visits;
};

class UiFixture : public testing_support::EngineFixture {
protected:
    UiFixture();
    ~UiFixture() override;

    // A loaded user data; with a town of that many visits when townVisits is 0 or more.
    std::unique_ptr<game::UserData> MakeUserData(int32_t townVisits = -1);
    // The store as the next run finds it.
    void Restart() const;
    // A sound manager published for the game, with the selection sounds loaded.
    void UseSoundManager();
    // Names of the sounds playing now, in player order.
    std::vector<std::string> Playing() const;

    testing_support::TempDir dir{"ui"};
    std::shared_ptr<game::MasterManager> masters;
    game::SoundManager* sound = nullptr;
};

} // namespace ui_test
