#include <saves/paks.hpp>
#include <saves/services.hpp>

#include <boot/names.hpp>

#include <cstdio>

namespace {

// The game's port flags, a byte a port, and the port's pak record, whose
// third word is the port number.
using boot::pak_record_bytes;
using boot::pak_records;
using boot::port_flags;
constexpr uint32_t pak_record_port = 0x08;
constexpr uint8_t plugged_in = 5;

} // namespace

// A player who joins after the game looked at its ports would stay unseen
// until the game looks again: the port is marked plugged in at once.
void quarn::game_port_plugged(int port) {
    if (port < 1 || port > 3)
        return;
    uint8_t* rdram = savestate_services().monitor_rdram();
    if (rdram == nullptr)
        return;
    const uint32_t index = static_cast<uint32_t>(port);
    uint8_t& status = dideve::memory::byte(rdram, port_flags + index);
    if (status != 0)
        return;
    dideve::memory::word(rdram, pak_records + pak_record_bytes * index + pak_record_port) = index;
    status = plugged_in;
    std::fprintf(stderr, "[pads] player %d joined after the game looked at its ports: marked plugged in\n", port + 1);
}
