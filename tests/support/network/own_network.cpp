// Linked into the test programs that bind the product's fixed ports
// (8780-8789): before anything else runs, the process moves into a network
// namespace of its own with only its loopback, so that another run of the
// suite, or a Velmor showing its crew page, cannot hold those ports. Where
// the machine does not allow a namespace (a normal user) the program runs
// on the machine's own network, as the tests take turns there.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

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
    }
};

const OwnNetwork own_network;

} // namespace
