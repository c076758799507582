#pragma once
// Mutations of a key-value store file that mostly keep its header right: a mutated payload
// under a stale length and checksum is refused before its first byte is read, so nearly every
// input would stop at the checksum. Most mutations change the payload and then rewrite the
// header (magic, version, length, CRC-32) to match; the rest change the raw bytes, header
// included, so the header checks are fuzzed too.

#include <cstddef>
#include <cstdint>

namespace fuzz {

std::size_t MutateStoreFile(uint8_t* data, std::size_t size, std::size_t maxSize, unsigned int seed);

} // namespace fuzz
