// What every translated function of the boot segment uses: the console-RAM
// accessors, the segment's names and the register-file helpers.
#pragma once

#include <boot/functions.hpp>
#include <boot/names.hpp>
#include <boot/neighbours.hpp>
#include <boot/register_file.hpp>
#include <boot/runtime_calls.hpp>

#include <divederirid/context.hpp>

#include <cstdint>

namespace boot {

// Where the console code jumps to itself for good, or waits in a loop: the
// runtime keeps the thread idle, delivering events and letting others run.
inline void halt_for_good(uint8_t* rdram, dideve_context*) { pause_self(rdram); }
inline void idle_briefly(uint8_t* rdram, dideve_context*) { yield_self_1ms(rdram); }

// The game's debug print of a message from its image, with one argument.
inline void print_game_message(uint8_t* rdram, dideve_context* ctx, uint32_t message, uint32_t argument = 0) {
    set_arguments(ctx, message, argument);
    quarn_debug_printf(rdram, ctx);
}

} // namespace boot
