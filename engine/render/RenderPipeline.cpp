/*
 * Defines the storage for the pipeline's four static events, which exist once for the whole
 * program.
 */
#include "engine/render/RenderPipeline.h"

namespace engine {

Event<WorldRenderer, Camera&> RenderPipeline::BeginCameraRendering;
Event<WorldRenderer, Camera&> RenderPipeline::EndCameraRendering;
Event<WorldRenderer, Camera&, DrawList&> RenderPipeline::DrawCameraOverlays;
Event<WorldRenderer, DrawList&> RenderPipeline::DrawScreenOverlays;

} // namespace engine
