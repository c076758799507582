/*
 * Forwards screen queries to the installed provider, or to a built-in fixed screen while none is
 * set.
 */
#include "engine/core/Screen.h"

namespace engine {
namespace {

FixedScreen& DefaultScreen() {
    static FixedScreen screen(1080, 1920);
    return screen;
}

ScreenProvider*& Current() {
    static ScreenProvider* provider = nullptr;
    return provider;
}

// The provider is looked up on each call, so it must outlive its installation.
const ScreenProvider& Get() { return Current() != nullptr ? *Current() : DefaultScreen(); }

} // namespace

int Screen::Width() { return Get().Width(); }
int Screen::Height() { return Get().Height(); }
Rect Screen::SafeArea() { return Get().SafeArea(); }

ScreenOrientation Screen::Orientation() {
    // A square screen counts as portrait; the other two orientations are not reported.
    return Width() > Height() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

Resolution Screen::CurrentResolution() { return Get().CurrentResolution(); }
void Screen::SetProvider(ScreenProvider* provider) { Current() = provider; }

} // namespace engine
