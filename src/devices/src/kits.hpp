// The kits that ship beside the program in its folder "devices", and the
// small files the send screens read.
#pragma once

#include <filesystem>
#include <string>

namespace quarn::devices {

std::filesystem::path kit_folder();
std::filesystem::path iphone_kit();
std::filesystem::path android_kit();
// The PS5 build, stable or beta.
std::filesystem::path ps5_build_folder(bool beta);
std::filesystem::path ps5_address_file();

// Only a regular file counts as a kit: a folder of the name does not.
bool kit_present(const std::filesystem::path& path);
// The whole file, empty when it cannot be read.
std::string read_whole_file(const std::filesystem::path& path);
// Without the white space at the end, as isspace takes it.
std::string trim_end(std::string text);
// Without white space at either end.
std::string trim(const std::string& text);

} // namespace quarn::devices
