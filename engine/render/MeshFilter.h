#pragma once
// Gives its object a mesh. The shared mesh is held, not copied; GetMesh makes the
// object's own copy on first use (an empty mesh when there is none), and from then on
// SharedMesh is that copy too.

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

class MeshFilter final : public Component {
public:
    // Null when there is none.
    const Mesh* SharedMesh() const { return _instance ? _instance.get() : _shared.get(); }
    // Drops the object's own copy, if any.
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    Mesh& GetMesh();

private:
    std::shared_ptr<const Mesh> _shared;
    std::unique_ptr<Mesh> _instance;
};

} // namespace engine
