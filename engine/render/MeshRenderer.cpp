/*
 * Finds the mesh and local bounds for renderers, through the object's MeshFilter or from their own
 * fields.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

const Mesh* MeshRenderer::DrawnMesh() const {
    const MeshFilter* filter = GetGameObject().GetComponent<MeshFilter>();
    return filter != nullptr ? filter->SharedMesh() : nullptr;
}

Bounds MeshRenderer::LocalBounds() const {
    const Mesh* mesh = DrawnMesh();
    return mesh != nullptr ? mesh->GetBounds() : Bounds();
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
    // Being an optional, a zero-sized box set by the caller still counts as set.
    if (_localBounds) return *_localBounds;
    if (_mesh) return _mesh->GetBounds();
    return Bounds(Vector3::Zero(), Vector3::One());
}

} // namespace engine
