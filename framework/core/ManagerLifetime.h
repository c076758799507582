#pragma once
// The lifetime of a plain (non-component) manager: a cancellation that fires, immediately,
// when the manager goes. Its routines wait with Token(), so none of them resumes into a
// manager that no longer exists. The owner declares it as its last member and also calls
// End() first thing in its destructor, before anything the routines use is torn down.

#include "engine/core/Cancellation.h"

namespace framework {

class ManagerLifetime {
public:
    ManagerLifetime() { _source.SetImmediate(true); }
    ~ManagerLifetime() { _source.Cancel(); }
    ManagerLifetime(const ManagerLifetime&) = delete;
    ManagerLifetime& operator=(const ManagerLifetime&) = delete;

    engine::CancellationToken Token() const { return _source.Token(); }
    bool IsEnded() const { return _source.IsCancellationRequested(); }
    // Cancels every wait made with Token(); they unwind inside this call.
    void End() { _source.Cancel(); }

private:
    engine::CancellationTokenSource _source;
};

} // namespace framework
