#pragma once
// The record of every call made to the local ads service, for tests and for the
// desktop's debug view. Bounded: the oldest entries go first, since readiness is
// polled every frame in some game states.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

struct AdsCall {
    std::string method;            // "LoadInterstitial"
    std::vector<std::string> args; // arguments as text, in order; a missing optional is "-"
    int64_t frame = 0;             // Time::FrameCount() at the call

    std::string ToString() const; // "LoadInterstitial(unit-a)"
};

class AdsCallLog {
public:
    explicit AdsCallLog(std::size_t capacity = 10000);

    void Record(std::string method, std::vector<std::string> args = {});
    const std::deque<AdsCall>& Entries() const { return _entries; }
    int Count(std::string_view method) const;
    std::vector<AdsCall> Of(std::string_view method) const;
    // Entries pushed out by the capacity since the last Clear.
    int64_t Dropped() const { return _dropped; }
    void Clear();

private:
    std::size_t _capacity;
    std::deque<AdsCall> _entries;
    int64_t _dropped = 0;
};

} // namespace engine::platform
