/*
 * Pairs console addresses with the native functions that stand for them and hands the table out as
 * a read-only span.
 */
#include <boot/functions.hpp>


namespace {

// Entries ascend by address. Those for heap_alloc and its three wrappers carry the same address as
// their QUARN_RESUMABLE, 0x800026A8 for heap_alloc, so a change in one place needs the other.
constexpr boot::BootFunction functions[] = {
    {0x800016B8, dma_read},
    {0x800018E0, fs_init},
    {0x80001A04, func_80001A04},
    {0x80001A28, func_80001A28},
    {0x80001A68, func_80001A68},
    {0x80001AAC, func_80001AAC},
    {0x80001B64, func_80001B64},
    {0x80001C2C, func_80001C2C},
    {0x80001D9C, func_80001D9C},
    {0x80001DBC, func_80001DBC},
    {0x80001DE0, func_80001DE0},
    {0x80001EE8, func_80001EE8},
    {0x80001F80, func_80001F80},
    {0x800020F4, func_800020F4},
    {0x800020FC, func_800020FC},
    {0x800022CC, func_800022CC},
    {0x80002390, func_80002390},
    {0x80002424, func_80002424},
    {0x800024C4, heap_init},
    {0x80002560, func_80002560},
    {0x80002570, func_80002570},
    {0x80002578, func_80002578},
    {0x80002580, heap_error},
    {0x800026A8, heap_alloc},
    {0x8000288C, func_8000288C},
    {0x800028A8, malloc_dideve},
    {0x800028CC, func_800028CC},
    {0x800028F0, func_800028F0},
    {0x80002AB0, func_80002AB0},
    {0x80002AD4, func_80002AD4},
    {0x80002AF4, func_80002AF4},
    {0x80002B1C, func_80002B1C},
    {0x80002C64, func_80002C64},
    {0x8000E580, func_8000E580},
    {0x8000E970, func_8000E970},
    {0x8000EFA4, func_8000EFA4},
    {0x8000EFC4, func_8000EFC4},
    {0x8000F088, func_8000F088},
};

} // namespace

// The span points into static storage, so it stays valid for the whole run.
std::span<const boot::BootFunction> boot::section_functions() { return functions; }
