#pragma once
// The screen the game is shown on, in pixels with the origin at the bottom left.
// Headless it is a fixed portrait phone screen; the desktop backend and tests set
// their own through a provider.

#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct Resolution {
    int Width = 0;
    int Height = 0;
    int RefreshRate = 60;
};

class ScreenProvider {
public:
    virtual ~ScreenProvider() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual Rect SafeArea() const { return Rect(0, 0, static_cast<float>(Width()), static_cast<float>(Height())); }
    virtual Resolution CurrentResolution() const { return {Width(), Height(), 60}; }
};

// A fixed screen: the default, and what tests install.
class FixedScreen final : public ScreenProvider {
public:
    FixedScreen(int width, int height) : FixedScreen(width, height, Rect(0, 0, float(width), float(height))) {}
    FixedScreen(int width, int height, Rect safeArea) : _w(width), _h(height), _safe(safeArea) {}
    int Width() const override { return _w; }
    int Height() const override { return _h; }
    Rect SafeArea() const override { return _safe; }

private:
    int _w, _h;
    Rect _safe;
};

class Screen {
public:
    static int Width();
    static int Height();
    static Rect SafeArea();
    static ScreenOrientation Orientation();
    static Resolution CurrentResolution();
    // Not owned; null restores the default 1080×1920 screen.
    static void SetProvider(ScreenProvider* provider);
};

} // namespace engine
