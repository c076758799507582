#pragma once
// A headless engine at 64 frames a second on a 1080 x 1920 screen with one sample scene open.

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "framework/samples/SampleScenes.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string_view>

namespace sample_testing {

class SampleFixture : public testing_support::EngineFixture {
protected:
    SampleFixture() : EngineFixture(1.0 / 64), _screen(std::make_unique<engine::FixedScreen>(1080, 1920)) {
        engine::Screen::SetProvider(_screen.get());
        framework::RegisterSampleScenes();
    }
    ~SampleFixture() override { engine::Screen::SetProvider(nullptr); }

    engine::Scene* Open(std::string_view scene) { return engine::SceneManager::CreateScene(scene); }

    // A tap at the centre of a UI element (overlay canvas: world units are pixels).
    void TapOn(const engine::GameObject& g) {
        engine::Vector3 c[4];
        engine::RectTransformOf(g).GetWorldCorners(c);
        const engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        engine::Input::Inject(engine::PointerEvent{-1, engine::PointerPhase::Down, at});
        engine::Input::Inject(engine::PointerEvent{-1, engine::PointerPhase::Up, at});
        Step();
    }

    int LogCount(std::string_view message) const {
        int n = 0;
        for (const auto& e : log.Entries())
            n += e.Message == message ? 1 : 0;
        return n;
    }

private:
    std::unique_ptr<engine::FixedScreen> _screen;
};

} // namespace sample_testing
