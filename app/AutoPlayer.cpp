#include "app/AutoPlayer.h"

#include "engine/core/Application.h"
#include "engine/core/Backend.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/flow/MathUtil.h"
#include "game/flow/StandInPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace app {

namespace {

// A popup animates in: it is tapped once it has stood this long (real time).
constexpr float kPopupSettle = 0.35f;
// Least real time between two taps.
constexpr float kTapGap = 0.4f;
// The slime counts as stuck after this long (game time) moving less than kStillDistance.
constexpr float kStuckSeconds = 1.0f;
constexpr float kStillDistance = 0.05f;
constexpr float kEscapeSeconds = 0.6f;
// After a visit to a power-up area the player goes back to cleaning for this long.
constexpr float kPowerUpCooldown = 20.0f;
// Real seconds without a tap in a power-up area after which it leaves.
constexpr float kPowerUpIdle = 3.0f;

} // namespace

void AutoPlayer::Configure(const AutoPlaySettings& settings) {
    _settings = settings;
    _random = engine::RandomGenerator(settings.Seed);
}

std::string AutoPlayer::Summary(int64_t frames) const {
    return engine::Format("autoplay: {0} stages cleared, {1} s game time, {2} frames, {3} errors", _cleared,
                          std::round(_gameTime * 10) / 10, frames, engine::Debug::ErrorCount());
}

std::string AutoPlayer::ProgressLine(const StageSight& sight) const {
    std::string talents;
    for (std::size_t i = 0; i < sight.TalentLevels.size(); ++i)
        talents += (i == 0 ? "" : "/") + std::to_string(sight.TalentLevels[i]);
    return engine::Format("autoplay: stage {0}-{1}, clean {2}%, money {3}, talents {4}", sight.World,
                          sight.Stage, std::round(sight.CleanRate * 1000) / 10,
                          static_cast<int64_t>(std::floor(sight.Money)), talents);
}

void AutoPlayer::Update() {
    const float dt = engine::Time::DeltaTime();
    const float realDt = engine::Time::UnscaledDeltaTime();
    _gameTime += dt;
    TapPopups(realDt);

    StageSight sight;
    if (!LookAtStage(sight)) {
        Stick({});
        return;
    }
    if (sight.Cleared && !_wasCleared) {
        ++_cleared;
        engine::Debug::Log(engine::Format("autoplay: stage {0}-{1} cleared in {2} s", sight.World,
                                          sight.Stage, std::round(_stageTime * 10) / 10));
        _stageTime = 0;
        if (_settings.Stages > 0 && _cleared >= _settings.Stages) {
            engine::Application::Quit(0);
        }
    }
    _wasCleared = sight.Cleared;
    if (!sight.InStage) {
        Stick({});
        return;
    }

    _stageTime += dt;
    if (!_failed && _stageTime > _settings.StageTimeLimit) {
        _failed = true;
        engine::Debug::LogError(
            engine::Format("autoplay: stage {0}-{1} not cleared within {2} s of game time", sight.World,
                           sight.Stage, _settings.StageTimeLimit));
        engine::Application::Quit(1);
        return;
    }
    _sinceProgress += dt;
    if (_sinceProgress >= kProgressSeconds) {
        _sinceProgress = 0;
        engine::Debug::Log(ProgressLine(sight));
    }
    Steer(sight, dt);
}

void AutoPlayer::OnDestroy() {
    Stick({});
}

void AutoPlayer::Steer(const StageSight& sight, float dt) {
    _powerUpCooldown = std::max(0.0f, _powerUpCooldown - dt);

    // Out of a corner first.
    if (_escapeFor > 0) {
        _escapeFor -= dt;
        Stick(_escape);
        return;
    }

    auto nearest = [&](const std::vector<engine::Vector3>& points, engine::Vector3& out) {
        float best = std::numeric_limits<float>::max();
        for (const engine::Vector3& p : points) {
            const float d = game::MathUtil::DistanceXZ(p, sight.Player);
            if (d < best) {
                best = d;
                out = p;
            }
        }
        return best < std::numeric_limits<float>::max();
    };

    engine::Vector3 target;
    bool has = false;
    bool holdStill = false;
    if (sight.TankFull) {
        has = nearest(sight.OpenTradeAreas, target);
        // On the area: stay until the tank is washed out.
        holdStill = has && game::MathUtil::DistanceXZ(target, sight.Player) < kReach;
    } else if (sight.CanAffordLevelUp && _powerUpCooldown <= 0 && nearest(sight.PowerUpAreas, target)) {
        has = true;
        if (game::MathUtil::DistanceXZ(target, sight.Player) < kReach) {
            // Standing in the area opens its panel; the taps buy; once no tap came for a while (the
            // panel offers nothing more) back to the dirt.
            holdStill = true;
            if (_sinceTap > kPowerUpIdle) _powerUpCooldown = kPowerUpCooldown;
        }
    } else if (sight.HasDirt) {
        has = true;
        target = sight.NearestDirt;
    }
    if (!has || holdStill) {
        Stick({});
        _stillFor = 0;
        _lastPosition = sight.Player;
        return;
    }

    engine::Vector3 direction = target - sight.Player;
    direction.y = 0;
    if (direction.Magnitude() < 1e-4f) {
        Stick({});
        return;
    }
    Stick(game::StickForGroundDirection(direction.Normalized()));

    if (game::MathUtil::DistanceXZ(sight.Player, _lastPosition) < kStillDistance) {
        _stillFor += dt;
        if (_stillFor >= kStuckSeconds) {
            const float angle = _random.Range(0.0f, 6.2831853f);
            _escape = {std::cos(angle), std::sin(angle)};
            _escapeFor = kEscapeSeconds;
            _stillFor = 0;
        }
    } else {
        _stillFor = 0;
        _lastPosition = sight.Player;
    }
}

bool AutoPlayer::TapPopups(float realDt) {
    _sinceTap += realDt;
    const std::vector<engine::Button*> buttons = TappableButtons();
    if (buttons.empty()) {
        _popupSeen = 0;
        return false;
    }
    _popupSeen += realDt;
    if (_popupSeen < kPopupSettle || _sinceTap < kTapGap) return false;
    engine::Button* chosen = buttons[_random.NextBelow(static_cast<uint32_t>(buttons.size()))];
    engine::Vector2 at;
    ButtonCentreOnScreen(*chosen, at);
    engine::Input::Inject(engine::PointerEvent{0, engine::PointerPhase::Down, at});
    engine::Input::Inject(engine::PointerEvent{0, engine::PointerPhase::Up, at});
    engine::Debug::Log("autoplay: tap " + chosen->GetGameObject().Name());
    _sinceTap = 0;
    _popupSeen = 0;
    return true;
}

void AutoPlayer::Stick(engine::Vector2 value) {
    engine::InputSystem::SetControlValue(engine::InputSystem::LeftStickPath, value);
}

int EndAutoPlay(const AutoPlayer& player, int stagesWanted, int64_t frames,
                std::chrono::steady_clock::time_point wallStart) {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    int code = 0;
    if (stagesWanted > 0 && player.StagesCleared() < stagesWanted) {
        engine::Debug::LogError(
            engine::Format("autoplay: {0} of {1} stages cleared", player.StagesCleared(), stagesWanted));
        code = 1;
    }
    std::printf("%s\n", player.Summary(frames).c_str());
    std::printf("autoplay: %.2f s wall, %.0f frames per wall second\n", wall,
                wall > 0 ? static_cast<double>(frames) / wall : 0.0);
    return code;
}

AutoPlayer& CreateAutoPlayer(const AutoPlaySettings& settings) {
    auto* go = engine::GameObject::Create("AutoPlayer");
    engine::Object::DontDestroyOnLoad(go);
    auto* player = go->AddComponent<AutoPlayer>();
    player->Configure(settings);
    return *player;
}

} // namespace app
