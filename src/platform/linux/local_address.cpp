#include <quarn/platform.hpp>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <string_view>

namespace {

// Wired and Wi-Fi interfaces are the ones phones share a network with:
// "eth0" and "wlan0" in the old naming, "enp3s0" and "wlp2s0" in the new.
bool preferred_interface(std::string_view name) {
    return name.starts_with("en") || name.starts_with("eth") || name.starts_with("wl");
}

} // namespace

// The first address of a wired or Wi-Fi interface, else the last usable one
// of any other (a tunnel or bridge, say). Interfaces that are down or loop
// back are not on a network.
std::string quarn::net::local_address() {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0)
        return {};
    std::string answer;
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr, text, sizeof(text));
        if (std::string_view(text).starts_with("169.254."))
            continue;
        answer = text;
        if (preferred_interface(entry->ifa_name))
            break;
    }
    ::freeifaddrs(interfaces);
    return answer;
}
