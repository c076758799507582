/*
 * Enciphers and deciphers with the same XOR, choosing the key bytes from the inner stream's
 * position. Read and Write both go through ApplyKeyStream, which needs the encryptor made in the
 * constructor and dropped in OnDispose.
 */
#include "framework/toolkit/CounterModeCryptoStream.h"

#include "engine/core/Errors.h"
#include "framework/toolkit/CryptoDigests.h"
#include "framework/toolkit/KeyDerivation.h"

#include <openssl/crypto.h>

#include <array>
#include <cstddef>
#include <vector>

namespace framework {

namespace {

constexpr std::size_t kBlock = Aes128BlockEncryptor::kBlockSize;

// The derived key, wiped when it goes out of scope (also when the cipher set-up throws).
struct DerivedKey {
    std::vector<std::uint8_t> bytes;
    ~DerivedKey() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

} // namespace

CounterModeCryptoStream::CounterModeCryptoStream(std::shared_ptr<Stream> innerStream,
                                                 std::string_view password,
                                                 std::span<const std::uint8_t> salt)
    : _innerStream(std::move(innerStream)) {
    // Checked first because the forwarding methods use the inner stream without a test of their
    // own.
    if (!_innerStream) throw engine::NullReferenceError("CounterModeCryptoStream: the inner stream is null");
    DerivedKey key{Pbkdf1Sha1(TextBytes(password), salt, kKeyDerivationIterations, kBlock)};
    _encryptor = std::make_unique<Aes128BlockEncryptor>(key.bytes);
}

// Disposes here, while this class's OnDispose can still be reached; in a base destructor the
// virtual call would no longer get to it.
CounterModeCryptoStream::~CounterModeCryptoStream() {
    Dispose();
}

int32_t CounterModeCryptoStream::Read(std::span<std::uint8_t> buffer, int32_t offset, int32_t count) {
    ThrowIfDisposed();
    CheckRange(buffer.size(), offset, count);
    // Taken before the read, which moves the position past the bytes that are to be deciphered.
    const int64_t start = _innerStream->Position();
    const int32_t n = _innerStream->Read(buffer, offset, count);
    // Only the n bytes delivered are changed; the rest of the buffer stays as it was.
    ApplyKeyStream(buffer, offset, n, start);
    return n;
}

void CounterModeCryptoStream::Write(std::span<std::uint8_t> buffer, int32_t offset, int32_t count) {
    ThrowIfDisposed();
    CheckRange(buffer.size(), offset, count); // before the buffer is touched
    ApplyKeyStream(buffer, offset, count, _innerStream->Position());
    _innerStream->Write(buffer, offset, count);
}

void CounterModeCryptoStream::ApplyKeyStream(std::span<std::uint8_t> buffer, int32_t offset, int32_t count,
                                             int64_t position) {
    ThrowIfDisposed();
    if (count <= 0) return;
    CheckRange(buffer.size(), offset, count);
    if (position < 0) throw engine::ArgumentOutOfRangeError("CounterModeCryptoStream: negative position");
    std::array<std::uint8_t, kBlock> keyBlock{};
    std::array<std::uint8_t, kBlock> counterBlock{};
    // Position 35 gives counter 35 / 16 + 1 = 3 and j = 3, so the work starts at the fourth byte
    // of the third key block.
    uint64_t counter = static_cast<uint64_t>(position) / kBlock + 1;
    std::size_t j = static_cast<std::size_t>(position % static_cast<int64_t>(kBlock));
    for (int32_t i = 0; i < count; ++i) {
        // The first pass builds a block even when j is mid-block; after that a new one is needed
        // only once all 16 bytes are used.
        if (i == 0 || j == kBlock) {
            if (j == kBlock) j = 0;
            // Only the low eight bytes carry the counter, lowest byte first; the upper eight keep
            // their initial zeros.
            for (std::size_t b = 0; b < 8; ++b)
                counterBlock[b] = static_cast<std::uint8_t>(counter >> (8 * b));
            _encryptor->EncryptBlock(counterBlock, keyBlock);
            ++counter;
        }
        buffer[static_cast<std::size_t>(offset) + static_cast<std::size_t>(i)] ^= keyBlock[j];
        ++j;
    }
    OPENSSL_cleanse(keyBlock.data(), keyBlock.size());
}

void CounterModeCryptoStream::OnDispose() {
    _encryptor.reset();
    if (_disposeInnerStream) _innerStream->Dispose();
}

} // namespace framework
