/*
 * Tells clear-text addresses of other machines from those of this one by cutting the host out of
 * the address and testing its text, with no name lookup.
 */
#include "plain_http.hpp"

#include <quarn/sockets.hpp>

namespace quarn {
namespace {

// The host of "http://host[:port]/..." names this machine.
bool loopback_host(const std::string& address) {
    std::string host = address.substr(std::string("http://").size());
    host = host.substr(0, host.find_first_of("/?#"));
    // With a user part, as in localhost:x@host, the cut at the first colon below would leave
    // localhost, though the real host follows the "@".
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

} // namespace

bool plain_http_off_this_machine(const std::string& address) {
    return address.starts_with("http://") && !loopback_host(address);
}

} // namespace quarn
