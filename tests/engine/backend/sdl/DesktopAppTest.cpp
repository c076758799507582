/*
 * Runs the desktop application on offscreen SDL windows and checks what reaches the engine:
 * lifecycle calls, pointer positions, frame pacing, captured pixels, and the fallbacks when sound
 * or OpenGL cannot be had. Tests push events into SDL's own queue and app->Step() handles them, so
 * a test steps before it looks at the outcome. Callbacks on the recorder component end up in a
 * list reached through a global pointer, while pointer events go to a sink set on the input
 * module. Where a window cannot be opened, the tests that need one skip instead of failing.
 */
#include "engine/backend/sdl/DesktopApp.h"

#include "engine/backend/sdl/GlContext.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/backend/sdl/SdlBackend.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/InputModule.h"
#include "engine/core/Kernel.h"
#include "engine/core/Screen.h"
#include "tests/engine/backend/sdl/SdlTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Components are created by type with no arguments, so the recorder reaches the running test's
// list through this pointer. It is null between tests.
std::vector<std::string>* g_calls = nullptr;

class LifecycleRecorder final : public Behaviour {
protected:
    void OnApplicationPause(bool paused) override { g_calls->push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { g_calls->push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { g_calls->push_back("quit"); }
};

class PointerRecorder final : public PointerEventSink {
public:
    void DispatchPointer(const PointerEvent& e) override { events.push_back(e); }
    std::vector<PointerEvent> events;
};

// A window that is not of the logical aspect, so the picture is letterboxed.
constexpr int WindowW = 400, WindowH = 480;

// Each case runs with SDL's software renderer and with OpenGL, which letterboxes and maps the
// pointer by itself.
class DesktopAppTest : public ::testing::TestWithParam<bool> {
protected:
    bool OpenGL() const { return GetParam(); }
    // Skips unless the window opens with the renderer the case asks for. The list is hooked up
    // before the app opens, because the recorder writes to it as soon as it gets a callback.
    void SetUp() override {
        sdl_test::UseHeadlessDrivers();
        g_calls = &calls;
        SdlWindowOptions options;
        options.WindowWidth = WindowW;
        options.WindowHeight = WindowH;
        options.SoftwareRenderer = !OpenGL();
        options.VSync = false;
        if (OpenGL() && GlContext::RefusedByEnvironment()) GTEST_SKIP() << "OpenGL is refused here";
        std::string error;
        app = DesktopApp::Open(options, error);
        if (!app) GTEST_SKIP() << "SDL cannot open an offscreen window: " << error;
        // Open() can succeed with SDL's renderer when OpenGL was asked for, so the result is
        // checked against the request; otherwise the OpenGL case would repeat the software one.
        if (app->Backend().UsesOpenGL() != OpenGL()) {
            app.reset();
            GTEST_SKIP() << "OpenGL 3.3 is not available here";
        }
        GameObject::Create("Recorder")->AddComponent<LifecycleRecorder>();
        app->Step(1);
        calls.clear(); // whatever the driver said about the new window
    }
    // Closing the app can still raise callbacks, so it goes before the pointer is cleared. This
    // also runs after a skip in SetUp(), when app may be null.
    void TearDown() override {
        app.reset();
        g_calls = nullptr;
    }

    // SDL_PushEvent() returns 1 when the event is queued, 0 when a filter drops it and a negative
    // value on error.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void PushWindow(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(app->Backend().Window());
        Push(e);
    }
    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        const Uint32 id = SDL_GetWindowID(app->Backend().Window());
        // SDL_Event is a union, so motion and button events fill different members.
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = id, e.motion.x = x, e.motion.y = y;
        } else {
            e.button.windowID = id, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        Push(e);
    }

    std::vector<std::string> calls;
    std::unique_ptr<DesktopApp> app;
};

INSTANTIATE_TEST_SUITE_P(Paths, DesktopAppTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("OpenGL") : std::string("Software");
                         });

TEST_P(DesktopAppTest, TheWindowIsAPortraitOfFixedLogicalSizeAndIsTheScreen) {
    SdlBackend& b = app->Backend();
    EXPECT_EQ(b.LogicalSize().x, 1080);
    EXPECT_EQ(b.LogicalSize().y, 1920);
    EXPECT_EQ(b.Render().OutputSize().x, 1080);
    EXPECT_EQ(b.Render().OutputSize().y, 1920);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    const Uint32 flags = SDL_GetWindowFlags(b.Window());
    EXPECT_NE(flags & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_NE(flags & SDL_WINDOW_ALLOW_HIGHDPI, 0u);
    int w = 0, h = 0;
    SDL_GetWindowSize(b.Window(), &w, &h);
    EXPECT_EQ(w, WindowW);
    EXPECT_EQ(h, WindowH);
}

TEST_P(DesktopAppTest, MinimiseAndRestoreRaisePauseAndResumeAndFocusIsSeparate) {
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    app->Step(1);
    // The list holds just the pause: minimising must not report a change of focus as well.
    EXPECT_EQ(calls, (std::vector<std::string>{"pause"}));
    EXPECT_TRUE(Application::IsPaused());
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    app->Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_FALSE(Application::IsPaused());

    calls.clear();
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    app->Step(1);
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    app->Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "focus"}));
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_P(DesktopAppTest, ClosingTheWindowRaisesQuitOnceAndStopsTheLoop) {
    // Closing a window can bring both a window event and SDL_QUIT; the pair in one frame must
    // count as one request.
    PushWindow(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    const int64_t before = app->GetEngine().FrameCount();
    app->Step(5);
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(app->GetEngine().FrameCount(), before + 1); // the frame that saw the close
    // Neither the explicit shutdown nor the app's destruction may raise quit a second time.
    app->GetEngine().Shutdown();
    app.reset();
    EXPECT_EQ(calls, (std::vector<std::string>{"quit"}));
}

TEST_P(DesktopAppTest, MouseInTheLetterboxedWindowArrivesInLogicalPixelsFromTheBottom) {
    // 1080x1920 fits 400x480 at a quarter: a 270 wide picture with 65 px bars at the sides.
    PointerRecorder sink;
    InputModule::Get().SetPointerSink(&sink);
    // Logical x is (window x - 65) * 4 and y is 1919 - window y * 4, so the centre (200, 240)
    // gives (540, 959) and the corner (334, 0) gives (1076, 1919). One window pixel spans 4
    // logical ones, which is the tolerance below.
    PushMouse(SDL_MOUSEBUTTONDOWN, 65 + 135, 240); // the centre
    PushMouse(SDL_MOUSEMOTION, 65 + 270 - 1, 0);   // the top right corner
    PushMouse(SDL_MOUSEBUTTONUP, 65, 480 - 1);     // the bottom left corner
    app->Step(1);
    // The sink is a local of this test, so the module must drop its pointer before the test
    // returns.
    InputModule::Get().SetPointerSink(nullptr);
    ASSERT_EQ(sink.events.size(), 3u);
    const struct {
        PointerPhase phase;
        float x, y;
    } expected[] = {
        {PointerPhase::Down, 540, 959}, {PointerPhase::Move, 1076, 1919}, {PointerPhase::Up, 0, 3}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sink.events[i].PointerId, -1) << i;
        EXPECT_EQ(sink.events[i].Phase, expected[i].phase) << i;
        EXPECT_NEAR(sink.events[i].Position.x, expected[i].x, 4) << i;
        EXPECT_NEAR(sink.events[i].Position.y, expected[i].y, 4) << i;
    }
}

TEST_P(DesktopAppTest, TouchesInTheLetterboxedWindowArriveInLogicalPixelsToo) {
    PointerRecorder sink;
    InputModule::Get().SetPointerSink(&sink);
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.windowID = SDL_GetWindowID(app->Backend().Window());
    // SDL gives touches as fractions of the whole window, bars included, so the picture's left
    // edge is 65 / 400 = 0.1625.
    e.tfinger.x = 65.0f / WindowW; // the left edge of the picture, halfway up
    e.tfinger.y = 0.5f;
    Push(e);
    e.type = SDL_FINGERUP;
    e.tfinger.x = (65.0f + 270) / WindowW; // its right edge
    Push(e);
    app->Step(1);
    InputModule::Get().SetPointerSink(nullptr);
    ASSERT_EQ(sink.events.size(), 2u);
    // SDL's finger id 7 arrives as pointer 0; the mouse uses -1.
    EXPECT_EQ(sink.events[0].PointerId, 0);
    EXPECT_EQ(sink.events[0].Phase, PointerPhase::Down);
    EXPECT_NEAR(sink.events[0].Position.x, 0, 4);
    EXPECT_NEAR(sink.events[0].Position.y, 959, 4);
    EXPECT_EQ(sink.events[1].Phase, PointerPhase::Up);
    EXPECT_NEAR(sink.events[1].Position.x, 1079, 4);
}

TEST_P(DesktopAppTest, AfterAResizeThePictureIsLetterboxedAfresh) {
    // 800x600: a height of 600 fits 1080x1920 at 0.3125, a picture 337.5 wide in the middle.
    SDL_SetWindowSize(app->Backend().Window(), 800, 600);
    // A step lets the app take in the new size, so that the mouse positions below are mapped with
    // it.
    app->Step(1);
    PointerRecorder sink;
    InputModule::Get().SetPointerSink(&sink);
    PushMouse(SDL_MOUSEMOTION, 400, 300);
    // The side bars are (800 - 337.5) / 2 = 231.25 wide, so x = 232 lies 0.75 window pixels inside
    // the picture, about 2.4 logical ones.
    PushMouse(SDL_MOUSEMOTION, 232, 599); // the bottom left corner of the picture
    app->Step(1);
    InputModule::Get().SetPointerSink(nullptr);
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_NEAR(sink.events[0].Position.x, 540, 4);
    EXPECT_NEAR(sink.events[0].Position.y, 959, 4);
    EXPECT_NEAR(sink.events[1].Position.x, 0, 4);
    EXPECT_NEAR(sink.events[1].Position.y, 0, 4);
    EXPECT_EQ(app->Backend().LogicalSize().x, 1080);
    EXPECT_EQ(Screen::Height(), 1920);
}

TEST_P(DesktopAppTest, TheLoopRunsNoFasterThanTheTargetFrameRate) {
    // Offscreen, nothing waits for a display: the cap alone holds the pace.
    const double start = app->Backend().NowSeconds();
    // 31 frames have 30 waits between them: at 60 a second at least 0.5 s, less 0.02 s for timer
    // error. Checking a lower bound alone keeps a slow machine from failing the test.
    app->Step(31);
    const double elapsed = app->Backend().NowSeconds() - start;
    EXPECT_GE(elapsed, 30.0 / 60 - 0.02);
    Application::SetTargetFrameRate(20);
    const double slower = app->Backend().NowSeconds();
    app->Step(6);
    EXPECT_GE(app->Backend().NowSeconds() - slower, 5.0 / 20 - 0.02);
}

TEST_P(DesktopAppTest, AFrameIsCapturedBeforeItIsShown) {
    PixelImage frame;
    // The callback runs during the step and copies the image into frame, which outlives it.
    app->Backend().CaptureNextPresent([&](const PixelImage& image) { frame = image; });
    app->Backend().SetClearColor(Color(0, 0, 1, 1));
    app->Step(1);
    ASSERT_EQ(frame.Width, WindowW);
    ASSERT_EQ(frame.Height, WindowH);
    // Letterbox bars stay black; the picture is the clear colour.
    auto at = [&](int x, int y) { return &frame.Rgba[(static_cast<std::size_t>(y) * WindowW + x) * 4]; };
    EXPECT_EQ(at(10, 240)[2], 0);
    EXPECT_EQ(at(200, 240)[2], 255);
    EXPECT_EQ(at(200, 240)[0], 0);
}

} // namespace

namespace {

TEST(DesktopAppSoundTest, WithoutAnAudioDeviceItRunsSilentAndSaysSoOnce) {
    sdl_test::UseHeadlessDrivers();
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Set up before Open(), so that warnings raised while opening are caught.
    ScopedLogCapture log;
    SdlWindowOptions options;
    options.WindowWidth = 90, options.WindowHeight = 160;
    options.SoftwareRenderer = true;
    std::string error;
    auto app = DesktopApp::Open(options, error);
    // Called before the skip can leave the test, because the variable set above would otherwise
    // last for the whole process.
    sdl_test::UseHeadlessDrivers();
    if (!app) GTEST_SKIP() << "SDL cannot open an offscreen window: " << error;
    // The lack of sound does not stop the app from opening; the engine is left with some other
    // audio backend.
    EXPECT_EQ(app->Audio(), nullptr);
    EXPECT_EQ(dynamic_cast<SdlAudioBackend*>(&AudioBackend::Current()), nullptr);
    app->Step(3);
    EXPECT_EQ(log.CountWithPrefix(LogType::Warning, "No sound"), 1);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST(DesktopAppSoundTest, WithTheDummyDeviceTheMixerIsTheAudioBackendWhileTheAppLives) {
    sdl_test::UseHeadlessDrivers();
    SdlWindowOptions options;
    options.WindowWidth = 90, options.WindowHeight = 160;
    options.SoftwareRenderer = true;
    std::string error;
    auto app = DesktopApp::Open(options, error);
    if (!app) GTEST_SKIP() << "SDL cannot open an offscreen window: " << error;
    ASSERT_NE(app->Audio(), nullptr);
    EXPECT_EQ(&AudioBackend::Current(), app->Audio());
    app.reset();
    // Once the app is gone, its backend must no longer be the current one.
    EXPECT_EQ(dynamic_cast<SdlAudioBackend*>(&AudioBackend::Current()), nullptr);
}

TEST(DesktopAppDrawingTest, WithoutOpenGLTheWindowDrawsWithSdlsRendererAndSaysSoOnce) {
    sdl_test::UseHeadlessDrivers();
    ::setenv("SDL_VIDEODRIVER", "dummy", 1); // a video driver without OpenGL
    ScopedLogCapture log;
    // SoftwareRenderer is left alone here: the software drawing must come from the fallback and
    // not from the option.
    SdlWindowOptions options;
    options.WindowWidth = 90, options.WindowHeight = 160;
    options.VSync = false;
    std::string error;
    auto app = DesktopApp::Open(options, error);
    sdl_test::UseHeadlessDrivers();
    if (!app) GTEST_SKIP() << "SDL cannot open a window on its dummy driver: " << error;
    EXPECT_FALSE(app->Backend().UsesOpenGL());
    EXPECT_NE(app->Backend().Renderer(), nullptr);
    EXPECT_FALSE(RenderBackend::Current().DrawsScenes()); // the world comes as painted shapes
    app->Step(3);
    // A software renderer chosen by the environment (the sanitizer preset's) is no loss to warn of.
    EXPECT_EQ(log.CountWithPrefix(LogType::Warning, "OpenGL 3.3 is not available"),
              GlContext::RefusedByEnvironment() ? 0 : 1);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST(SdlWindowSizeTest, TheFirstWindowIsNineTenthsOfTheDisplayAtTheLogicalAspect) {
    const struct {
        int usableW, usableH;
        int w, h;
    } cases[] = {
        {1920, 1080, 547, 972},   // a landscape display: the height limits
        {800, 2400, 720, 1280},   // a narrow one: the width does
        {4000, 4000, 1080, 1920}, // never larger than the logical size
        {0, 0, 450, 800},         // unknown: a default
    };
    for (const auto& c : cases) {
        // Nine tenths of 1080 is 972, and 972 * 9 / 16 = 546.75 rounds to 547. For 800x2400 the
        // width gives 720 and so a height of 1280. 4000x4000 would allow a height of 3600 and is
        // capped.
        const Vector2Int size = SdlBackend::FitWindow(c.usableW, c.usableH, 1080, 1920);
        EXPECT_EQ(size.x, c.w) << c.usableW << "x" << c.usableH;
        EXPECT_EQ(size.y, c.h) << c.usableW << "x" << c.usableH;
    }
}

} // namespace
