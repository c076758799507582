#pragma once
// A minimal coroutine type for the coroutine-rule fixtures: they must not depend on the
// engine's own task type to show what the check catches.

#include <coroutine>

struct FixtureTask {
    struct promise_type {
        FixtureTask get_return_object() { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
};
