// A program or mod version: major.minor.patch with an optional "-" or "+"
// suffix.
#pragma once

#include <cstdint>
#include <string>

namespace dideve {

struct Version {
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t patch = 0;
    // Empty, or starting with '-' or '+'.
    std::string suffix;

    // Numbers are decimal and at most 65535. `out` changes only on success.
    static bool from_string(const std::string& text, Version& out);
    std::string to_string() const;
};

const Version& get_project_version();
void set_project_version(const Version& version);

} // namespace dideve
