/*
 * Searches the recorded calls by whole-string equality; a test can check order by comparing two
 * IndexOf results, which give the first match or -1.
 */
#include "tests/support/EngineFixture.h"

#include <algorithm>

namespace testing_support {

bool CallLog::Has(const std::string& s) const {
    return IndexOf(s) >= 0;
}

int CallLog::CountOf(const std::string& s) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), s));
}

int CallLog::IndexOf(const std::string& s) const {
    auto it = std::find(calls.begin(), calls.end(), s);
    return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
}

} // namespace testing_support
