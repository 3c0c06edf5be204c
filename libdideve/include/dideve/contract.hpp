// Runtime functions that belong to the translated-code contract: traps for
// control flow the MIPS code cannot continue, the status register and the
// memory-size query.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <string>

extern "C" {
[[noreturn]] void switch_error(const char* function_name, uint32_t jump_vram, uint32_t table_vram);
[[noreturn]] void do_break(uint32_t vram);
void osGetMemSize_dideve(uint8_t* rdram, dideve_context* ctx);
}

void cop0_status_write(dideve_context* ctx, uint64_t value);
uint64_t cop0_status_read(dideve_context* ctx);

namespace dideve {

// The NUL-terminated console string at `address`, read byte by byte.
std::string read_console_string(uint8_t* rdram, uint64_t address);

// The string whose console address is in argument register `index` (a0-a3).
template <int index>
std::string _arg_string(uint8_t* rdram, dideve_context* ctx) {
    static_assert(index >= 0 && index < 4, "only a0-a3 carry string arguments");
    const uint64_t registers[] = {ctx->r4, ctx->r5, ctx->r6, ctx->r7};
    return read_console_string(rdram, registers[index]);
}

} // namespace dideve
