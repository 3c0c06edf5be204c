#include <ovl_c/functions.hpp>

namespace {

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
    {0x802F2FB0, ovl_c_func_802F2FB0},
};

} // namespace

game_code::Section ovl_c::section() { return {0x129A90, 0x802EFE70, 0x44B0, functions}; }
