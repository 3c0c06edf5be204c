#include <ovl_b/functions.hpp>

namespace {

constexpr game_code::SectionFunction functions[] = {
    {0x802EFE70, ovl_b_func_802EFE70},
    {0x802F4E30, ovl_b_func_802F4E30},
    {0x802F5360, ovl_b_func_802F5360},
    {0x802F5580, ovl_b_func_802F5580},
    {0x802F5690, ovl_b_func_802F5690},
    {0x802F56C4, ovl_b_func_802F56C4},
    {0x802F5740, ovl_b_func_802F5740},
    {0x802F5868, ovl_b_func_802F5868},
    {0x802F59A0, ovl_b_func_802F59A0},
    {0x802F6840, ovl_b_func_802F6840},
    {0x802F7E70, ovl_b_func_802F7E70},
    {0x802F82F0, ovl_b_func_802F82F0},
    {0x802F8398, ovl_b_func_802F8398},
    {0x802F83C0, ovl_b_func_802F83C0},
    {0x802F8530, ovl_b_func_802F8530},
    {0x802F8594, ovl_b_func_802F8594},
    {0x802F8D24, ovl_b_func_802F8D24},
    {0x802F9020, ovl_b_func_802F9020},
    {0x802F90B8, ovl_b_func_802F90B8},
    {0x802F9E08, ovl_b_func_802F9E08},
    {0x802FA080, ovl_b_func_802FA080},
    {0x802FA5F4, ovl_b_func_802FA5F4},
    {0x802FA6C0, ovl_b_func_802FA6C0},
    {0x802FBBE4, ovl_b_func_802FBBE4},
    {0x802FF270, ovl_b_func_802FF270},
    {0x802FF8F0, ovl_b_func_802FF8F0},
    {0x803010C0, ovl_b_func_803010C0},
    {0x8030223C, ovl_b_func_8030223C},
};

} // namespace

game_code::Section ovl_b::section() { return {0xDE350, 0x802EFE70, 0x20EC0, functions}; }
