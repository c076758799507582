#pragma once
// The cloud platform's own failure: an integer code and a message, as its services
// report them. Tasks of the cloud platform and its remote configuration fail with it.

#include "engine/core/Errors.h"

#include <cstdint>
#include <string>

namespace engine::platform {

class PlatformError : public Exception {
public:
    PlatformError(int32_t code, std::string message)
        : Exception("platform error " + std::to_string(code) + ": " + message), _code(code),
          _message(std::move(message)) {}

    int32_t Code() const { return _code; }
    const std::string& Message() const { return _message; }

private:
    int32_t _code;
    std::string _message;
};

} // namespace engine::platform
