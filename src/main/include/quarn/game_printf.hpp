// The game's own debug prints, formatted natively from console RAM and the
// register file and written as log lines.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <string>

extern "C" {
void quarn_debug_printf(uint8_t* rdram, dideve_context* ctx);
void quarn_debug_printf_2(uint8_t* rdram, dideve_context* ctx);
}

namespace quarn {

// The message text of one debug print, before the time and call chain are
// added (trailing line breaks removed).
std::string format_game_message(uint8_t* rdram, const dideve_context* ctx);

} // namespace quarn
