#pragma once
// A headless engine with a fixed screen and helpers to build UI trees.

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>

namespace ui_test {

class UiFixture : public testing_support::EngineFixture {
protected:
    explicit UiFixture(int width = 1080, int height = 1920)
        : _screen(std::make_unique<engine::FixedScreen>(width, height)) {
        engine::Screen::SetProvider(_screen.get());
    }
    UiFixture(int width, int height, engine::Rect safeArea)
        : _screen(std::make_unique<engine::FixedScreen>(width, height, safeArea)) {
        engine::Screen::SetProvider(_screen.get());
    }
    ~UiFixture() override { engine::Screen::SetProvider(nullptr); }

    // An overlay canvas over the whole screen (canvas units are pixels without a scaler).
    engine::Canvas* MakeCanvas(const std::string& name = "Canvas") {
        engine::GameObject* g = engine::CreateUIObject(name);
        return g->AddComponent<engine::Canvas>();
    }

    // A child placed by its bottom-left corner and size in the parent's rectangle, with
    // point anchors at the parent's bottom-left corner.
    static engine::RectTransform& Place(engine::GameObject* g, engine::Vector2 bottomLeft,
                                        engine::Vector2 size) {
        engine::RectTransform& rt = engine::RectTransformOf(*g);
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(bottomLeft);
        return rt;
    }

    static engine::GameObject* Child(engine::Component& parent, const std::string& name) {
        return engine::CreateUIObject(name, &parent.GetTransform());
    }
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        return engine::CreateUIObject(name, &parent->GetTransform());
    }

    // An image at a place of the parent (overlay canvas: pixels).
    static engine::Image* MakeImage(engine::GameObject* parent, const std::string& name,
                                    engine::Vector2 bottomLeft, engine::Vector2 size) {
        engine::GameObject* g = Child(parent, name);
        Place(g, bottomLeft, size);
        return g->AddComponent<engine::Image>();
    }

    static void Pointer(engine::PointerPhase phase, engine::Vector2 at, int id = -1) {
        engine::Input::Inject(engine::PointerEvent{id, phase, at});
    }
    // Down and up at one point in one frame.
    void Tap(engine::Vector2 at) {
        Pointer(engine::PointerPhase::Down, at);
        Pointer(engine::PointerPhase::Up, at);
        Step();
    }

    // The world rectangle (pixels on an overlay canvas) of an element.
    static engine::Rect WorldRect(const engine::RectTransform& rt) {
        engine::Vector3 c[4];
        rt.GetWorldCorners(c);
        return engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
    }

private:
    std::unique_ptr<engine::FixedScreen> _screen;
};

} // namespace ui_test

#define EXPECT_RECT_NEAR(actual, ex, ey, ew, eh, tol)                                                        \
    do {                                                                                                     \
        const engine::Rect r_ = (actual);                                                                    \
        EXPECT_NEAR(r_.x, (ex), (tol));                                                                      \
        EXPECT_NEAR(r_.y, (ey), (tol));                                                                      \
        EXPECT_NEAR(r_.width, (ew), (tol));                                                                  \
        EXPECT_NEAR(r_.height, (eh), (tol));                                                                 \
    } while (0)
