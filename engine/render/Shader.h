#pragma once
// A shader is only a name and a hint to the backend of how to draw with it; materials
// carry the values. The engine's own shaders are registered from the start:
//   Engine/Unlit, Engine/Lit, Engine/Sprite, Engine/DirtWeights, Engine/Grayscale,
//   Engine/Skybox.
// Others are added with Register (scenes and tests name their own).

#include <string>
#include <string_view>

namespace engine {

enum class ShaderHint { Unlit, Lit, Sprite, DirtWeights, Grayscale, Skybox };

class Shader {
public:
    // Null when no shader of that name is registered.
    static const Shader* Find(std::string_view name);
    // Registers the name, or returns the shader already registered under it (with its hint).
    static const Shader& Register(std::string name, ShaderHint hint);

    const std::string& Name() const { return _name; }
    ShaderHint Hint() const { return _hint; }

    Shader(std::string name, ShaderHint hint) : _name(std::move(name)), _hint(hint) {}
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

private:
    std::string _name;
    ShaderHint _hint;
};

} // namespace engine
