// Sets or clears an environment variable for one test and puts the old
// value back afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace lantern_test {

class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name_, const char* value) : name(name_) {
        if (const char* old = std::getenv(name)) {
            saved = old;
        }
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvironmentOverride() { saved ? setenv(name, saved->c_str(), 1) : unsetenv(name); }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    const char* name;
    std::optional<std::string> saved;
};

} // namespace lantern_test
