// The data folder of the program, where every stored file lives.
#pragma once

#include <filesystem>

namespace dideve {

// Called by the application before anything reads or writes stored files.
void register_config_path(std::filesystem::path path);
std::filesystem::path get_config_path();

} // namespace dideve
