/*
 * Feeds made-up adapter lists to choose_local_address and compares its pick, then asks
 * local_address for the real machine's answer. The first part pins the order of preference; the
 * second can only check the form of the text, as the adapters differ between machines.
 */
#include <quarn/platform.hpp>

#include "address_choice.hpp"

#include <gtest/gtest.h>

namespace {

using quarn::net::AdapterView;

constexpr unsigned long ethernet = 6;
constexpr unsigned long wireless = 71;
constexpr unsigned long loopback = 24;
constexpr unsigned long tunnel = 131;

struct Case {
    const char* name;
    // Each adapter is written as up or down, interface type, whether it has a gateway, then its
    // addresses in order.
    std::vector<AdapterView> adapters;
    const char* expected;
};

TEST(WindowsLocalAddress, PrefersWiredOrWifiWithAGatewayAndSkipsLinkLocal) {
    const Case cases[] = {
        {"nothing", {}, ""},
        {"loopback only", {{true, loopback, true, {"127.0.0.1"}}}, ""},
        {"link-local only", {{true, ethernet, true, {"169.254.3.4"}}}, ""},
        {"link-local skipped for the next address",
         {{true, ethernet, true, {"169.254.3.4", "192.168.1.20"}}},
         "192.168.1.20"},
        {"down adapter", {{false, ethernet, true, {"192.168.1.20"}}}, ""},
        {"wired without gateway, then Wi-Fi with one",
         {{true, ethernet, false, {"10.0.0.2"}}, {true, wireless, true, {"192.168.1.30"}}},
         "192.168.1.30"},
        {"virtual first stands in until a preferred one",
         {{true, tunnel, false, {"172.16.0.1"}}, {true, ethernet, true, {"192.168.1.40"}}},
         "192.168.1.40"},
        {"virtual with gateway is not preferred",
         {{true, tunnel, true, {"172.16.0.1"}}, {true, ethernet, false, {"10.0.0.2"}}},
         "172.16.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quarn::net::choose_local_address(c.adapters), c.expected);
    }
}

// Wine answers with the host's own adapters: whatever they are, the answer
// is dotted IPv4 text that is neither loopback nor link-local.
TEST(WindowsLocalAddress, TheSystemsListGivesAUsableAddressOrNone) {
    const std::string address = quarn::net::local_address();
    // A machine with no network is a valid host for this test.
    if (address.empty())
        return;
    EXPECT_EQ(std::count(address.begin(), address.end(), '.'), 3) << address;
    EXPECT_FALSE(address.starts_with("127.")) << address;
    EXPECT_FALSE(address.starts_with("169.254.")) << address;
}

} // namespace
