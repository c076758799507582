#pragma once
// Builds the stage screen's interface in code, as the world scene's canvas: the HUD panel
// (money, dirt gauge and stage-clear button, tutorial finger, interstitial countdown,
// progress board, menu buttons), the boost gauge and the enemy's name, the notice that no
// rewarded ad is ready, the settings panel, and, behind them all, the floating stick.
// Laid out for the 1080 x 1920 reference canvas and scaled to the window, inside the
// screen's safe area.
//
// BuildStageInterface (StageInterface.h) builds this canvas with the stage's panels and
// popups, and the interface manager wires all of it. SetupStageHud is the smaller wiring of a
// HUD used without the manager: the HUD and the settings panel set up from the user data, the
// settings button opening the panel and the followers fed from the user data. Never both on
// one canvas: each would bind the buttons.

#include <cstdint>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class BoostGauge;
class EnemyName;
class PanelConfig;
class PanelMain;
class RewardNotReadyView;
class UserData;
class VirtualJoystick;

struct StageHud {
    engine::GameObject* canvas = nullptr;
    PanelMain* panelMain = nullptr;
    PanelConfig* panelConfig = nullptr;
    BoostGauge* boostGauge = nullptr;
    EnemyName* enemyName = nullptr;
    RewardNotReadyView* rewardNotReady = nullptr;
    // None when built without one.
    VirtualJoystick* joystick = nullptr;
};

struct StageHudOptions {
    // The floating stick as the canvas's back layer: a press anywhere no button takes.
    bool withJoystick = true;
    int32_t sortingOrder = 0;
};

// Registers the templates the HUD loads by address (the progress board's square); done by
// BuildStageHud too, and harmless to repeat.
void RegisterStageHudTemplates();

// The canvas under parent (the active scene's root when none).
StageHud BuildStageHud(engine::Transform* parent = nullptr, StageHudOptions options = {});

// The floating stick alone, filling parent: a touch area, a ring and a knob of range 130.
VirtualJoystick* BuildVirtualJoystick(engine::Transform& parent);

// Without the interface manager: the HUD and settings set up from the user data, the settings
// button opening the panel, the followers fed and the no-ad notice shown when the ad state
// reports no ad ready.
void SetupStageHud(StageHud& hud, UserData& userData);

} // namespace game
