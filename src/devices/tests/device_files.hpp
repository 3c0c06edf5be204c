// Small files the device tests make: kits, stand-in programs and what they
// leave behind.
#pragma once

#include "test_files.hpp"

#include <devices/process.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace devices_test {

using quarn_test::read_text;
using quarn_test::TestFolder;

// A folder name that a command line, a C library or a code-page conversion
// could cut apart or garble: spaces, an apostrophe, letters outside ASCII,
// and double quotes where the system allows them in a name.
#ifdef _WIN32
inline const std::filesystem::path awkward_folder_name = u8"the program's földer (Юникод)";
#else
inline const std::filesystem::path awkward_folder_name = u8"the \"program's\" földer (Юникод)";
#endif

// PATH's separator as the system writes it.
#ifdef _WIN32
inline constexpr const char* path_list_separator = ";";
#else
inline constexpr const char* path_list_separator = ":";
#endif

inline std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// A file the program writes in text mode, read the same way: its line ends
// are '\n' here whatever the system writes ("\r\n" on Windows).
inline std::string read_as_text(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

// A program file's name on this system, with the extension this test
// program's own file has (".exe" on Windows).
inline std::string program_name(const std::string& name) {
    return name + quarn::devices::own_program_file().extension().string();
}

// A stand-in program that the build put beside the test program, copied
// into `folder` as the program `name`; its path.
inline std::filesystem::path install_stand_in(const std::string& stand_in, const std::filesystem::path& folder,
                                              const std::string& name) {
    const std::filesystem::path built = quarn::devices::own_program_file().parent_path() / program_name(stand_in);
    const std::filesystem::path installed = folder / program_name(name);
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(built, installed, std::filesystem::copy_options::overwrite_existing);
    return installed;
}

} // namespace devices_test
