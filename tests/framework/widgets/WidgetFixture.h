#pragma once
// A headless engine at 64 frames a second (exact binary time steps), a fixed screen, an
// overlay canvas of the screen's pixels, and building objects the way scenes do: fields set
// while callbacks are held back, then woken.

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <memory>
#include <string>

namespace widget_testing {

inline constexpr double Dt = 1.0 / 64;

class WidgetFixture : public testing_support::EngineFixture {
protected:
    WidgetFixture() : EngineFixture(Dt), _screen(std::make_unique<engine::FixedScreen>(1080, 1920)) {
        engine::Screen::SetProvider(_screen.get());
    }
    ~WidgetFixture() override { engine::Screen::SetProvider(nullptr); }

    // Builds a tree with its callbacks held back, then wakes it (Awake and OnEnable).
    static engine::GameObject* Build(const std::function<engine::GameObject*(engine::Transform*)>& build) {
        engine::Prefab prefab("widget-test", [&](engine::Transform* parent) { return build(parent); });
        return engine::Object::Instantiate(prefab);
    }

    static engine::GameObject* Canvas(engine::Transform* parent = nullptr) {
        auto* g = engine::CreateUIObject("Canvas", parent);
        g->AddComponent<engine::Canvas>();
        return g;
    }

    // A child of a fixed size centred in its parent.
    static engine::GameObject* Box(engine::GameObject* parent, const std::string& name,
                                   engine::Vector2 size) {
        auto* g = engine::CreateUIObject(name, &parent->GetTransform());
        auto& rt = engine::RectTransformOf(*g);
        rt.SetAnchorMin({0.5f, 0.5f});
        rt.SetAnchorMax({0.5f, 0.5f});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition({0, 0});
        return g;
    }

    // A child stretched over its whole parent.
    static engine::GameObject* Stretch(engine::GameObject* parent, const std::string& name) {
        auto* g = engine::CreateUIObject(name, &parent->GetTransform());
        auto& rt = engine::RectTransformOf(*g);
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({1, 1});
        rt.SetSizeDelta({0, 0});
        rt.SetAnchoredPosition({0, 0});
        return g;
    }

    static void Tap(engine::Vector2 at) {
        engine::Input::Inject(engine::PointerEvent{-1, engine::PointerPhase::Down, at});
        engine::Input::Inject(engine::PointerEvent{-1, engine::PointerPhase::Up, at});
    }

    static float X(const engine::Component& c) { return c.GetTransform().LocalPosition().x; }

private:
    std::unique_ptr<engine::FixedScreen> _screen;
};

} // namespace widget_testing
