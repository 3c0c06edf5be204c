// Setting the process's environment, one body per desktop platform
// (desktop_startup_<platform>.cpp).
#pragma once

#include <filesystem>

namespace quarn {

// Sets `name` for this process and the programs it starts later.
void set_environment_variable(const char* name, const std::filesystem::path& value);

} // namespace quarn
