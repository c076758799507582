#pragma once
// A stream over a growable byte array in memory: readable, writable and seekable until disposed.
// Writing past the end zero-fills the gap; the length is capped at the 32-bit range.

#include "framework/toolkit/Stream.h"

#include <cstdint>
#include <span>
#include <vector>

namespace framework {

class MemoryStream final : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<std::uint8_t> bytes) : _data(std::move(bytes)) {}
    ~MemoryStream() override { Dispose(); }

    bool CanRead() const override { return !IsDisposed(); }
    bool CanSeek() const override { return !IsDisposed(); }
    bool CanWrite() const override { return !IsDisposed(); }
    int64_t Length() const override;
    int64_t Position() const override;
    void SetPosition(int64_t position) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t length) override;
    int32_t Read(std::span<std::uint8_t> buffer, int32_t offset, int32_t count) override;
    void Write(std::span<std::uint8_t> buffer, int32_t offset, int32_t count) override;
    void Flush() override { ThrowIfDisposed(); }

    // The stored bytes (kept after Dispose, for inspection).
    const std::vector<std::uint8_t>& Bytes() const { return _data; }

private:
    std::vector<std::uint8_t> _data;
    int64_t _position = 0;
};

} // namespace framework
