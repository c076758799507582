#include "app/AutoPlayer.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/common/MathUtil.h"
#include "game/player/BuddySlimeController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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

engine::Vector2 StickForGroundDirection(engine::Vector3 direction) {
    engine::Vector3 forward = engine::Vector3::Forward();
    engine::Vector3 right = engine::Vector3::Right();
    if (const engine::Camera* camera = engine::Camera::Main()) {
        engine::Vector3 f = camera->GetTransform().Forward();
        f.y = 0.0f;
        if (f.Magnitude() > 1e-5f) forward = f.Normalized();
        right = engine::Vector3(forward.z, 0.0f, -forward.x);
    }
    return {engine::Vector3::Dot(direction, right), engine::Vector3::Dot(direction, forward)};
}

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
    // The buddies on screen, counted only when a line is written.
    const std::size_t buddies = engine::Object::FindObjectsByType<game::BuddySlimeController>().size();
    return engine::Format("autoplay: stage {0}-{1}, clean {2}%, money {3}, talents {4}, buddies {5}",
                          sight.World, sight.Stage, std::round(sight.CleanRate * 1000) / 10,
                          static_cast<int64_t>(std::floor(sight.Money)), talents, buddies);
}

void AutoPlayer::Update() {
    const float dt = engine::Time::DeltaTime();
    const float realDt = engine::Time::UnscaledDeltaTime();
    _gameTime += dt;
    TapPopups(realDt);

    StageSight sight;
    if (!LookAtStage(sight, _handles)) {
        _wasInStage = false;
        Stick({});
        return;
    }
    if (sight.Cleared && !_wasCleared) {
        ++_cleared;
        // The stage as it was played: the clear may already have moved the progress on.
        engine::Debug::Log(engine::Format("autoplay: stage {0}-{1} cleared in {2} s", _lastSight.World,
                                          _lastSight.Stage, std::round(_stageTime * 10) / 10));
        _stageTime = 0;
        if (_settings.Stages > 0 && _cleared >= _settings.Stages) {
            engine::Application::Quit(0);
        }
    }
    _wasCleared = sight.Cleared;
    if (!sight.InStage) {
        _wasInStage = false;
        Stick({});
        return;
    }
    if (!_wasInStage || sight.World != _lastSight.World || sight.Stage != _lastSight.Stage) EnterStage(sight);
    _lastSight = sight;
    _wasInStage = true;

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
    _sinceAreaLook += dt;
    if (_sinceAreaLook >= kAreaLookSeconds) {
        _sinceAreaLook = 0;
        LookAtAreas(_areas);
    }
    Steer(sight, dt);
}

std::string AutoPlayer::StateLine() const {
    return ProgressLine(_lastSight);
}

void AutoPlayer::EnterStage(const StageSight& sight) {
    // What the stage starts from: a resumed stage shows the floor and money it was left with.
    engine::Debug::Log(ProgressLine(sight) + " (in play)");
    _dirt.TakeStage();
    _walk.TakeStage();
    _sinceWayLook = kWayLookSeconds;
    LookAtAreas(_areas);
    _sinceAreaLook = 0;
    _hasDirtTarget = false;
    _sinceDirtLook = 0;
    _dirtTargetAge = 0;
    _trading = false;
}

bool AutoPlayer::DirtTarget(const StageSight& sight, float dt, engine::Vector3& target) {
    _sinceDirtLook += dt;
    _dirtTargetAge += dt;
    if (_hasDirtTarget && _dirtTargetAge > kGiveUpSeconds) {
        _dirt.GiveUp(_dirtTarget);
        _hasDirtTarget = false;
    }
    if (!_hasDirtTarget || _sinceDirtLook >= kDirtLookSeconds || !_dirt.LastStillDirty()) {
        _sinceDirtLook = 0;
        engine::Vector3 found;
        const bool has = _dirt.FindNearest(sight.Player, found);
        // The same spot keeps its age, so one that cannot be reached is given up in time.
        if (!has || !_hasDirtTarget || game::MathUtil::DistanceXZ(found, _dirtTarget) > 1e-3f)
            _dirtTargetAge = 0;
        _hasDirtTarget = has;
        _dirtTarget = found;
    }
    target = _dirtTarget;
    return _hasDirtTarget;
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

    // The nearest of the areas; false when there is none.
    auto nearest = [&](const std::vector<engine::Vector3>& points, engine::Vector3& out) {
        out = game::MathUtil::FindNearestPoint(sight.Player, points);
        return !points.empty();
    };

    engine::Vector3 target;
    bool has = false;
    bool holdStill = false;
    if (sight.TankFull) _trading = true;
    if (sight.TankEmpty) _trading = false;
    if (_trading) {
        has = nearest(_areas.OpenTradeAreas, target);
        // On the area: stay until the tank is washed out.
        holdStill = has && game::MathUtil::DistanceXZ(target, sight.Player) < kReach;
    } else if (sight.CanAffordLevelUp && _powerUpCooldown <= 0 && nearest(_areas.PowerUpAreas, target)) {
        has = true;
        if (game::MathUtil::DistanceXZ(target, sight.Player) < kReach) {
            // Standing in the area opens its panel; the taps buy; once no tap came for a while (the
            // panel offers nothing more) back to the dirt.
            holdStill = true;
            _inPowerUpFor += dt;
            if (_inPowerUpFor > kPowerUpIdle && _sinceTap > kPowerUpIdle) _powerUpCooldown = kPowerUpCooldown;
        }
    } else {
        has = DirtTarget(sight, dt, target);
    }
    if (!holdStill) _inPowerUpFor = 0;
    if (!has || holdStill) {
        Stick({});
        _stillFor = 0;
        _lastPosition = sight.Player;
        return;
    }

    // Around the walls when the goal is not in plain sight; the way is looked at now and then.
    _sinceWayLook += dt;
    if (_sinceWayLook >= kWayLookSeconds || game::MathUtil::DistanceXZ(target, _wayGoal) > kWayGoalMoved) {
        _sinceWayLook = 0;
        _wayGoal = target;
        _wayStop = _walk.NextStop(sight.Player, target, sight.PlayerHalfWidth);
    }
    engine::Vector3 direction = _wayStop - sight.Player;
    direction.y = 0;
    if (direction.Magnitude() < 1e-4f) {
        Stick({});
        return;
    }
    Stick(StickForGroundDirection(direction.Normalized()));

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

void AutoPlayer::TapPopups(float realDt) {
    _sinceTap += realDt;
    _sinceButtonLook += realDt;
    // A person's eye is not that fast either: a popup is looked for now and then.
    if (_sinceButtonLook < kButtonLookSeconds) return;
    const float looked = _sinceButtonLook;
    _sinceButtonLook = 0;
    const std::vector<engine::Button*> buttons = TappableButtons();
    if (buttons.empty()) {
        _popupSeen = 0;
        return;
    }
    _popupSeen += looked;
    if (_popupSeen < kPopupSettle || _sinceTap < kTapGap) return;
    // What money buys comes first, as a person would have it; among the rest (ad offers, closing)
    // the seed chooses.
    std::vector<engine::Button*> paid;
    for (engine::Button* button : buttons)
        if (BuysWithMoney(*button)) paid.push_back(button);
    const std::vector<engine::Button*>& from = paid.empty() ? buttons : paid;
    engine::Button* chosen = from[_random.NextBelow(static_cast<uint32_t>(from.size()))];
    engine::Vector2 at;
    ButtonCentreOnScreen(*chosen, at);
    engine::Input::Inject(engine::PointerEvent{0, engine::PointerPhase::Down, at});
    engine::Input::Inject(engine::PointerEvent{0, engine::PointerPhase::Up, at});
    engine::Debug::Log("autoplay: tap " + chosen->GetGameObject().Name());
    _sinceTap = 0;
    _popupSeen = 0;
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
