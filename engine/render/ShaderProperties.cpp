/*
 * Gives material property names as integer ids. Each accessor asks Material::PropertyToID once, on
 * its first call, and answers from its own static afterwards.
 */
#include "engine/render/ShaderProperties.h"

#include "engine/render/Material.h"

namespace engine {

int ShaderProperties::Color() {
    // Local to the function, so a static initialiser in another file can call this without
    // depending on start-up order.
    static const int id = Material::PropertyToID("_Color");
    return id;
}
int ShaderProperties::BaseColor() {
    static const int id = Material::PropertyToID("_BaseColor");
    return id;
}
int ShaderProperties::ColorWeights() {
    static const int id = Material::PropertyToID("_ColorWeights");
    return id;
}
int ShaderProperties::GridSize() {
    static const int id = Material::PropertyToID("_GridSize");
    return id;
}
int ShaderProperties::GridOrigin() {
    static const int id = Material::PropertyToID("_GridOrigin");
    return id;
}
int ShaderProperties::GridSpacing() {
    static const int id = Material::PropertyToID("_GridSpacing");
    return id;
}
int ShaderProperties::DirtColor() {
    static const int id = Material::PropertyToID("_DirtColor");
    return id;
}
int ShaderProperties::FloorColor() {
    static const int id = Material::PropertyToID("_FloorColor");
    return id;
}

} // namespace engine
