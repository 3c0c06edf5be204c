// An empty folder of the test's own, removed with everything in it.
#pragma once

#include <filesystem>
#include <string>

#include <windows.h>

class TemporaryFolder {
public:
    TemporaryFolder() {
        static int count = 0;
        // The process id keeps a parent and its child apart, the count the folders within one
        // process.
        path_ = std::filesystem::temp_directory_path() /
                ("velmor-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count));
        // Process ids are reused, so an earlier run may have left a folder of this name.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        // The error code keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
