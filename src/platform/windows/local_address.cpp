// The computer's IPv4 address on the local network, from the adapter list.
#include <quarn/platform.hpp>

#include "address_choice.hpp"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>

#include <vector>

namespace quarn::net {
namespace {

constexpr ULONG first_buffer_size = 16384;
constexpr DWORD interface_software_loopback = 24;
constexpr DWORD interface_ethernet = 6;
constexpr DWORD interface_wireless = 71;

// Started once per process by the first caller; a failed start stays failed.
bool winsock_started() {
    static const bool started = [] {
        WSADATA data{};
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

// The adapter list in an 8-byte aligned buffer; empty on failure.
std::vector<unsigned long long> adapter_list() {
    constexpr ULONG flags =
        GAA_FLAG_INCLUDE_GATEWAYS | GAA_FLAG_SKIP_DNS_SERVER | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_ANYCAST;
    ULONG size = first_buffer_size;
    std::vector<unsigned long long> buffer(size / sizeof(unsigned long long) + 1, 0);
    ULONG result =
        GetAdaptersAddresses(AF_INET, flags, nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    if (result == ERROR_BUFFER_OVERFLOW) {
        buffer.assign(size / sizeof(unsigned long long) + 1, 0);
        result = GetAdaptersAddresses(AF_INET, flags, nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()),
                                      &size);
    }
    if (result != NO_ERROR)
        buffer.clear();
    return buffer;
}

std::string dotted(const SOCKET_ADDRESS& address) {
    if (address.lpSockaddr == nullptr || address.lpSockaddr->sa_family != AF_INET)
        return {};
    char text[INET_ADDRSTRLEN] = {};
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(address.lpSockaddr);
    if (inet_ntop(AF_INET, &v4->sin_addr, text, sizeof(text)) == nullptr)
        return {};
    return text;
}

} // namespace

std::string choose_local_address(const std::vector<AdapterView>& adapters) {
    std::string chosen;
    for (const AdapterView& adapter : adapters) {
        if (!adapter.up || adapter.interface_type == interface_software_loopback)
            continue;
        const bool preferred = adapter.has_gateway && (adapter.interface_type == interface_ethernet ||
                                                       adapter.interface_type == interface_wireless);
        for (const std::string& text : adapter.addresses) {
            if (text.empty() || text.starts_with("169.254."))
                continue;
            if (preferred)
                return text;
            if (chosen.empty())
                chosen = text;
        }
    }
    return chosen;
}

std::string local_address() {
    if (!winsock_started())
        return {};
    std::vector<unsigned long long> buffer = adapter_list();
    if (buffer.empty())
        return {};
    std::vector<AdapterView> adapters;
    for (auto* adapter = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter != nullptr;
         adapter = adapter->Next) {
        AdapterView& view = adapters.emplace_back();
        view.up = adapter->OperStatus == IfOperStatusUp;
        view.interface_type = adapter->IfType;
        view.has_gateway = adapter->FirstGatewayAddress != nullptr;
        for (auto* unicast = adapter->FirstUnicastAddress; unicast != nullptr; unicast = unicast->Next)
            view.addresses.push_back(dotted(unicast->Address));
    }
    return choose_local_address(adapters);
}

} // namespace quarn::net
