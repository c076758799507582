/*
 * Holds the two guards that stream implementations call before touching data: one for the buffer
 * range, one for disposal.
 */
#include "framework/toolkit/Stream.h"

#include "engine/core/Errors.h"

#include <string>

namespace framework {

void Stream::CheckRange(std::size_t size, int32_t offset, int32_t count) {
    // Negative values are ruled out before the unsigned casts, which would turn them into huge
    // numbers. An offset equal to size passes with count 0.
    if (offset < 0 || count < 0 ||
        static_cast<uint64_t>(offset) + static_cast<uint64_t>(count) > static_cast<uint64_t>(size)) {
        throw engine::ArgumentOutOfRangeError("Stream: offset " + std::to_string(offset) + " and count " +
                                              std::to_string(count) + " do not fit a buffer of " +
                                              std::to_string(size) + " bytes");
    }
}

void Stream::ThrowIfDisposed() const {
    if (_disposed) throw engine::InvalidOperationError("Stream: cannot access a disposed stream");
}

} // namespace framework
