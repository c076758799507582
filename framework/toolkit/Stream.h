#pragma once
// A seekable byte stream: the interface that stream wrappers (the counter-mode stream) and stores
// (MemoryStream) share. Positions and lengths are 64-bit; a buffer is addressed as (buffer, offset,
// count), checked against the buffer's size. Dispose releases what the stream holds; a stream is
// disposed at destruction too, and disposing twice does nothing the second time.

#include <cstddef>
#include <cstdint>
#include <span>

namespace framework {

enum class SeekOrigin { Begin, Current, End };

class Stream {
public:
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    virtual ~Stream() = default;

    virtual bool CanRead() const = 0;
    virtual bool CanSeek() const = 0;
    virtual bool CanWrite() const = 0;
    virtual int64_t Length() const = 0;
    virtual int64_t Position() const = 0;
    virtual void SetPosition(int64_t position) = 0;
    // The new position.
    virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
    virtual void SetLength(int64_t length) = 0;
    // Up to count bytes into buffer[offset ..]; returns how many were delivered, 0 at the end.
    virtual int32_t Read(std::span<std::uint8_t> buffer, int32_t offset, int32_t count) = 0;
    // Writes buffer[offset .. offset + count - 1]. The buffer is not const: a wrapper may transform
    // the bytes in place on their way through (CounterModeCryptoStream does).
    virtual void Write(std::span<std::uint8_t> buffer, int32_t offset, int32_t count) = 0;
    virtual void Flush() = 0;

    void Dispose() {
        if (_disposed) return;
        _disposed = true;
        OnDispose();
    }
    bool IsDisposed() const { return _disposed; }

protected:
    Stream() = default;
    // Runs once, at the first Dispose.
    virtual void OnDispose() {}
    // Throws engine::ArgumentOutOfRangeError unless offset and count are non-negative and
    // buffer[offset .. offset + count - 1] lies inside a buffer of size bytes.
    static void CheckRange(std::size_t size, int32_t offset, int32_t count);
    // Throws engine::InvalidOperationError once the stream is disposed.
    void ThrowIfDisposed() const;

private:
    bool _disposed = false;
};

} // namespace framework
