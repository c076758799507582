/*
 * Implements a stream as a byte vector plus a position. Reads and writes start at the position and
 * move it forward by the bytes transferred; seeking and resizing change one of the two without
 * touching the other. Each method first refuses a disposed stream, then checks its arguments
 * before it changes anything, so a refused call leaves data and position as they were.
 */
#include "framework/toolkit/MemoryStream.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

namespace framework {

namespace {

constexpr int64_t kMaxLength = std::numeric_limits<int32_t>::max();

void CheckPosition(int64_t position, const char* what) {
    if (position < 0 || position > kMaxLength) {
        throw engine::ArgumentOutOfRangeError(std::string("MemoryStream: ") + what + " " +
                                              std::to_string(position) + " is outside 0.." +
                                              std::to_string(kMaxLength));
    }
}

} // namespace

int64_t MemoryStream::Length() const {
    ThrowIfDisposed();
    return static_cast<int64_t>(_data.size());
}

int64_t MemoryStream::Position() const {
    ThrowIfDisposed();
    return _position;
}

// The position may lie past the end of the data: a read there returns 0 and a write fills the gap.
void MemoryStream::SetPosition(int64_t position) {
    ThrowIfDisposed();
    CheckPosition(position, "position");
    _position = position;
}

int64_t MemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    ThrowIfDisposed();
    int64_t base = 0;
    switch (origin) {
    case SeekOrigin::Begin:
        base = 0;
        break;
    case SeekOrigin::Current:
        base = _position;
        break;
    case SeekOrigin::End:
        base = static_cast<int64_t>(_data.size());
        break;
    }
    // Both terms are bounded by the 32-bit range or by the caller's 64-bit value: test before adding.
    if ((offset > 0 && base > kMaxLength - offset) || (offset < 0 && base + offset < 0)) {
        throw engine::ArgumentOutOfRangeError("MemoryStream: seek to a position outside the stream's range");
    }
    // With 10 bytes stored, offset -3 from End gives 7, offset 5 gives 15, and -11 is refused
    // because it would fall below 0.
    _position = base + offset;
    return _position;
}

void MemoryStream::SetLength(int64_t length) {
    ThrowIfDisposed();
    CheckPosition(length, "length");
    // Growing adds zero bytes. Shrinking does not pull the position back, so it can end up past
    // the new end.
    _data.resize(static_cast<std::size_t>(length));
}

int32_t MemoryStream::Read(std::span<std::uint8_t> buffer, int32_t offset, int32_t count) {
    ThrowIfDisposed();
    CheckRange(buffer.size(), offset, count);
    // Negative when the position is past the end, which the next test treats like the end itself.
    const int64_t available = static_cast<int64_t>(_data.size()) - _position;
    if (available <= 0 || count == 0) return 0;
    const auto n = static_cast<int32_t>(std::min<int64_t>(available, count));
    std::copy_n(_data.begin() + static_cast<std::ptrdiff_t>(_position), n,
                buffer.begin() + static_cast<std::ptrdiff_t>(offset));
    _position += n;
    return n;
}

void MemoryStream::Write(std::span<std::uint8_t> buffer, int32_t offset, int32_t count) {
    ThrowIfDisposed();
    CheckRange(buffer.size(), offset, count);
    if (count == 0) return;
    // Added in 64 bits, since position and count can each be close to the 32-bit maximum.
    const int64_t end = _position + count;
    CheckPosition(end, "length");
    // With 4 bytes stored, position 6 and count 2, the data grows to 8 and bytes 4 and 5 are 0. A
    // write inside the existing data never shortens it.
    if (end > static_cast<int64_t>(_data.size()))
        _data.resize(static_cast<std::size_t>(end)); // gap reads as 0
    std::copy_n(buffer.begin() + static_cast<std::ptrdiff_t>(offset), count,
                _data.begin() + static_cast<std::ptrdiff_t>(_position));
    _position = end;
}

} // namespace framework
