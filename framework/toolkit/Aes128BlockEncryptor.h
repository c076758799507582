#pragma once
// One AES-128 key, set up once, that enciphers single 16-byte blocks (the codebook mode without
// padding, on OpenSSL's EVP interface). Counter-mode key streams are built from it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

struct evp_cipher_ctx_st;

namespace framework {

class Aes128BlockEncryptor {
public:
    static constexpr std::size_t kBlockSize = 16;

    // The key must be 16 bytes (engine::ArgumentError otherwise).
    explicit Aes128BlockEncryptor(std::span<const std::uint8_t> key);
    ~Aes128BlockEncryptor();
    Aes128BlockEncryptor(const Aes128BlockEncryptor&) = delete;
    Aes128BlockEncryptor& operator=(const Aes128BlockEncryptor&) = delete;

    void EncryptBlock(std::span<const std::uint8_t, kBlockSize> in, std::span<std::uint8_t, kBlockSize> out);

private:
    struct Free {
        void operator()(evp_cipher_ctx_st* ctx) const;
    };
    std::unique_ptr<evp_cipher_ctx_st, Free> _ctx;
};

} // namespace framework
