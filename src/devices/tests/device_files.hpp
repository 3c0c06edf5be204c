// Small files the device tests make: kits, fake programs and what they
// leave behind.
#pragma once

#include "test_files.hpp"

#include <filesystem>
#include <fstream>
#include <string>

namespace devices_test {

using quarn_test::read_text;
using quarn_test::TestFolder;

inline void write_text(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A shell script standing in for another program.
inline void write_script(const std::filesystem::path& path, const std::string& body) {
    write_text(path, "#!/bin/sh\n" + body);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec);
}

} // namespace devices_test
