/*
 * Keeps one list of shaders for the whole program, filled with the engine's own on first use.
 * Lookup scans it for an exact name, and registering goes through that same lookup first, so a
 * name gets one entry.
 */
#include "engine/render/Shader.h"

#include <deque>

namespace engine {
namespace {

// A deque keeps addresses stable: materials hold plain pointers to shaders.
std::deque<Shader>& Shaders() {
    static std::deque<Shader> shaders = [] {
        std::deque<Shader> s;
        // Shader can be neither copied nor moved, so entries are constructed in place.
        s.emplace_back("Engine/Unlit", ShaderHint::Unlit);
        s.emplace_back("Engine/Lit", ShaderHint::Lit);
        s.emplace_back("Engine/Sprite", ShaderHint::Sprite);
        s.emplace_back("Engine/DirtWeights", ShaderHint::DirtWeights);
        s.emplace_back("Engine/Grayscale", ShaderHint::Grayscale);
        s.emplace_back("Engine/Skybox", ShaderHint::Skybox);
        return s;
    }();
    return shaders;
}

} // namespace

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& s : Shaders()) {
        if (s.Name() == name) return &s;
    }
    return nullptr;
}

const Shader& Shader::Register(std::string name, ShaderHint hint) {
    if (const Shader* existing = Find(name)) return *existing;
    return Shaders().emplace_back(std::move(name), hint);
}

} // namespace engine
