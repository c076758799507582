#pragma once
// With --autoplay: plays the game as a person would, through a person's input only. It holds
// the stick toward the nearest dirt, to the nearest open trade area when the tank is full and to
// a power-up area when the money pays for a level-up; it taps what a popup offers (an ad or no
// ad by a seeded choice) and goes on to the next stage. What it looks at is what the screen
// shows; what it does is the stick's value and taps on buttons that are on screen. It prints a
// progress line every ten seconds of game time and quits once its stages are cleared, or with
// an error when a stage takes longer than the time limit.

#include "app/DirtSpotter.h"
#include "app/WalkPlanner.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
}
namespace game {
class GameManager;
class PlayerController;
} // namespace game

namespace app {

struct AutoPlaySettings {
    uint64_t Seed = 1;
    int Stages = 1;              // quit after this many clears (0: never)
    double StageTimeLimit = 900; // game seconds a stage may take
};

// What the player sees of the stage this frame.
struct StageSight {
    bool InStage = false; // a stage is in play (its phase is Playing)
    bool Cleared = false; // the stage has reached its clear
    int32_t World = 0;
    int32_t Stage = 0;
    float CleanRate = 0; // 0..1
    double Money = 0;
    bool TankFull = false;
    bool TankEmpty = false;
    bool CanAffordLevelUp = false;
    std::array<int32_t, 4> TalentLevels{}; // body size, walk speed, clean capacity, buddy
    engine::Vector3 Player;
    float PlayerHalfWidth = 0; // how far the slime's body reaches to each side, as it looks
};

// The areas of the stage a person sees: the trade areas not locked, the power-up areas.
struct AreaSight {
    std::vector<engine::Vector3> OpenTradeAreas;
    std::vector<engine::Vector3> PowerUpAreas;
};

// The objects the sight reads, found once per scene.
struct SightHandles {
    engine::Ref<game::GameManager> Manager;
    engine::Ref<game::PlayerController> Player;
};

// Fills sight from the scene; false when no stage is on screen.
bool LookAtStage(StageSight& sight, SightHandles& handles);
void LookAtAreas(AreaSight& areas);
// The buttons a person could tap now that belong to a popup or panel (not the HUD's menu
// buttons, not the stick); the HUD's stage-clear button once it shows.
std::vector<engine::Button*> TappableButtons();
// A level-up button that shows its money caption (not the ad icon it shows when the money is short).
bool BuysWithMoney(const engine::Button& button);
// The centre of the button's rect in screen pixels; false when it lies off the screen.
bool ButtonCentreOnScreen(const engine::Button& button, engine::Vector2& at);
// The stick value that walks the slime along direction (ground plane, normalised): the slime reads
// the stick along the main camera's ground axes.
engine::Vector2 StickForGroundDirection(engine::Vector3 direction);

class AutoPlayer final : public engine::Behaviour {
public:
    static constexpr float kProgressSeconds = 10.0f;
    static constexpr float kReach = 0.4f;
    // Game seconds between two looks at the floors and at the areas.
    static constexpr float kDirtLookSeconds = 0.5f;
    static constexpr float kAreaLookSeconds = 1.0f;
    // A dirty spot not cleaned after this long (game time) is given up: no slime fits there.
    static constexpr float kGiveUpSeconds = 6.0f;
    // Game seconds between two looks at the way to the goal; a goal that moved this far is
    // looked at at once.
    static constexpr float kWayLookSeconds = 0.25f;
    static constexpr float kWayGoalMoved = 0.5f;
    // Real seconds between two looks for buttons to tap.
    static constexpr float kButtonLookSeconds = 0.1f;

    void Configure(const AutoPlaySettings& settings);
    int StagesCleared() const { return _cleared; }
    // A stage was in play at its last look.
    bool InPlay() const { return _wasInStage; }
    // "autoplay: 3 stages cleared, 512.3 s game time, 30740 frames, 0 errors": the same for the
    // same seed (the wall time is printed apart).
    std::string Summary(int64_t frames) const;
    // "autoplay: stage 1-1, clean 42.5%, money 1230, talents 3/4/3/2, buddies 2": the stage as
    // last seen.
    std::string StateLine() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Steer(const StageSight& sight, float dt);
    // The dirty spot to head for, looked for again when it is clean or now and then.
    bool DirtTarget(const StageSight& sight, float dt, engine::Vector3& target);
    // A new stage is in play: the floors and areas are looked at afresh.
    void EnterStage(const StageSight& sight);
    void TapPopups(float realDt);
    void Stick(engine::Vector2 value);
    std::string ProgressLine(const StageSight& sight) const;
    StageSight _lastSight;

    AutoPlaySettings _settings;
    engine::RandomGenerator _random{1};
    int _cleared = 0;
    bool _wasCleared = false;
    bool _wasInStage = false;
    SightHandles _handles;
    DirtSpotter _dirt;
    WalkPlanner _walk;
    engine::Vector3 _wayGoal;
    engine::Vector3 _wayStop;
    float _sinceWayLook = 0;
    AreaSight _areas;
    float _sinceAreaLook = 0;
    // Set when the tank fills, until it is empty again: a person trades the whole tank.
    bool _trading = false;
    bool _hasDirtTarget = false;
    engine::Vector3 _dirtTarget;
    float _sinceDirtLook = 0;
    float _dirtTargetAge = 0;
    float _sinceButtonLook = 0;
    double _gameTime = 0;
    double _stageTime = 0;
    float _sinceProgress = 0;
    float _sinceTap = 0;
    float _popupSeen = 0;
    // Stuck: the slime has not moved for a while although steered.
    engine::Vector3 _lastPosition;
    float _stillFor = 0;
    float _escapeFor = 0;
    engine::Vector2 _escape;
    float _powerUpCooldown = 0;
    // How long it has stood in a power-up area (its panel takes a moment to open).
    float _inPowerUpFor = 0;
    bool _failed = false;
};

// Puts the player in the system scene, which outlives the play scenes.
AutoPlayer& CreateAutoPlayer(const AutoPlaySettings& settings);

// At the end of a run: prints the summary and the wall time; 1 (with an error logged) when
// fewer stages than asked for were cleared, else 0.
int EndAutoPlay(const AutoPlayer& player, int stagesWanted, int64_t frames,
                std::chrono::steady_clock::time_point wallStart);

} // namespace app
