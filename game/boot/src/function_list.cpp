#include <boot/functions.hpp>

#include <array>

namespace {

constexpr boot::BootFunction functions[] = {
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
};

} // namespace

std::span<const boot::BootFunction> boot::section_functions() { return functions; }
