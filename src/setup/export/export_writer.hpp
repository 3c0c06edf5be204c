// One export, from the stored ROM to the file in the export folder.
#pragma once

#include <filesystem>
#include <string>

namespace quarn::cart {

// Empty on success, with `message` the result for the user and `written`
// the file; otherwise the reason, and no file was written.
std::string export_now(std::string& message, std::filesystem::path& written);

} // namespace quarn::cart
