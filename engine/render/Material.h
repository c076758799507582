#pragma once
// A material: a shader and a bag of named values (numbers, vectors and colours, float
// arrays). Headless it is only state, which logic and tests read; the world renderer
// draws from the values named in ShaderProperties.h.
//
// Names become ids once (PropertyToID); the same name always gives the same id in a
// process. Reading a property that was never set gives the default (0, a zero vector,
// a clear colour, an empty array). A copy has the same shader and values and is
// independent of its source from then on.

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Shader;

class Material final : public Object {
public:
    // Throws ArgumentError for a null shader.
    explicit Material(const Shader* shader);
    Material(const Material& copy);
    Material& operator=(const Material&) = delete;
    ~Material() override;

    static int PropertyToID(std::string_view name);
    // The name of an id given by PropertyToID; empty for any other number.
    static const std::string& PropertyName(int id);
    // Whether the pointer is a material that has not been destroyed; renderers hold plain
    // pointers, and this keeps drawing from ever touching a freed one.
    static bool IsLive(const Material* material);

    const Shader* GetShader() const { return _shader; }
    void SetShader(const Shader* shader); // null is ignored

    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    // Integers are kept as numbers, as floats are: GetFloat reads them too.
    void SetInt(int id, int value);
    int GetInt(int id) const;
    void SetVector(int id, Vector4 value);
    Vector4 GetVector(int id) const;
    void SetColor(int id, engine::Color value);
    engine::Color GetColor(int id) const;
    // Copies the values; keeps its storage when the length does not grow.
    void SetFloatArray(int id, std::span<const float> values);
    std::span<const float> GetFloatArray(int id) const;
    bool HasProperty(int id) const;

    // By name, for scene set-up code.
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    void SetColor(std::string_view name, engine::Color value) { SetColor(PropertyToID(name), value); }
    engine::Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    void SetVector(std::string_view name, Vector4 value) { SetVector(PropertyToID(name), value); }
    Vector4 GetVector(std::string_view name) const { return GetVector(PropertyToID(name)); }
    void SetFloatArray(std::string_view name, std::span<const float> values) {
        SetFloatArray(PropertyToID(name), values);
    }
    std::span<const float> GetFloatArray(std::string_view name) const {
        return GetFloatArray(PropertyToID(name));
    }
    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }

    // Bumps on every change of the shader or of a value, so drawing can cache what it
    // derives from the material.
    uint64_t Version() const { return _version; }

private:
    enum class Kind { Number, Vector, FloatArray };
    struct Property {
        int Id = 0;
        Kind Type = Kind::Number;
        Vector4 Value;
        std::vector<float> Array;
    };
    Property* Find(int id);
    const Property* Find(int id) const;
    Property& Slot(int id, Kind kind);

    const Shader* _shader;
    std::vector<Property> _properties; // few per material; a linear scan is fastest
    uint64_t _version = 0;
};

} // namespace engine
