// The read-me files saved beside the phone apps.
#pragma once

#include <filesystem>

namespace quarn::devices {

void write_iphone_readme(const std::filesystem::path& file);
void write_android_readme(const std::filesystem::path& file);

} // namespace quarn::devices
