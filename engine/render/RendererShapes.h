#pragma once
// How a renderer looks as 2D shapes through a camera, in screen pixels:
//   - a mesh whose material has _ColorWeights (a floor tile): its grid as a textured
//     polygon showing the weight image, one pixel per point, the points on the grid's
//     corners so bilinear filtering shades between them;
//   - a sphere mesh: a disc; a flat mesh: its outline, or its triangles when it has
//     vertex colours; any other mesh: the outline of its bounding box;
//   - a skinned mesh (a character): a blob filling its projected bounds;
//   - a sprite: its picture (or its fill colour) over the projected sprite rectangle.
// Meshes take their colour from the material (ShaderProperties.h). A shape with a point
// nearer than the camera's near plane is left out, as is a renderer of a kind not
// listed here.

#include "engine/math/Color.h"

namespace engine {

class CameraProjection;
class DrawList;
class Material;
class Renderer;
class WeightImageCache;

// The flat colour a material asks for: _Color, else _BaseColor, else white (also for null).
Color MaterialColor(const Material* material);

// Appends the renderer's shapes; false when nothing was drawn.
bool AppendRendererShapes(const CameraProjection& camera, const Renderer& renderer, WeightImageCache& images,
                          DrawList& out);

} // namespace engine
