#pragma once
// With --autoplay: plays the game as a person would, through a person's input only. It holds
// the stick toward the nearest dirt, to the nearest open trade area when the tank is full and to
// a power-up area when the money pays for a level-up; it taps what a popup offers (an ad or no
// ad by a seeded choice) and goes on to the next stage. What it looks at is what the screen
// shows; what it does is the stick's value and taps on buttons that are on screen. It prints a
// progress line every ten seconds of game time and quits once its stages are cleared, or with
// an error when a stage takes longer than the time limit.

#include "engine/core/Component.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
}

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
    bool CanAffordLevelUp = false;
    std::vector<int32_t> TalentLevels;
    engine::Vector3 Player;
    bool HasDirt = false;
    engine::Vector3 NearestDirt;
    std::vector<engine::Vector3> OpenTradeAreas;
    std::vector<engine::Vector3> PowerUpAreas;
};

// Fills sight from the scene; false when no stage is on screen.
bool LookAtStage(StageSight& sight);
// The buttons a person could tap now that belong to a popup or panel (not the HUD's menu
// buttons, not the stick); the HUD's stage-clear button once it shows.
std::vector<engine::Button*> TappableButtons();
// The centre of the button's rect in screen pixels; false when it lies off the screen.
bool ButtonCentreOnScreen(const engine::Button& button, engine::Vector2& at);

class AutoPlayer final : public engine::Behaviour {
public:
    static constexpr float kProgressSeconds = 10.0f;
    static constexpr float kReach = 0.4f;

    void Configure(const AutoPlaySettings& settings);
    int StagesCleared() const { return _cleared; }
    // "autoplay: 3 stages cleared, 512.3 s game time, 30740 frames, 0 errors": the same for the
    // same seed (the wall time is printed apart).
    std::string Summary(int64_t frames) const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Steer(const StageSight& sight, float dt);
    bool TapPopups(float realDt);
    void Stick(engine::Vector2 value);
    std::string ProgressLine(const StageSight& sight) const;

    AutoPlaySettings _settings;
    engine::RandomGenerator _random{1};
    int _cleared = 0;
    bool _wasCleared = false;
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
    bool _failed = false;
};

// Puts the player in the system scene, which outlives the play scenes.
AutoPlayer& CreateAutoPlayer(const AutoPlaySettings& settings);

// At the end of a run: prints the summary and the wall time; 1 (with an error logged) when
// fewer stages than asked for were cleared, else 0.
int EndAutoPlay(const AutoPlayer& player, int stagesWanted, int64_t frames,
                std::chrono::steady_clock::time_point wallStart);

} // namespace app
