// The program's own version, written into files that other versions read.
#pragma once

#include <cstdint>
#include <string>

namespace dideve {

struct Version {
    int32_t major = 0;
    int32_t minor = 0;
    int32_t patch = 0;
    // Empty, or beginning with "-" or "+".
    std::string suffix;

    std::string to_string() const;
};

// Set once by the runtime's start from the application's version.
void set_project_version(const Version& version);
const Version& get_project_version();

} // namespace dideve
