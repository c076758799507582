#pragma once
// The game's own fixed texts (save keys, log lines, event, scene, asset and sound
// names) are kept masked in the binary and revealed when used, so they do not
// stand in the executable as plain strings. This is obfuscation only: anyone who
// runs the program can read them, and nothing secret may rely on it.
//
//   static constexpr auto kMoneyKey = game::Hide("user.money");
//   SaveStore::SetInt(kMoneyKey.Reveal(), 10);

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace game {

template <std::size_t N> class HiddenText {
public:
    consteval explicit HiddenText(const char (&text)[N]) {
        for (std::size_t i = 0; i < N - 1; ++i) _bytes[i] = static_cast<char>(text[i] ^ MaskAt(i));
    }
    std::string Reveal() const {
        std::string out(N - 1, '\0');
        for (std::size_t i = 0; i < N - 1; ++i) out[i] = static_cast<char>(_bytes[i] ^ MaskAt(i));
        return out;
    }
    static constexpr std::size_t Length() { return N - 1; }

private:
    // A cheap position-dependent mask; it only has to keep texts out of plain sight.
    static constexpr char MaskAt(std::size_t i) {
        uint32_t x = static_cast<uint32_t>(i) * 2654435761u + 0x9E37u;
        x ^= x >> 13;
        return static_cast<char>(x & 0x7F ? x & 0x7F : 0x5A);
    }
    std::array<char, (N > 1 ? N - 1 : 1)> _bytes{};
};

template <std::size_t N> consteval HiddenText<N> Hide(const char (&text)[N]) { return HiddenText<N>(text); }

} // namespace game
