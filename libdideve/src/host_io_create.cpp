#include <dideve/host_io.hpp>

#include <system_error>

int dideve::host_io::create_new(const std::filesystem::path& path, unsigned permissions) {
    // Removing a link removes the link, never what it names. Should another
    // name appear between the removal and the creation, the creation fails
    // rather than write through it.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return open(path, write_only | create | exclusive | no_follow, permissions);
}
