// The console libraries that the game carries in its boot segment, as the
// main segment's engine calls them: the C library's strings, memory,
// characters, random numbers, sorting and formatted output.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

#define LIBRARY_FUNCTION(name) void name(uint8_t* rdram, dideve_context* ctx)

extern "C" {
// Memory blocks.
LIBRARY_FUNCTION(func_800268B0);    // memset

// Strings and characters.
LIBRARY_FUNCTION(strlen_dideve);    // 0x8001DB38
LIBRARY_FUNCTION(func_80026D70);    // strcat
LIBRARY_FUNCTION(func_80027250);    // bounded copy
LIBRARY_FUNCTION(func_80027360);    // bounded case-insensitive compare
LIBRARY_FUNCTION(func_800274A0);    // upper-case a character
LIBRARY_FUNCTION(func_8002662C);    // decimal text to integer

// Random numbers and sorting.
LIBRARY_FUNCTION(rand_dideve);      // 0x80026B10
LIBRARY_FUNCTION(srand_dideve);     // 0x80026B44
LIBRARY_FUNCTION(func_800269B0);    // Shell sort

// Formatted output.
LIBRARY_FUNCTION(sprintf_dideve);   // 0x8001DB90
}
