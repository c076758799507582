#include "engine/render/RenderPipeline.h"

namespace engine {

Event<Camera&> RenderPipeline::BeginCameraRendering;
Event<Camera&> RenderPipeline::EndCameraRendering;

} // namespace engine
