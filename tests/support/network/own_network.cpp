// Linked into the test programs that bind the product's fixed ports
// (8780-8789): before anything else runs, the process moves into a network
// namespace of its own, so that another run of the suite, or a Velmor
// showing its crew page, cannot hold those ports. The namespace has its
// loopback and a stand-in for the local network, a wired interface (one end
// of a veth pair) with the documentation address 192.0.2.10, which the
// product takes for this device's LAN address; nothing sent there leaves
// the namespace. Where the machine does not allow a namespace (a normal
// user) the program runs on the machine's own network, as the tests take
// turns there.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

bool run(const char* const* arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const bool started =
        ::posix_spawnp(&child, arguments[0], &actions, nullptr, const_cast<char* const*>(arguments), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return started && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool add_stand_in_lan() {
    const char* const pair[] = {"ip",   "link", "add",  "ethvelmor",  "type",
                                "veth", "peer", "name", "velmorpeer", nullptr};
    const char* const address[] = {"ip", "addr", "add", "192.0.2.10/24", "dev", "ethvelmor", nullptr};
    const char* const peer_up[] = {"ip", "link", "set", "velmorpeer", "up", nullptr};
    const char* const up[] = {"ip", "link", "set", "ethvelmor", "up", nullptr};
    return run(pair) && run(address) && run(peer_up) && run(up);
}

bool bring_loopback_up() {
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ::ioctl(socket, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP | IFF_RUNNING);
    up = up && ::ioctl(socket, SIOCSIFFLAGS, &request) == 0;
    ::close(socket);
    return up;
}

// Static initialisation runs on the only thread there is, so the whole
// process, and every thread and child it starts later, is in the namespace.
struct OwnNetwork {
    OwnNetwork() {
        if (::unshare(CLONE_NEWNET) != 0) {
            std::fprintf(stderr, "[test] no network of its own (%s): on the machine's, taking turns\n",
                         std::strerror(errno));
            return;
        }
        if (!bring_loopback_up())
            std::fprintf(stderr, "[test] the own network's loopback did not come up: %s\n", std::strerror(errno));
        if (!add_stand_in_lan())
            std::fprintf(stderr, "[test] the own network has no stand-in for the local network\n");
    }
};

const OwnNetwork own_network;

} // namespace
