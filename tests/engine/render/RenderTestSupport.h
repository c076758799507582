/*
 * Builds the shared fixture of the render tests: a test creates cameras, steps the engine and then
 * reads the commands of the last frame.
 */
#pragma once
// A headless engine whose frames go to a null render backend the test reads.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "tests/support/EngineFixture.h"

namespace render_test {

class RenderFixture : public testing_support::EngineFixture {
protected:
    RenderFixture() { engine::RenderBackend::SetCurrent(&backend); }
    // This body runs before the members are destroyed, so the raw pointer given to SetCurrent is
    // withdrawn while backend still exists.
    ~RenderFixture() override { engine::RenderBackend::SetCurrent(nullptr); }

    engine::Camera* MakeCamera(const char* name, engine::Vector3 position, engine::Vector3 euler,
                               bool main = false) {
        auto* g = engine::GameObject::Create(name);
        if (main) g->SetTag("MainCamera");
        g->GetTransform().SetPosition(position);
        g->GetTransform().SetEulerAngles(euler);
        return g->AddComponent<engine::Camera>();
    }
    // A camera 10 units above the origin looking straight down.
    engine::Camera* TopDownCamera(bool orthographic = true) {
        engine::Camera* c = MakeCamera("Main Camera", {0, 10, 0}, {90, 0, 0}, true);
        c->SetOrthographic(orthographic);
        // Without a clear the frame holds only what the renderers draw, so a test can count
        // commands from index 0.
        c->SetClearFlags(engine::CameraClearFlags::Nothing);
        return c;
    }
    // Hands out a reference, not a copy, so call it again after each Step.
    const std::vector<engine::DrawCommand>& Drawn() const { return backend.LastFrame().Commands(); }

    engine::NullRenderBackend backend;
};

} // namespace render_test
