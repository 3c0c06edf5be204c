// A TCP connection with a bound on its wait: the socket is put into
// non-blocking mode for the connect and made blocking again, as every
// socket of the program is.
#include <quarn/platform.hpp>

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cerrno>

int quarn::net::connect_within(int socket, const sockaddr_in& address, int limit_ms) {
    const SOCKET handle = static_cast<SOCKET>(socket);
    u_long non_blocking = 1;
    ioctlsocket(handle, FIONBIO, &non_blocking);
    int result = 0;
    if (::connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        result = WSAGetLastError() == WSAEWOULDBLOCK ? 0 : ECONNREFUSED;
        if (result == 0) {
            // Windows reports a refused connection as an error on the
            // socket, not as writability.
            WSAPOLLFD waiting{handle, POLLOUT, 0};
            const int ready = WSAPoll(&waiting, 1, limit_ms);
            if (ready == 0) {
                result = ETIMEDOUT;
            } else if (ready < 0) {
                result = EIO;
            } else {
                int error = 0;
                int size = sizeof error;
                getsockopt(handle, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size);
                result = error == 0                 ? 0
                         : error == WSAECONNREFUSED ? ECONNREFUSED
                         : error == WSAETIMEDOUT    ? ETIMEDOUT
                                                    : EIO;
            }
        }
    }
    non_blocking = 0;
    ioctlsocket(handle, FIONBIO, &non_blocking);
    return result;
}
