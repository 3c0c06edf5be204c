// Steps the controller start-up, the controller thread and the port probe
// share: the status of a port after a query, the rumble-pak probe and motor,
// and the search for the game's file on a pak with a damaged identity.
#pragma once

#include "controller_layout.hpp"
#include "../boot_code.hpp"

namespace boot::cont {

// A standard controller that answered the last query.
inline bool standard_controller(uint8_t* rdram, uint32_t port) {
    return (half(rdram, status(port) + status_type) & type_standard) != 0 &&
           byte(rdram, status(port) + status_error) == 0;
}

inline bool pak_slot_occupied(uint8_t* rdram, uint32_t port) {
    return (byte(rdram, status(port) + status_slot) & slot_occupied) != 0;
}

// quarn_osMotorInit(serial queue, pak record, port) → v0, 0 for a rumble pak.
inline void probe_rumble(uint8_t* rdram, dideve_context* ctx, uint32_t port) {
    set_arguments(ctx, serial_queue, pak_record(port), port);
    quarn_osMotorInit(rdram, ctx);
}

inline bool rumble_pak_in(uint8_t* rdram, dideve_context* ctx, uint32_t port) {
    probe_rumble(rdram, ctx, port);
    return low(ctx->r2) == 0;
}

// __osMotorAccess(pak record, on) → v0.
inline void set_motor(uint8_t* rdram, dideve_context* ctx, uint32_t port, bool on) {
    set_arguments(ctx, pak_record(port), on ? 1 : 0);
    __osMotorAccess_dideve(rdram, ctx);
}

// pfs_osPfsFindFile(record, company 0, game 0, name, the same name as
// extension, out file number) → v0; the stack arguments go to the caller's
// outgoing area.
inline void find_named_file(uint8_t* rdram, dideve_context* ctx, uint32_t port, uint32_t name, uint32_t out) {
    set_arguments(ctx, pak_record(port), 0, 0, name);
    outgoing_argument(rdram, ctx, fifth_argument) = name;
    outgoing_argument(rdram, ctx, sixth_argument) = out;
    pfs_osPfsFindFile(rdram, ctx);
}

} // namespace boot::cont
