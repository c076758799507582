/*
 * Sets up software drawing for a picture test and takes it down again. The screen size and render
 * backend are installed through static setters as pointers to the fixture's own members, so
 * TearDown clears both before those members are destroyed.
 */
#include "tests/game/ui/PictureFixture.h"

#include "engine/backend/sdl/PngFile.h"
#include "engine/render/RenderBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ui_test {

void PictureFixture::SetUp() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Screen::SetProvider(&_screen);
    std::string error;
    _target = engine::SdlSurfaceTarget::Create(Width, Height, error);
    // GTEST_SKIP returns from SetUp, so no backend is installed, yet TearDown still runs.
    if (!_target) GTEST_SKIP() << "SDL cannot make a software renderer: " << error;
    _render = std::make_unique<engine::SdlRenderBackend>(_target->Renderer());
    engine::RenderBackend::SetCurrent(_render.get());
}

void PictureFixture::ReleaseScene() {
    // Null when the test was skipped or made no user data.
    if (userData) userData->Dispose();
}

void PictureFixture::TearDown() {
    ReleaseScene();
    Shutdown();
    engine::RenderBackend::SetCurrent(nullptr);
    engine::Screen::SetProvider(nullptr);
}

engine::PixelImage PictureFixture::Picture(const char* name) {
    engine::PixelImage picture;
    EXPECT_TRUE(_target->ReadPixels(picture));
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "slime-ui-pictures";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(engine::WritePngFile(folder / name, picture));
    return picture;
}

} // namespace ui_test
