/*
 * Steers a slime by writing a direction into the left-stick control, and logs the clean rate.
 * Create measures a box around the floors and BuildPath lays rows across it once; Update then
 * heads for the current path point and turns round at either end. The value last written is
 * compared with the control on the next Update, which is how other input is noticed. From then on
 * steering and tank emptying stop, while the reports go on.
 */
#include "game/flow/StandInPilot.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/base/HiddenText.h"
#include "game/base/GameClock.h"
#include "game/player/FloorCleaner.h"
#include "game/save/DirtTankData.h"
#include "game/save/UserData.h"
#include "game/stage/DirtyFloorArea.h"
#include "game/stage/DirtyFloorManager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr auto kName = Hide("StandInPilot");
constexpr auto kRateLine = Hide("stand-in cleaner: clean rate {0}%");
// BuildPath divides by the row step, so a tiny cleaning radius must not bring it near zero. This
// bound takes over below a radius of 0.1875, where 2 * 0.1875 * 0.8 = 0.3.
constexpr float kMinRowStep = 0.3f;
} // namespace

StandInPilot& StandInPilot::Create(engine::Transform* parent, engine::Transform& slime, FloorCleaner& cleaner,
                                   UserData& userData, const DirtyFloorManager& floors) {
    engine::GameObject* object = engine::GameObject::Create(kName.Reveal(), parent);
    auto* self = object->AddComponent<StandInPilot>();
    self->_userData = &userData;
    self->_slime = &slime;
    self->_cleaner = &cleaner;
    bool any = false;
    for (const engine::Ref<DirtyFloorArea>& ref : floors.Areas()) {
        const DirtyFloorArea* area = ref.Get();
        if (area == nullptr || area->FloorCount() == 0) continue;
        const engine::Vector3 lo = area->MinFloorPosition(), hi = area->MaxFloorPosition();
        // The first area with floors sets the box and later ones widen it, so the starting
        // contents of _min and _max never count.
        self->_min = any ? engine::Vector3::Min(self->_min, lo) : lo;
        self->_max = any ? engine::Vector3::Max(self->_max, hi) : hi;
        any = true;
    }
    // Without floors the box shrinks to the slime's place; the path is then one row whose two
    // points coincide, not an empty one.
    if (!any) self->_min = self->_max = slime.Position();
    self->BuildPath(std::max(kMinRowStep, 2.0f * cleaner.CleanAreaRadius() * kRowOverlap));
    return *self;
}

void StandInPilot::BuildPath(float rowStep) {
    _path.clear();
    // The + 1 is the row on the near edge. A radius of 0.5 gives a step of 0.8, and a depth of 2.0
    // then gives floor(2.5) + 1 = 3 rows, at 0, 0.8 and 1.6.
    const int rows = static_cast<int>(std::floor((_max.z - _min.z) / rowStep)) + 1;
    for (int r = 0; r < rows; ++r) {
        const float z = _min.z + static_cast<float>(r) * rowStep;
        const bool leftToRight = r % 2 == 0;
        _path.emplace_back(leftToRight ? _min.x : _max.x, 0.0f, z);
        _path.emplace_back(leftToRight ? _max.x : _min.x, 0.0f, z);
    }
}

std::string StandInPilot::CleanRateLine() const {
    const float rate = _userData != nullptr ? _userData->FloorCleanProgress().CleanRate().Value() : 0.0f;
    // One decimal of a percent: 0.1254 becomes 125.4, rounds to 125 and prints as 12.5.
    const float tenths = std::round(rate * 1000.0f) / 10.0f;
    return engine::Format(kRateLine.Reveal(), tenths);
}

engine::Vector2 StickForGroundDirection(engine::Vector3 direction) {
    // The slime reads the stick along the camera's ground axes.
    engine::Vector3 forward = engine::Vector3::Forward();
    engine::Vector3 right = engine::Vector3::Right();
    if (const engine::Camera* camera = engine::Camera::Main()) {
        engine::Vector3 f = camera->GetTransform().Forward();
        f.y = 0.0f;
        // A camera looking straight down leaves almost nothing after flattening, so the world's
        // forward stays in use.
        if (f.Magnitude() > 1e-5f) forward = f.Normalized();
        // Forward turned a quarter on the ground. For a camera facing +x, right is (0, 0, -1), and
        // the direction +x becomes the stick (0, 1).
        right = engine::Vector3(forward.z, 0.0f, -forward.x);
    }
    return {engine::Vector3::Dot(direction, right), engine::Vector3::Dot(direction, forward)};
}

void StandInPilot::Update() {
    // Must come before this frame's write, which would replace the value a person put there.
    if (!_steered) {
        const engine::Vector2 stick = engine::InputSystem::ControlValue(engine::InputSystem::LeftStickPath);
        const engine::Vector2 keys = engine::InputSystem::ControlValue(engine::InputSystem::KeyboardMovePath);
        // A person has the stick or the keys.
        if (!keys.IsNearlyZero() || !(stick - _written).IsNearlyZero()) _steered = true;
    }
    // While it steers, a full tank is emptied at once (it does not walk to the trade areas), so
    // cleaning goes on; a person, or the self-play driver, trades as a player does.
    if (FloorCleaner* cleaner = _cleaner.Get();
        !_steered && cleaner != nullptr && _userData != nullptr && !_userData->DirtTankData().HasRoom())
        cleaner->TradeAll();

    const engine::Transform* slime = _slime.Get();
    if (!_steered && slime != nullptr && !_path.empty()) {
        engine::Vector3 p = slime->Position();
        p.y = 0.0f;
        // The guard ends the search after one path length, even when all points lie within reach.
        for (std::size_t guard = 0; guard < _path.size(); ++guard) {
            if ((_path[_next] - p).Magnitude() > kReachRadius) break;
            // Back and forth along the path.
            if (_path.size() == 1) break;
            // Flipping before the step keeps _next in range: with 4 points, going up from point 3
            // leads to point 2.
            if ((_direction > 0 && _next + 1 >= _path.size()) || (_direction < 0 && _next == 0))
                _direction = -_direction;
            _next = static_cast<std::size_t>(static_cast<int>(_next) + _direction);
        }
        _written = StickForGroundDirection((_path[_next] - p).Normalized());
        engine::InputSystem::SetControlValue(engine::InputSystem::LeftStickPath, _written);
    }

    _sinceReport += GameClock::GetDeltaTime();
    if (_sinceReport >= kReportSeconds) {
        _sinceReport = 0.0f;
        engine::Debug::Log(CleanRateLine(), this);
    }
}

// After a takeover the stick holds somebody else's value, so it is left alone.
void StandInPilot::OnDestroy() {
    // Let go of the stick, or the slime walks on in the last direction.
    if (!_steered)
        engine::InputSystem::SetControlValue(engine::InputSystem::LeftStickPath, engine::Vector2());
    engine::Debug::Log(CleanRateLine(), this);
}

} // namespace game
