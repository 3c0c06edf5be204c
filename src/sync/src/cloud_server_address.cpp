#include <sync/cloud_http.hpp>

#include <algorithm>
#include <cctype>

namespace quarn::savesync::cloud {
namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The host of what follows "http://": user details before an "@" and the
// port are not part of it, so "http://localhost@elsewhere" names elsewhere.
std::string host_of(const std::string& rest) {
    std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    const size_t at = authority.rfind('@');
    if (at != std::string::npos)
        authority.erase(0, at + 1);
    if (authority.starts_with("[")) {
        const size_t end = authority.find(']');
        return end == std::string::npos ? std::string() : authority.substr(1, end - 1);
    }
    return authority.substr(0, authority.find(':'));
}

} // namespace

bool server_allowed(const std::string& server) {
    const std::string address = lower(server);
    if (address.starts_with("https://"))
        return true;
    if (!address.starts_with("http://"))
        return false;
    const std::string host = host_of(address.substr(7));
    return host == "127.0.0.1" || host == "::1" || host == "localhost";
}

} // namespace quarn::savesync::cloud
