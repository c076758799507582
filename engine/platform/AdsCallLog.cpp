/*
 * Keeps the newest calls in a queue, each stamped with the frame it was recorded on. Count and Of
 * scan what is still held for an exact method name, so entries already pushed out are not found.
 */
#include "engine/platform/AdsCallLog.h"

#include "engine/core/Errors.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine::platform {

std::string AdsCall::ToString() const {
    std::string text = method + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) text += ", ";
        text += args[i];
    }
    return text + ")";
}

AdsCallLog::AdsCallLog(std::size_t capacity) : _capacity(capacity) {
    // With no room, the first Record would find the queue full and pop from an empty deque.
    if (capacity == 0) throw ArgumentOutOfRangeError("An ads call log needs room for one entry");
}

void AdsCallLog::Record(std::string method, std::vector<std::string> args) {
    // One out for one in, so the size never passes the capacity.
    if (_entries.size() == _capacity) {
        _entries.pop_front();
        ++_dropped;
    }
    _entries.push_back(AdsCall{std::move(method), std::move(args), Time::FrameCount()});
}

int AdsCallLog::Count(std::string_view method) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [&](const AdsCall& c) { return c.method == method; }));
}

std::vector<AdsCall> AdsCallLog::Of(std::string_view method) const {
    std::vector<AdsCall> out;
    for (const auto& c : _entries) {
        if (c.method == method) out.push_back(c);
    }
    return out;
}

void AdsCallLog::Clear() {
    _entries.clear();
    _dropped = 0;
}

} // namespace engine::platform
