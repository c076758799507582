/*
 * Keeps a shader pointer and a short list of values keyed by id, and counts changes in a version
 * number. Names become ids through one process-wide table. Value setters end in Slot, which finds
 * or makes the entry and raises the version; getters go through Find and fall back to a default
 * when the entry is missing or holds another kind. A second process-wide set holds the address of
 * each material from constructor to destructor, which is what IsLive looks in.
 */
#include "engine/render/Material.h"

#include "engine/core/Errors.h"
#include "engine/render/Shader.h"

#include <map>
#include <unordered_set>

namespace engine {
namespace {

struct PropertyNames {
    // The transparent comparator lets PropertyToID search with a string_view without building a
    // string first.
    std::map<std::string, int, std::less<>> ids;
    // The empty entry at index 0 makes the vector's size the next free id, and it is also what
    // PropertyName returns for an unknown id.
    std::vector<std::string> names{std::string()}; // ids start at 1
};

PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

std::unordered_set<const Material*>& LiveMaterials() {
    static std::unordered_set<const Material*> live;
    return live;
}

} // namespace

Material::Material(const Shader* shader)
    : Object(shader != nullptr ? shader->Name() : std::string()), _shader(shader) {
    // The base is already built here, so the initializer list has to test for null as well. The
    // address is registered after the check because a throwing constructor runs no destructor to
    // take it out again.
    if (shader == nullptr) throw ArgumentError("Material: the shader is null");
    LiveMaterials().insert(this);
}

// The copy registers its own address but starts at the source's version, so equal versions do not
// mean the same material.
Material::Material(const Material& copy)
    : Object(copy.Name()), _shader(copy._shader), _properties(copy._properties), _version(copy._version) {
    LiveMaterials().insert(this);
}

Material::~Material() {
    LiveMaterials().erase(this);
}

int Material::PropertyToID(std::string_view name) {
    auto& n = Names();
    if (auto it = n.ids.find(name); it != n.ids.end()) return it->second;
    const int id = static_cast<int>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Material::PropertyName(int id) {
    const auto& names = Names().names;
    // The reference points into the vector, so it holds only until a new name is registered.
    return id > 0 && static_cast<std::size_t>(id) < names.size() ? names[static_cast<std::size_t>(id)]
                                                                 : names[0];
}

bool Material::IsLive(const Material* material) {
    return material != nullptr && LiveMaterials().contains(material);
}

void Material::SetShader(const Shader* shader) {
    if (shader == nullptr || shader == _shader) return;
    _shader = shader;
    ++_version;
}

Material::Property* Material::Find(int id) {
    for (Property& p : _properties) {
        if (p.Id == id) return &p;
    }
    return nullptr;
}

const Material::Property* Material::Find(int id) const {
    for (const Property& p : _properties) {
        if (p.Id == id) return &p;
    }
    return nullptr;
}

Material::Property& Material::Slot(int id, Kind kind) {
    // Counts even when the value written is the same as before. The returned reference must be
    // used at once, since adding another property can move the list.
    ++_version;
    Property* p = Find(id);
    if (p == nullptr) {
        p = &_properties.emplace_back();
        p->Id = id;
    }
    if (p->Type != kind) {
        // A value of another kind replaces the old one.
        p->Type = kind;
        p->Value = Vector4();
        p->Array.clear();
    }
    return *p;
}

void Material::SetFloat(int id, float value) {
    Slot(id, Kind::Number).Value.x = value;
}

float Material::GetFloat(int id) const {
    const Property* p = Find(id);
    return p != nullptr && p->Type == Kind::Number ? p->Value.x : 0.0f;
}

void Material::SetInt(int id, int value) {
    // Floats hold whole numbers exactly up to 16777216; 16777217 comes back as 16777216.
    SetFloat(id, static_cast<float>(value));
}

int Material::GetInt(int id) const {
    return Mathf::TruncToInt(GetFloat(id));
}

void Material::SetVector(int id, Vector4 value) {
    Slot(id, Kind::Vector).Value = value;
}

Vector4 Material::GetVector(int id) const {
    const Property* p = Find(id);
    return p != nullptr && p->Type == Kind::Vector ? p->Value : Vector4();
}

void Material::SetColor(int id, engine::Color value) {
    // Stored as the Vector kind, so GetVector reads a colour and GetColor reads a vector.
    SetVector(id, static_cast<Vector4>(value));
}

engine::Color Material::GetColor(int id) const {
    return engine::Color(GetVector(id));
}

void Material::SetFloatArray(int id, std::span<const float> values) {
    Slot(id, Kind::FloatArray).Array.assign(values.begin(), values.end());
}

std::span<const float> Material::GetFloatArray(int id) const {
    const Property* p = Find(id);
    if (p == nullptr || p->Type != Kind::FloatArray) return {};
    return p->Array;
}

bool Material::HasProperty(int id) const {
    return Find(id) != nullptr;
}

} // namespace engine
