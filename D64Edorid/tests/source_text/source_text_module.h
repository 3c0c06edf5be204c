/* The translated module written as source text and compiled as C, as the
   tests see it: its functions by address and name, and what it calls
   outside itself (defined by the tests, with C linkage). */
#ifndef SOURCE_TEXT_MODULE_H
#define SOURCE_TEXT_MODULE_H

#ifdef __cplusplus
#include <divederirid/context.hpp>

#include <cstddef>
#include <cstdint>
extern "C" {
#else
#include "register_file.h"

#include <stddef.h>
#include <stdint.h>
#endif

typedef void source_function_t(uint8_t* rdram, dideve_context* ctx);

typedef struct SourceFunction {
    uint32_t vram;
    const char* name;
    source_function_t* function;
} SourceFunction;

extern const SourceFunction source_functions[];
extern const size_t source_function_count;

/* The module's function at an address, and the game's function at
   0x80100040 that the module calls. */
source_function_t* source_lookup(uint32_t vram);
void source_game_40(uint8_t* rdram, dideve_context* ctx);
/* The status register, as the runtime keeps it. */
uint64_t source_cop0_status_read(dideve_context* ctx);
void source_cop0_status_write(dideve_context* ctx, uint64_t value);

#ifdef __cplusplus
}
#endif

#endif
