#pragma once
// Base of everything the world renderer draws. Headless a renderer is only state: its
// enabled flag, materials and bounds, which logic reads (a clean floor tile disables
// its renderer).
//
// Materials are not owned, except the copies GetMaterial makes: the caller keeps a
// shared material alive for as long as renderers use it (a destroyed one is skipped
// when drawing).

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Material;

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    // Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<Renderer*>& AllEnabled();

    // This renderer's own copy of its first material, made on the first call (and again
    // after another shared material was set). Null when it has no material.
    Material* GetMaterial();
    const Material* SharedMaterial() const;
    Material* SharedMaterial();
    void SetSharedMaterial(Material* material);
    std::vector<Material*>& SharedMaterials() { return _materials; }
    const std::vector<Material*>& SharedMaterials() const { return _materials; }

    // World-space box around what is drawn.
    Bounds GetBounds() const;
    // The same in the object's own space, before its transform.
    virtual Bounds LocalBounds() const { return Bounds(); }

    // Drawn before higher orders whatever their depth.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // One-sided: drawn only for a camera on the side this direction (in the object's own
    // space) points to, so a face on a body's front does not show through its back. Unset:
    // seen from everywhere.
    const std::optional<Vector3>& FrontDirection() const { return _front; }
    void SetFrontDirection(std::optional<Vector3> localDirection) { _front = localDirection; }
    bool FacesPoint(Vector3 eye) const;

    // A soft round shadow on the ground under it: for what stands or flies (characters,
    // items, pieces), not for the ground and walls. Skinned renderers (characters) cast one
    // unless told not to.
    bool CastsShadow() const { return _castsShadow; }
    void SetCastsShadow(bool on) { _castsShadow = on; }

protected:
    // Out of line: the owned material copies need Material complete to be destroyed.
    Renderer();
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Material*> _materials;
    std::vector<std::unique_ptr<Material>> _instances; // copies made by GetMaterial, kept while alive
    int _sortingOrder = 0;
    std::optional<Vector3> _front;
    bool _castsShadow = false;
};

} // namespace engine
