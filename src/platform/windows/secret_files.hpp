// Where the secret store keeps a key's file.
#pragma once

#include <filesystem>
#include <string>

namespace quarn {

// LOCALAPPDATA\Velmor\secrets\<key>.dpapi; empty when LOCALAPPDATA is unset
// or empty.
std::filesystem::path secret_file_path(const std::string& key);

} // namespace quarn
