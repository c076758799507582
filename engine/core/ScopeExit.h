#pragma once
// Runs a callable when the scope that holds it ends, on every way out: a return, a thrown
// error, a coroutine frame destroyed while suspended. It is how a pause, an input mask or a
// loading cover taken at the top of a function is given back however the function ends:
//
//     ++holds;
//     ScopeExit release([&] { --holds; });
//
// Release() dismisses it (the release was handed on, or done by hand). A callable that
// throws is caught and logged: a destructor must not throw, and the scope is often being
// left because of another error already.

#include "engine/core/Debug.h"

#include <exception>
#include <type_traits>
#include <utility>

namespace engine {

template <class F> class [[nodiscard]] ScopeExit {
    static_assert(std::is_invocable_v<F&>, "ScopeExit needs a callable taking no arguments");

public:
    explicit ScopeExit(F fn) noexcept(std::is_nothrow_move_constructible_v<F>) : _fn(std::move(fn)) {}
    // The moved-from guard is dismissed: the callable runs once, at the end of the new owner.
    ScopeExit(ScopeExit&& other) noexcept(std::is_nothrow_move_constructible_v<F>)
        : _fn(std::move(other._fn)), _armed(std::exchange(other._armed, false)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ScopeExit& operator=(ScopeExit&&) = delete;

    ~ScopeExit() {
        if (!_armed) return;
        _armed = false;
        try {
            _fn();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }

    // The callable will not run.
    void Release() noexcept { _armed = false; }

private:
    F _fn;
    bool _armed = true;
};

template <class F> ScopeExit(F) -> ScopeExit<F>;

} // namespace engine
