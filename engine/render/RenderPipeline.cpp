#include "engine/render/RenderPipeline.h"

namespace engine {

Event<Camera&> RenderPipeline::BeginCameraRendering;
Event<Camera&> RenderPipeline::EndCameraRendering;
Event<Camera&, DrawList&> RenderPipeline::DrawCameraOverlays;
Event<DrawList&> RenderPipeline::DrawScreenOverlays;

} // namespace engine
