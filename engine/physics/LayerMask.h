#pragma once
// A set of layers (bit i = layer i) for queries, and the lookup between layer names and
// numbers. Names come from the running engine's physics settings.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    // Implicit: game code passes masks around as plain integers.
    constexpr LayerMask(uint32_t v) : value(v) {}

    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    // The mask of one layer; empty for a number outside 0..31.
    static constexpr LayerMask FromLayer(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : LayerMask(0u);
    }
    constexpr bool Contains(int layer) const { return (value & FromLayer(layer).value) != 0; }

    // -1 when no layer has that name; the lowest layer when several share it.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or a number outside 0..31.
    static std::string LayerToName(int layer);
    // The layers with these names; an unknown name adds nothing and logs a warning.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    template <class... Names> static LayerMask GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }

    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return LayerMask(a.value | b.value); }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return LayerMask(a.value & b.value); }
    friend constexpr LayerMask operator~(LayerMask a) { return LayerMask(~a.value); }
    friend constexpr bool operator==(LayerMask a, LayerMask b) { return a.value == b.value; }
};

} // namespace engine
