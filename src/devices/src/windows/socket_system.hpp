// The system headers of the socket calls on Windows.
#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>
