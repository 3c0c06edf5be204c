#include "environment_variable.hpp"

#include <quarn/desktop_startup.hpp>

#include <windows.h>

#include <cstdlib>
#include <string>

// Windows raises no signal for a broken pipe: the write just fails.
void quarn::ignore_broken_pipes() {}

// Both the C runtime's copy of the environment and the process's own,
// which programs started later inherit.
void quarn::set_environment_variable(const char* name, const std::filesystem::path& value) {
    const std::wstring wide_name(name, name + std::char_traits<char>::length(name));
    _wputenv_s(wide_name.c_str(), value.c_str());
    SetEnvironmentVariableW(wide_name.c_str(), value.c_str());
}
