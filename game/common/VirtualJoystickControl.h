#pragma once
// What the application manager asks of the on-screen stick: whether it takes touches and
// whether its graphics are drawn. The stick is part of the manager's own template, so it
// lives as long as the manager.

namespace game {

class IVirtualJoystick {
public:
    virtual ~IVirtualJoystick() = default;
    virtual void SetEnable(bool enable) = 0;
    virtual void SetStickDisplay(bool display) = 0;
};

} // namespace game
