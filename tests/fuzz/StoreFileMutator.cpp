/*
 * Mutates the bytes behind a 16-byte header and rebuilds that header from the result, in the order
 * magic, version, payload length and CRC-32.
 */
#include "tests/fuzz/StoreFileMutator.h"

#include "engine/storage/Crc32.h"

#include <cstring>
#include <span>

extern "C" std::size_t LLVMFuzzerMutate(uint8_t* data, std::size_t size, std::size_t maxSize);

namespace fuzz {

namespace {

constexpr std::size_t kHeaderSize = 16;
constexpr uint32_t kFormatVersion = 1;

// Writes the low byte first on any host, so the version 1 becomes the bytes 01 00 00 00.
void PutUint32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

std::size_t MutateStoreFile(uint8_t* data, std::size_t size, std::size_t maxSize, unsigned int seed) {
    // One seed in eight, or a buffer with no room past the header, gets the plain mutation.
    if (maxSize <= kHeaderSize || seed % 8 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    std::size_t payload = size > kHeaderSize ? size - kHeaderSize : 0;
    if (size < kHeaderSize) {
        // Too short for a header: the bytes become the payload.
        std::memmove(data + kHeaderSize, data, size);
        payload = size;
    }
    payload = LLVMFuzzerMutate(data + kHeaderSize, payload, maxSize - kHeaderSize);
    // The header comes last because its length and checksum are taken from the payload as mutated.
    std::memcpy(data, "SLKV", 4);
    PutUint32(data + 4, kFormatVersion);
    PutUint32(data + 8, static_cast<uint32_t>(payload));
    PutUint32(data + 12, engine::Crc32(std::as_bytes(std::span(data + kHeaderSize, payload))));
    return kHeaderSize + payload;
}

} // namespace fuzz
