#pragma once
// Named failures: where an operation fails, the C++ code throws one of
// these, and the engine catches them at every callback boundary and logs them.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

struct Exception : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct NullReferenceError : Exception {
    using Exception::Exception;
};
struct IndexOutOfRangeError : Exception {
    using Exception::Exception;
};
struct ArgumentOutOfRangeError : Exception {
    using Exception::Exception;
};
struct ArgumentError : Exception {
    using Exception::Exception;
};
struct InvalidOperationError : Exception {
    using Exception::Exception;
};
struct InvalidCastError : Exception {
    using Exception::Exception;
};
struct FormatError : Exception {
    using Exception::Exception;
};
struct KeyNotFoundError : Exception {
    using Exception::Exception;
};
struct SerializationError : Exception {
    using Exception::Exception;
};
struct OverflowError : Exception {
    using Exception::Exception;
};
// Cancellation: an outcome apart from a fault.
struct OperationCanceled : Exception {
    OperationCanceled() : Exception("The operation was canceled.") {}
    using Exception::Exception;
};

// Bounds-checked element access.
template <class C> auto& At(C& c, std::size_t i) {
    if (i >= c.size()) {
        throw IndexOutOfRangeError("Index " + std::to_string(i) + " is out of range (size " +
                                   std::to_string(c.size()) + ")");
    }
    return c[i];
}

// Signed index variant: negative indices fail the same way.
template <class C> auto& At(C& c, long long i) {
    if (i < 0) throw IndexOutOfRangeError("Index " + std::to_string(i) + " is out of range");
    return At(c, static_cast<std::size_t>(i));
}
template <class C> auto& At(C& c, int i) {
    return At(c, static_cast<long long>(i));
}

template <class T> T& Deref(T* p, std::string_view what) {
    if (p == nullptr) throw NullReferenceError(std::string(what) + " is null");
    return *p;
}

} // namespace engine
