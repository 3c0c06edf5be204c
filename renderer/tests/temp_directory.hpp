// A fresh directory under the system's temporary folder, removed with
// everything in it when the test is done.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lantern_test {

class TempDirectory {
public:
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and path is
    // set only once the directory exists. If none could be made, path stays empty.
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lantern-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~TempDirectory() {
        // The overload with an error code reports a failure here instead of throwing out of the
        // destructor.
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    // A copy would remove the same directory a second time, or while the other object still uses
    // it.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path / name; }

    std::filesystem::path path;
};

// A file that cannot be opened gives an empty result, the same as an empty file.
inline std::vector<uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::string& contents) {
    std::ofstream file(path, std::ios::binary);
    file << contents;
}

} // namespace lantern_test
