/*
 * Remembers a variable's earlier value, or its absence, and restores exactly that at destruction.
 */
#include "tests/support/ScopedEnv.h"

#include <cstdlib>

namespace testing_support {

ScopedEnv::ScopedEnv(const char* name, const char* value) : _name(name) {
    // Copied before the change, as setenv may invalidate the pointer from getenv.
    if (const char* old = std::getenv(name)) _old = old;
    if (value != nullptr) {
        ::setenv(name, value, 1);
    } else {
        ::unsetenv(name);
    }
}

ScopedEnv::~ScopedEnv() {
    if (_old) {
        ::setenv(_name.c_str(), _old->c_str(), 1);
    } else {
        ::unsetenv(_name.c_str());
    }
}

} // namespace testing_support
