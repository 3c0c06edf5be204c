#include <content/season_server.hpp>

#include "pak_files.hpp"
#include "plain_http.hpp"

#include <dideveui/file.hpp>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace quarn {
namespace {

std::string configured_address() {
    if (const char* address = std::getenv("QUARN_PAK_SERVER"))
        return address;
    return read_file(dideveui::file::get_program_path() / "paks" / "server");
}

// The packs the server names are checked by hash against its catalog, so a
// catalog read in the clear could hand over any pack at all: plain HTTP is
// only for a server on this machine, as the tests run one.
bool refused_in_the_clear(const std::string& address) {
    if (!plain_http_off_this_machine(address))
        return false;
    static std::mutex mutex;
    static std::string& logged = *new std::string;
    std::lock_guard lock(mutex);
    if (logged != address) {
        logged = address;
        std::fprintf(stderr, "[season pak] the season server %s isn't HTTPS: not used\n", address.c_str());
    }
    return true;
}

} // namespace

std::string pak_server() {
    std::string address = trimmed(configured_address());
    if (!address.starts_with("https://") && !address.starts_with("http://"))
        return {};
    if (refused_in_the_clear(address))
        return {};
    if (!address.ends_with("/"))
        address += "/";
    return address;
}

} // namespace quarn
