/*
 * Tracks enabled renderers in one shared list, makes per-renderer material copies and turns local
 * bounds into a world box. OnEnable and OnDisable maintain the list, and the destructor removes
 * the renderer again in case it is still there. GetMaterial puts its copy in the first slot, where
 * SharedMaterial then finds it.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Renderer*>& EnabledRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

} // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    std::erase(EnabledRenderers(), this);
}

const std::vector<Renderer*>& Renderer::AllEnabled() {
    return EnabledRenderers();
}

void Renderer::OnEnable() {
    auto& list = EnabledRenderers();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Renderer::OnDisable() {
    std::erase(EnabledRenderers(), this);
}

Material* Renderer::GetMaterial() {
    if (_materials.empty() || !Material::IsLive(_materials.front())) return nullptr;
    Material* first = _materials.front();
    for (const auto& own : _instances) {
        // A first material that is already one of this renderer's copies is returned as it is, so
        // repeated calls do not copy again.
        if (own.get() == first) return first;
    }
    auto copy = std::make_unique<Material>(*first);
    copy->SetName(first->Name() + " (Instance)");
    _materials.front() = copy.get();
    _instances.push_back(std::move(copy));
    return _materials.front();
}

const Material* Renderer::SharedMaterial() const {
    return _materials.empty() ? nullptr : _materials.front();
}

Material* Renderer::SharedMaterial() {
    return _materials.empty() ? nullptr : _materials.front();
}

void Renderer::SetSharedMaterial(Material* material) {
    if (_materials.empty()) {
        _materials.push_back(material);
    } else {
        _materials.front() = material;
    }
}

bool Renderer::FacesPoint(Vector3 eye) const {
    if (!_front) return true;
    const Transform& t = GetTransform();
    // An eye exactly in the face's plane gives zero and counts as not facing.
    return Vector3::Dot(eye - t.Position(), t.TransformDirection(*_front)) > 0;
}

Bounds Renderer::GetBounds() const {
    const Bounds local = LocalBounds();
    const Transform& t = GetTransform();
    const Vector3 lo = local.Min(), hi = local.Max();
    // Starts as a point at corner 0 and grows over the other seven, so a rotated box is still
    // enclosed. Bits 1, 2 and 4 of i pick x, y and z: i = 5 is (hi.x, lo.y, hi.z).
    Bounds world(t.TransformPoint(lo), Vector3::Zero());
    for (int i = 1; i < 8; ++i) {
        const Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        world.Encapsulate(t.TransformPoint(corner));
    }
    return world;
}

} // namespace engine
