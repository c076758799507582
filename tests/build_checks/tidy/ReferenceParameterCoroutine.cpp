// Breaks the rule: a coroutine taking a reference parameter.
#include "Coroutine.h"

#include <string>

FixtureTask Append(const std::string& text, std::string out) {
    out += text;
    co_return;
}
