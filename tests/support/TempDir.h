#pragma once
// A fresh temporary folder for one test, removed with everything in it at destruction.

#include <filesystem>
#include <string_view>

namespace testing_support {

class TempDir {
public:
    // Creates <system temp folder>/slime-<prefix>-XXXXXX; throws std::runtime_error on failure.
    explicit TempDir(std::string_view prefix = "test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

} // namespace testing_support
