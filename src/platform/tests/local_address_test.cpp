// The local network address, read in network namespaces that the test makes
// and fills with interfaces of its own (veth pairs with documentation
// addresses, which nothing is sent to).
#include <quarn/platform.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// POSIX leaves this declaration to the program; run() passes it on, so `ip` is started with the
// test's own environment.
extern char** environ;

namespace {

struct Interface {
    std::string name;
    std::string address; // with its prefix length
    bool up = true;
};

// Exit codes of the forked child, beside 0 for an answer that was written. The refused namespace
// has a code of its own, so that the test can tell it from a failing `ip` command.
constexpr int no_namespace = 2;
constexpr int setup_failed = 3;

// The arguments come by value because argv needs pointers to writable characters. Only a normal
// exit with code 0 counts as success; a command that is not found or dies of a signal gives false.
bool run(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Makes a veth pair, so "eth0" gets the peer "eth0p", and stops at the first command that fails.
// The peer is left down and without an address.
bool add(const Interface& interface) {
    const std::string& name = interface.name;
    return run({"ip", "link", "add", name, "type", "veth", "peer", "name", name + "p"}) &&
           run({"ip", "addr", "add", interface.address, "dev", name}) &&
           (!interface.up || run({"ip", "link", "set", name, "up"}));
}

// The answer in a child process that has a network namespace of its own with
// the loopback interface and `interfaces` in that order. The exit code says
// when the namespace or the interfaces could not be made.
std::pair<int, std::string> address_in_namespace(const std::vector<Interface>& interfaces) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return {setup_failed, {}};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        // Only the child moves to the new namespace, and the `ip` commands it starts inherit it;
        // the parent's network stays as it was.
        if (::unshare(CLONE_NEWNET) != 0)
            std::_Exit(no_namespace);
        // The loopback interface of a new namespace starts out down.
        if (!run({"ip", "link", "set", "lo", "up"}))
            std::_Exit(setup_failed);
        for (const Interface& interface : interfaces) {
            if (!add(interface))
                std::_Exit(setup_failed);
        }
        const std::string answer = quarn::net::local_address();
        // An empty answer writes zero bytes and still counts as written, which the cases without a
        // usable address rely on.
        const bool written = ::write(ends[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
        std::_Exit(written ? 0 : setup_failed);
    }
    ::close(ends[1]);
    std::string answer;
    char buffer[64];
    // The parent has closed its own writing end, so read returns 0 once the child is gone. With
    // that end still open the loop would wait forever.
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<size_t>(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that died of a signal has no exit code and is reported as a failed setup.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : setup_failed, answer};
}

TEST(LocalAddress, PrefersWiredAndWiFiAndNeverLinkLocal) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "network namespaces need root";
    struct Case {
        const char* what;
        std::vector<Interface> interfaces;
        std::string expected;
    };
    // Interfaces are created in the order listed, and that order is part of each case: a preferred
    // name also has to win when it comes second, as "wlan0" does after "vpn0".
    const Case cases[] = {
        {"only loopback", {}, ""},
        {"link-local only", {{"eth0", "169.254.7.7/16"}}, ""},
        {"wired", {{"eth0", "192.0.2.10/24"}}, "192.0.2.10"},
        {"wired before another", {{"eth0", "192.0.2.10/24"}, {"vpn0", "203.0.113.5/24"}}, "192.0.2.10"},
        {"Wi-Fi after another", {{"vpn0", "203.0.113.5/24"}, {"wlan0", "198.51.100.20/24"}}, "198.51.100.20"},
        {"link-local wired, Wi-Fi", {{"eth0", "169.254.1.2/16"}, {"wlan0", "198.51.100.20/24"}}, "198.51.100.20"},
        {"the first of two wired", {{"eth0", "192.0.2.10/24"}, {"eth1", "192.0.2.11/24"}}, "192.0.2.10"},
        {"others only: the last", {{"vpn0", "203.0.113.5/24"}, {"tun1", "203.0.113.9/24"}}, "203.0.113.9"},
        {"Wi-Fi down", {{"wlan0", "198.51.100.20/24", false}, {"vpn0", "203.0.113.5/24"}}, "203.0.113.5"},
        {"predictable names", {{"vpn0", "203.0.113.5/24"}, {"enp3s0", "192.0.2.30/24"}}, "192.0.2.30"},
        {"predictable Wi-Fi name", {{"wlp2s0", "198.51.100.7/24"}, {"vpn0", "203.0.113.5/24"}}, "198.51.100.7"},
    };
    for (const Case& c : cases) {
        const auto [code, answer] = address_in_namespace(c.interfaces);
        // Asserted, not expected: without a namespace the remaining cases would fail in the same
        // way.
        ASSERT_NE(code, no_namespace) << "root, yet no new network namespace";
        ASSERT_EQ(code, 0) << c.what << ": the interfaces could not be made";
        EXPECT_EQ(answer, c.expected) << c.what;
    }
}

} // namespace
