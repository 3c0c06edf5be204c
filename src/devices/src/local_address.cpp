/*
 * Tells whether an IPv4 address in host byte order is private, loopback or link-local: 0xC0A80005
 * splits into 192 and 168, so it passes.
 */
#include "tcp.hpp"

bool quarn::devices::local_network_address(uint32_t address) {
    const uint32_t first = address >> 24;
    const uint32_t second = (address >> 16) & 0xFF;
    return first == 10 || first == 127 || (first == 172 && second >= 16 && second <= 31) ||
           (first == 192 && second == 168) || (first == 169 && second == 254);
}
