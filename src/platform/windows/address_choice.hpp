// Which adapter address is the computer's local network address.
#pragma once

#include <string>
#include <vector>

namespace quarn::net {

struct AdapterView {
    bool up = false;
    unsigned long interface_type = 0;
    bool has_gateway = false;
    std::vector<std::string> addresses; // dotted IPv4 text, in list order
};

// A wired or Wi-Fi adapter with a gateway is the one the local network
// reaches; any other adapter's address only stands in until one is found.
// Loopback adapters, adapters that are down and link-local addresses
// (169.254.x.x) never qualify.
std::string choose_local_address(const std::vector<AdapterView>& adapters);

} // namespace quarn::net
