/*
 * Holds a shared mesh until GetMesh clones it into an owned instance; SetSharedMesh destroys that
 * instance, ending references handed out earlier.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    _shared = std::move(mesh);
    _instance.reset();
}

Mesh& MeshFilter::GetMesh() {
    if (!_instance) {
        _instance = _shared ? std::make_unique<Mesh>(*_shared) : std::make_unique<Mesh>();
        if (_shared) _instance->SetName(_shared->Name() + " (Instance)");
    }
    return *_instance;
}

} // namespace engine
