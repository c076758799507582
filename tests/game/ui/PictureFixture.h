#pragma once
// The stage interface's picture tests: the UI fixture drawing with SDL's software renderer at a
// phone's half size (540 x 960). Picture writes what was drawn to slime-ui-pictures/ in the
// system's temporary folder for a look. Without a software renderer the test is skipped.

#include "engine/backend/sdl/SdlRenderBackend.h"
#include "engine/backend/sdl/SdlSurfaceTarget.h"
#include "engine/core/Screen.h"
#include "engine/render/PixelImages.h"
#include "tests/game/ui/UiFixture.h"

#include <memory>

namespace ui_test {

class PictureFixture : public UiFixture {
protected:
    static constexpr int Width = 540, Height = 960;

    void SetUp() override;
    // Releases what the test holds (ReleaseScene), then the engine and the backends.
    void TearDown() override;
    // Disposes the user data; a test with more to release before the engine goes adds it here.
    virtual void ReleaseScene();
    // The frame as drawn, also written to the picture folder under name.
    engine::PixelImage Picture(const char* name);
    static int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }

    std::unique_ptr<game::UserData> userData;

private:
    engine::FixedScreen _screen{Width, Height};
    std::unique_ptr<engine::SdlSurfaceTarget> _target;
    std::unique_ptr<engine::SdlRenderBackend> _render;
};

} // namespace ui_test
