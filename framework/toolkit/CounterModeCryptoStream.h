#pragma once
// A seekable stream that wraps another one and XORs every byte written or read through it with an
// AES-128 counter-mode key stream: the byte at position p of the inner stream uses byte p % 16 of
// the encryption of the counter block (p / 16 + 1 as 64-bit little-endian in bytes 0..7, zeros in
// 8..15). Any position can therefore be read or rewritten on its own.
//
// IT PROTECTS NOTHING OF VALUE. NEVER USE IT FOR SAVED DATA OR ANY SECRET.
//   - There is no nonce: the key stream depends only on the password, the salt and the position, so
//     two writes at one position give away the XOR of their plain bytes.
//   - The key comes from PBKDF1 with SHA-1 and 100 iterations over the password and the salt: cheap
//     to guess.
//   - Nothing is authenticated: a wrong password, a wrong salt or altered bytes read back as wrong
//     bytes, never as an error.
// It is a light scrambling of data that is not secret, and nothing more.
//
// Write enciphers the caller's buffer in place, so the caller holds the enciphered bytes afterwards.
// Position, length, seeking and flushing pass straight to the inner stream, whose failures reach the
// caller unchanged. Disposing (or destroying) the stream drops its key and, while DisposeInnerStream
// is set (the default), disposes the inner stream as well.

#include "framework/toolkit/Aes128BlockEncryptor.h"
#include "framework/toolkit/Stream.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace framework {

class CounterModeCryptoStream final : public Stream {
public:
    static constexpr int32_t kKeyDerivationIterations = 100;

    // The key is PBKDF1-SHA-1 over the password's bytes followed by the salt (any length).
    CounterModeCryptoStream(std::shared_ptr<Stream> innerStream, std::string_view password,
                            std::span<const std::uint8_t> salt);
    ~CounterModeCryptoStream() override;

    bool DisposeInnerStream() const { return _disposeInnerStream; }
    void SetDisposeInnerStream(bool on) { _disposeInnerStream = on; }

    bool CanRead() const override { return _innerStream->CanRead(); }
    bool CanSeek() const override { return _innerStream->CanSeek(); }
    bool CanWrite() const override { return _innerStream->CanWrite(); }
    int64_t Length() const override { return _innerStream->Length(); }
    int64_t Position() const override { return _innerStream->Position(); }
    void SetPosition(int64_t position) override { _innerStream->SetPosition(position); }
    int64_t Seek(int64_t offset, SeekOrigin origin) override { return _innerStream->Seek(offset, origin); }
    void SetLength(int64_t length) override { _innerStream->SetLength(length); }
    void Flush() override { _innerStream->Flush(); }

    // Reads from the inner stream and deciphers the bytes delivered.
    int32_t Read(std::span<std::uint8_t> buffer, int32_t offset, int32_t count) override;
    // Enciphers buffer[offset .. offset + count - 1] in place, then writes it to the inner stream.
    void Write(std::span<std::uint8_t> buffer, int32_t offset, int32_t count) override;

    // XORs buffer[offset .. offset + count - 1] with the key stream from the given position on.
    void ApplyKeyStream(std::span<std::uint8_t> buffer, int32_t offset, int32_t count, int64_t position);

protected:
    void OnDispose() override;

private:
    std::shared_ptr<Stream> _innerStream;
    std::unique_ptr<Aes128BlockEncryptor> _encryptor; // the cipher under the derived key
    bool _disposeInnerStream = true;
};

} // namespace framework
