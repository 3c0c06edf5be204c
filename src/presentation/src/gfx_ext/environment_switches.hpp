// Development switches of the display-list hooks, read from the environment.
#pragma once

#include <cstdlib>

namespace quarn::gfx_ext {

// On unless its value starts with "0".
inline bool switch_on_unless_zero(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr || value[0] != '0';
}

inline bool switch_set(const char* name) { return std::getenv(name) != nullptr; }

} // namespace quarn::gfx_ext
