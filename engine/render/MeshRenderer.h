#pragma once
// Renderers of meshes. A MeshRenderer draws the mesh of the MeshFilter on its object; a
// SkinnedMeshRenderer holds its own mesh and bounds (a character) and is drawn as a
// coloured blob filling those bounds; it casts a shadow by default.

#include "engine/math/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <optional>

namespace engine {

class MeshRenderer final : public Renderer {
public:
    // The mesh of the object's MeshFilter, or null.
    const Mesh* DrawnMesh() const;
    // The mesh's bounds; a zero box at the origin without a mesh.
    Bounds LocalBounds() const override;
};

class SkinnedMeshRenderer final : public Renderer {
public:
    SkinnedMeshRenderer() { SetCastsShadow(true); }
    const Mesh* SharedMesh() const { return _mesh.get(); }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }
    // The box set here, else the mesh's bounds, else a unit box.
    Bounds LocalBounds() const override;
    void SetLocalBounds(Bounds b) { _localBounds = b; }

private:
    std::shared_ptr<const Mesh> _mesh;
    std::optional<Bounds> _localBounds;
};

} // namespace engine
