// The socket layer's declarations on Windows: Winsock's names for the same
// calls and records (sockaddr_in, pollfd, inet_pton, the SO_ and TCP_
// options). SHUT_RDWR is Winsock's SD_BOTH.
#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>
