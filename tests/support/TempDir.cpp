/*
 * Lets mkdtemp choose a unique name and create the folder in one step, and keeps the path until
 * the destructor removes the tree.
 */
#include "tests/support/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace testing_support {

TempDir::TempDir(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("slime-" + std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("TempDir: mkdtemp failed for " + pattern + ": " +
                                 std::generic_category().message(errno));
    }
    _path = buffer.data();
}

TempDir::~TempDir() {
    std::error_code ec; // never throws from a destructor; a leftover folder is harmless
    std::filesystem::remove_all(_path, ec);
}

} // namespace testing_support
