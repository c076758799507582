// Keeps the rules: coroutines take their parameters by value, lambda coroutines capture
// nothing, and capturing lambdas that are not coroutines are fine.
#include "Coroutine.h"

#include <string>
#include <utility>

struct Owner {
    int count = 0;
    FixtureTask Step(int by) {
        count += by;
        co_return;
    }
};

FixtureTask Append(std::string text, std::string* out) {
    *out += text;
    co_return;
}

int Run() {
    Owner owner;
    owner.Step(2);
    std::string out;
    Append("a", &out);
    auto coroutine = [](Owner* target, int by) -> FixtureTask {
        target->count += by;
        co_return;
    };
    coroutine(&owner, 3);
    auto capturing = [&owner](int by) { owner.count += by; };
    capturing(4);
    auto byReference = [](const std::string& text) { return text.size(); };
    return owner.count + static_cast<int>(byReference(std::move(out)));
}
