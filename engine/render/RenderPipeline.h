#pragma once
// Notifications around each camera the world renderer draws: the main camera first, then
// the cameras of its stack in order. A handler may add passes to the camera about to be
// drawn (see RenderPass.h).

#include "engine/core/Event.h"

namespace engine {

class Camera;

class RenderPipeline {
public:
    static Event<Camera&> BeginCameraRendering;
    static Event<Camera&> EndCameraRendering;
};

} // namespace engine
