// Breaks the rule: a lambda coroutine that captures.
#include "Coroutine.h"

int Run() {
    int value = 1;
    auto coroutine = [&value]() -> FixtureTask {
        ++value;
        co_return;
    };
    coroutine();
    return value;
}
