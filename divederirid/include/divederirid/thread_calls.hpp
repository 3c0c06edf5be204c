// The console thread calls game code makes, in the game's calling convention,
// and the idle primitives. Game sources include this and not
// <divederirid/threads.hpp>, whose host side needs the standard library's
// containers.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

extern "C" {
void osCreateThread_dideve(uint8_t* rdram, dideve_context* ctx);
void osStartThread_dideve(uint8_t* rdram, dideve_context* ctx);
void osStopThread_dideve(uint8_t* rdram, dideve_context* ctx);
void osDestroyThread_dideve(uint8_t* rdram, dideve_context* ctx);
void osYieldThread_dideve(uint8_t* rdram, dideve_context* ctx);
void osSetThreadPri_dideve(uint8_t* rdram, dideve_context* ctx);
void osGetThreadPri_dideve(uint8_t* rdram, dideve_context* ctx);
void osGetThreadId_dideve(uint8_t* rdram, dideve_context* ctx);

// The idle primitives: deliver external messages and let woken threads of
// higher priority run. Game code calls pause_self where the console code
// jumps to itself; it never returns.
[[noreturn]] void pause_self(uint8_t* rdram);
void yield_self(uint8_t* rdram);
void yield_self_1ms(uint8_t* rdram);
}
