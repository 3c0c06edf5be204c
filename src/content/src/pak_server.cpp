#include <content/season_server.hpp>

#include "pak_files.hpp"

#include <dideveui/file.hpp>

#include <quarn/sockets.hpp>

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

// The host of "http://host[:port]/..." names this machine.
bool loopback_host(const std::string& address) {
    std::string host = address.substr(std::string("http://").size());
    host = host.substr(0, host.find_first_of("/?#"));
    if (host.find('@') != std::string::npos)
        return false;
    if (!host.empty() && host.front() == '[') {
        const size_t end = host.find(']');
        if (end == std::string::npos)
            return false;
        in6_addr v6{};
        return ::inet_pton(AF_INET6, host.substr(1, end - 1).c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
    }
    host = host.substr(0, host.find(':'));
    if (host == "localhost")
        return true;
    in_addr v4{};
    return ::inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

// The packs the server names are checked by hash against its catalog, so a
// catalog read in the clear could hand over any pack at all: plain HTTP is
// only for a server on this machine, as the tests run one.
bool refused_in_the_clear(const std::string& address) {
    if (!address.starts_with("http://") || loopback_host(address))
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
