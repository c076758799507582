#pragma once
// The value of a stream that only says "something happened" (a click, a frame).

namespace engine {

struct Unit {
    friend constexpr bool operator==(Unit, Unit) = default;
};

} // namespace engine
