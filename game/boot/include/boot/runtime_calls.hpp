// Console-OS shims and product hooks that the boot segment calls, in the
// forms it calls them. Shims take the register file (arguments in a0-a3 and
// on the console stack, result in v0); the plain hooks take native
// arguments.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

extern "C" {
// Console OS.
void osInitialize_dideve(uint8_t* rdram, dideve_context* ctx);
void osViBlack_dideve(uint8_t* rdram, dideve_context* ctx);
void osAiSetFrequency_dideve(uint8_t* rdram, dideve_context* ctx);
void osCreatePiManager_dideve(uint8_t* rdram, dideve_context* ctx);
void osCreateViManager_dideve(uint8_t* rdram, dideve_context* ctx);
void osViSetMode_dideve(uint8_t* rdram, dideve_context* ctx);
void osViSetEvent_dideve(uint8_t* rdram, dideve_context* ctx);
void osSetEventMesg_dideve(uint8_t* rdram, dideve_context* ctx);
void osSetIntMask_dideve(uint8_t* rdram, dideve_context* ctx);
void osPiStartDma_dideve(uint8_t* rdram, dideve_context* ctx);
void osInvalDCache_dideve(uint8_t* rdram, dideve_context* ctx);
void osInvalICache_dideve(uint8_t* rdram, dideve_context* ctx);
void osWritebackDCacheAll_dideve(uint8_t* rdram, dideve_context* ctx);
void osSpTaskLoad_dideve(uint8_t* rdram, dideve_context* ctx);
void osSpTaskStartGo_dideve(uint8_t* rdram, dideve_context* ctx);
void osSpTaskYield_dideve(uint8_t* rdram, dideve_context* ctx);
void osSpTaskYielded_dideve(uint8_t* rdram, dideve_context* ctx);
void osDpSetNextBuffer_dideve(uint8_t* rdram, dideve_context* ctx);
void osViSwapBuffer_dideve(uint8_t* rdram, dideve_context* ctx);
void osViGetCurrentFramebuffer_dideve(uint8_t* rdram, dideve_context* ctx);
void osViGetNextFramebuffer_dideve(uint8_t* rdram, dideve_context* ctx);

// The product's replacements of the thread calls.
void quarn_osStartThread(uint8_t* rdram, dideve_context* ctx);
void quarn_osStopThread(uint8_t* rdram, dideve_context* ctx);
void quarn_osSetThreadPri(uint8_t* rdram, dideve_context* ctx);
void quarn_osYieldThread(uint8_t* rdram, dideve_context* ctx);

// Product hooks.
void quarn_debug_printf(uint8_t* rdram, dideve_context* ctx);
void quarn_fs_scan(uint8_t* rdram, dideve_context* ctx);
void quarn_count(int32_t counter);
void quarn_on_sp_task(uint8_t* rdram, uint32_t task);
void quarn_gfx_prologue(uint8_t* rdram, uint32_t task);
void quarn_on_code_dma(uint8_t* rdram, uint32_t rom, uint32_t destination, uint32_t size);
void quarn_on_dma_done(uint8_t* rdram, uint32_t rom_end, uint32_t destination_end);
}

// Arguments of the console's transfer and message calls.
namespace boot {
inline constexpr uint32_t pi_direction_read = 0;
inline constexpr uint32_t mesg_noblock = 0;
inline constexpr uint32_t mesg_block = 1;
} // namespace boot
