/*
 * Pairs each listed console address with the C++ function that answers for it, and hands that
 * table out through section() together with where the code lies. entrant_slot_screen and
 * statistics_page are declared beside the others but carry no console address in their names, so
 * they have no row here.
 */
#include <ovl_c/functions.hpp>

namespace {

// One entry per line, in address order, so that each new function has a line of its own.
// clang-format off
constexpr game_code::SectionFunction functions[] = {
    {0x802EFE70, ovl_c_func_802EFE70},
    {0x802F0498, ovl_c_func_802F0498},
    {0x802F09B8, ovl_c_func_802F09B8},
    {0x802F0F10, ovl_c_func_802F0F10},
    {0x802F1188, ovl_c_func_802F1188},
    {0x802F1618, ovl_c_func_802F1618},
    {0x802F1868, ovl_c_func_802F1868},
    {0x802F1B58, ovl_c_func_802F1B58},
    {0x802F1F44, ovl_c_func_802F1F44},
    {0x802F2020, ovl_c_func_802F2020},
    {0x802F22F0, ovl_c_func_802F22F0},
    {0x802F2490, ovl_c_func_802F2490},
    {0x802F2524, ovl_c_func_802F2524},
    {0x802F25FC, ovl_c_func_802F25FC},
    {0x802F263C, ovl_c_func_802F263C},
    {0x802F288C, ovl_c_func_802F288C},
    {0x802F2A70, ovl_c_func_802F2A70},
    {0x802F2C3C, ovl_c_func_802F2C3C},
    {0x802F2FB0, ovl_c_func_802F2FB0},
    {0x802F3274, ovl_c_func_802F3274},
    {0x802F34FC, ovl_c_func_802F34FC},
    {0x802F3784, ovl_c_func_802F3784},
    {0x802F3A0C, ovl_c_func_802F3A0C},
    {0x802F3C94, ovl_c_func_802F3C94},
    {0x802F3EF8, ovl_c_func_802F3EF8},
    {0x802F3FD0, ovl_c_func_802F3FD0},
    {0x802F40B0, ovl_c_func_802F40B0},
    {0x802F4188, ovl_c_func_802F4188},
    {0x802F4260, ovl_c_func_802F4260},
};
// clang-format on

} // namespace

// The length covers the code alone: 0x802EFE70 + 0x44B0 = 0x802F4320, which is where
// bracket_template lies, so every address in the table falls below the data.
game_code::Section ovl_c::section() { return {0x129A90, 0x802EFE70, 0x44B0, functions}; }
