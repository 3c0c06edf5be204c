// A TCP connection with a bound on its wait: the socket is put into
// non-blocking mode for the connect and given back as it was.
#include <quarn/platform.hpp>

#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

int quarn::net::connect_within(int socket, const sockaddr_in& address, int limit_ms) {
    const int flags = ::fcntl(socket, F_GETFL);
    ::fcntl(socket, F_SETFL, flags | O_NONBLOCK);
    int result = 0;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        result = errno;
        if (result == EINPROGRESS || result == EINTR) {
            pollfd waiting{socket, POLLOUT, 0};
            int ready = 0;
            do {
                ready = ::poll(&waiting, 1, limit_ms);
            } while (ready < 0 && errno == EINTR);
            if (ready == 0) {
                result = ETIMEDOUT;
            } else if (ready < 0) {
                result = errno;
            } else {
                socklen_t size = sizeof result;
                ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &result, &size);
            }
        }
    }
    ::fcntl(socket, F_SETFL, flags);
    return result;
}
