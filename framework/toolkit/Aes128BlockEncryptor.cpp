/*
 * Wraps one OpenSSL cipher context that is keyed in the constructor and then reused for each
 * block. Blocks do not influence one another, so equal input gives equal output whatever the order
 * of calls.
 */
#include "framework/toolkit/Aes128BlockEncryptor.h"

#include "engine/core/Errors.h"

#include <openssl/evp.h>

namespace framework {

void Aes128BlockEncryptor::Free::operator()(evp_cipher_ctx_st* ctx) const {
    EVP_CIPHER_CTX_free(ctx); // also wipes the key schedule
}

Aes128BlockEncryptor::Aes128BlockEncryptor(std::span<const std::uint8_t> key) {
    // The block size doubles as the key length here, since both are 16 bytes in AES-128.
    if (key.size() != kBlockSize)
        throw engine::ArgumentError("Aes128BlockEncryptor: the key must be 16 bytes");
    _ctx.reset(EVP_CIPHER_CTX_new());
    // The context is already owned by _ctx, so a throw from here still frees it.
    if (!_ctx || EVP_EncryptInit_ex(_ctx.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(_ctx.get(), 0) != 1) {
        throw engine::InvalidOperationError("Aes128BlockEncryptor: the crypto library failed");
    }
}

Aes128BlockEncryptor::~Aes128BlockEncryptor() = default;

void Aes128BlockEncryptor::EncryptBlock(std::span<const std::uint8_t, kBlockSize> in,
                                        std::span<std::uint8_t, kBlockSize> out) {
    int written = 0;
    // A full block must come out at once; any other length counts as a failure.
    if (EVP_EncryptUpdate(_ctx.get(), out.data(), &written, in.data(), static_cast<int>(kBlockSize)) != 1 ||
        written != static_cast<int>(kBlockSize)) {
        throw engine::InvalidOperationError("Aes128BlockEncryptor: the crypto library failed");
    }
}

} // namespace framework
