/*
 * Feeds hand-built SDL events to the translator and checks the engine events that come out,
 * written as short lines of text so that a whole sequence can be compared. The translator
 * remembers held presses, finger ids, pause, focus and quit from one event to the next, so the
 * order of events within a case matters. A second test reads that state directly, along with the
 * window action returned for F11.
 */
#include "engine/backend/sdl/SdlEventTranslator.h"

#include "engine/core/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// SDL counts rows from the top and the engine from the bottom, so row y becomes H - 1 - y: 0 gives
// 1919 and 960 gives 959.
constexpr int W = 1080, H = 1920;

// SDL_Event is a union, so only the member that belongs to the type is filled. For a motion event
// the button argument is ignored.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, not pixels. The expected values fit a
// scale of size less one: 1 lands on column 1079, and 0.5 on 539.5, which is printed as 539.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

// Window events share one SDL type; what happened is in the inner event field.
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// A repeat other than 0 marks a key-down that comes from holding the key.
SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// One line per engine event, so a whole sequence compares at once.
std::string Describe(const BackendEvent& e) {
    switch (e.Type) {
    case BackendEvent::Kind::Pointer: {
        // Indexed by the numeric value of the phase, so the order here must match the enum's.
        static const char* phases[] = {"down", "move", "up", "cancel"};
        return "pointer " + std::to_string(e.Pointer.PointerId) + " " +
               phases[static_cast<int>(e.Pointer.Phase)] + " " +
               std::to_string(static_cast<int>(e.Pointer.Position.x)) + "," +
               std::to_string(static_cast<int>(e.Pointer.Position.y));
    }
    case BackendEvent::Kind::Key:
        // Flag takes its meaning from the event's kind: down for a key, paused for a pause, gained
        // for focus.
        return "key " + std::to_string(e.KeyCode) + (e.Flag ? " down" : " up");
    case BackendEvent::Kind::Pause:
        return e.Flag ? "pause" : "resume";
    case BackendEvent::Kind::Focus:
        return e.Flag ? "focus" : "blur";
    case BackendEvent::Kind::Quit:
        return "quit";
    case BackendEvent::Kind::Control:
        return "control " + e.ControlPath;
    }
    return "?";
}

// Translate appends to the list, so events from the whole sequence pile up in order. The window
// action it returns is ignored here.
std::vector<std::string> Feed(SdlEventTranslator& t, const std::vector<SDL_Event>& events) {
    std::vector<BackendEvent> out;
    for (const auto& e : events)
        t.Translate(e, out);
    std::vector<std::string> lines;
    for (const auto& e : out)
        lines.push_back(Describe(e));
    return lines;
}

// The output must match exactly: an event that should be dropped shows up as an extra line, and an
// empty list means nothing may get through.
struct Case {
    const char* name;
    std::vector<SDL_Event> in;
    std::vector<std::string> out;
};

// The mouse is pointer -1 and fingers count from 0. When focus goes, the cancels carry the last
// known position: a press at row 1909 is cancelled at 1919 - 1909 = 10. The releases that follow
// give no line, because nothing is held any more.
TEST(SdlEventTranslatorTest, SdlEventsBecomeOnePointerStreamAndLifecycleEvents) {
    const Case cases[] = {
        {"mouse press, drag and release; rows count from the bottom",
         {Mouse(SDL_MOUSEBUTTONDOWN, 100, 0), Mouse(SDL_MOUSEMOTION, 165, 960),
          Mouse(SDL_MOUSEBUTTONUP, 165, 1919)},
         {"pointer -1 down 100,1919", "pointer -1 move 165,959", "pointer -1 up 165,0"}},
        {"other buttons and mouse events made up from touches are not the pointer",
         {Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT),
          Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, 1, SDL_TOUCH_MOUSEID),
          Mouse(SDL_MOUSEMOTION, 5, 5, 0, SDL_TOUCH_MOUSEID)},
         {}},
        {"a doubled press or a release without a press is dropped",
         {Mouse(SDL_MOUSEBUTTONUP, 1, 1), Mouse(SDL_MOUSEBUTTONDOWN, 1, 1), Mouse(SDL_MOUSEBUTTONDOWN, 2, 2)},
         {"pointer -1 down 1,1918"}},
        {"two fingers get ids 0 and 1; a freed id goes to the next finger",
         {Finger(SDL_FINGERDOWN, 77, 0, 0), Finger(SDL_FINGERDOWN, 88, 1, 1),
          Finger(SDL_FINGERMOTION, 88, 0.5f, 0.5f), Finger(SDL_FINGERUP, 77, 0, 0),
          Finger(SDL_FINGERDOWN, 99, 0, 1)},
         {"pointer 0 down 0,1919", "pointer 1 down 1079,0", "pointer 1 move 539,959", "pointer 0 up 0,1919",
          "pointer 0 down 0,0"}},
        {"touches made up from the mouse, and fingers never seen down, are ignored",
         {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f),
          Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)},
         {}},
        {"minimise pauses once, restore resumes once",
         {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_MINIMIZED),
          Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_RESTORED)},
         {"pause", "resume"}},
        {"going to the background pauses, coming back resumes",
         {Plain(SDL_APP_WILLENTERBACKGROUND), Plain(SDL_APP_DIDENTERFOREGROUND)},
         {"pause", "resume"}},
        {"losing focus cancels held presses, then blurs; a later release is dropped",
         {Mouse(SDL_MOUSEBUTTONDOWN, 10, 1909), Finger(SDL_FINGERDOWN, 3, 0, 0),
          Window(SDL_WINDOWEVENT_FOCUS_LOST), Mouse(SDL_MOUSEBUTTONUP, 10, 1909),
          Finger(SDL_FINGERUP, 3, 0, 0), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {"pointer -1 down 10,10", "pointer 0 down 0,1919", "pointer -1 cancel 10,10",
          "pointer 0 cancel 0,1919", "blur", "focus"}},
        {"closing the window sends a close and a quit: one quit",
         {Window(SDL_WINDOWEVENT_CLOSE), Plain(SDL_QUIT), Plain(SDL_QUIT)},
         {"quit"}},
        {"keys by the engine's code; repeats and unknown keys are dropped",
         {Key(SDL_KEYDOWN, SDLK_w), Key(SDL_KEYDOWN, SDLK_w, SDL_SCANCODE_W, 1), Key(SDL_KEYUP, SDLK_w),
          Key(SDL_KEYDOWN, SDLK_LEFT), Key(SDL_KEYDOWN, SDLK_PRINTSCREEN)},
         {"key " + std::to_string(static_cast<int>(KeyCode::W)) + " down",
          "key " + std::to_string(static_cast<int>(KeyCode::W)) + " up",
          "key " + std::to_string(static_cast<int>(KeyCode::LeftArrow)) + " down"}},
    };
    for (const auto& c : cases) {
        // A fresh translator for each case, since a press, pause or quit left over from one would
        // change what the next lets through.
        SdlEventTranslator t(W, H);
        EXPECT_EQ(Feed(t, c.in), c.out) << c.name;
    }
}

TEST(SdlEventTranslatorTest, TracksStateAndAsksForFullScreenOnF11Only) {
    SdlEventTranslator t(W, H);
    std::vector<BackendEvent> out;
    EXPECT_EQ(t.Translate(Key(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11), out),
              SdlEventTranslator::WindowAction::ToggleFullscreen);
    // The last argument marks a repeat, so holding F11 down switches the window once and not over
    // and over.
    EXPECT_EQ(t.Translate(Key(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11, 1), out),
              SdlEventTranslator::WindowAction::None);
    EXPECT_EQ(t.Translate(Key(SDL_KEYUP, SDLK_F11, SDL_SCANCODE_F11), out),
              SdlEventTranslator::WindowAction::None);

    t.Translate(Finger(SDL_FINGERDOWN, 1, 0.2f, 0.2f), out);
    t.Translate(Finger(SDL_FINGERDOWN, 2, 0.4f, 0.4f), out);
    EXPECT_EQ(t.ActiveTouches(), 2);
    t.Translate(Window(SDL_WINDOWEVENT_MINIMIZED), out);
    EXPECT_TRUE(t.Paused());
    t.Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST), out);
    EXPECT_FALSE(t.Focused());
    // No finger was lifted: losing focus alone ended both touches.
    EXPECT_EQ(t.ActiveTouches(), 0);
    EXPECT_FALSE(t.QuitSeen());
    t.Translate(Plain(SDL_QUIT), out);
    EXPECT_TRUE(t.QuitSeen());
}

} // namespace
