#include <dideve/version.hpp>

namespace {

dideve::Version project_version;

} // namespace

std::string dideve::Version::to_string() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch) + suffix;
}

void dideve::set_project_version(const Version& version) { project_version = version; }

const dideve::Version& dideve::get_project_version() { return project_version; }
