#pragma once
// PBKDF1 (PKCS #5 version 1.5) with SHA-1: T1 = SHA-1(password || salt), Ti = SHA-1(Ti-1), and the
// key is the first bytes of the last T. It is a weak derivation, kept for the counter-mode stream
// only; nothing that protects data of value may use it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace framework {

// iterations >= 1 and length 1..20, else engine::ArgumentOutOfRangeError. The salt may have any length.
std::vector<std::uint8_t> Pbkdf1Sha1(std::span<const std::uint8_t> password,
                                     std::span<const std::uint8_t> salt, int32_t iterations,
                                     std::size_t length);

} // namespace framework
