/*
 * Pairs addresses with the translated functions that stand for them, and section() hands the table
 * out with the section's own numbers.
 */
#include <ovl_b/functions.hpp>

namespace {

// Entries run in ascending address order; ovl_b_func_802F4E78, which its caller names directly,
// has no entry.
constexpr game_code::SectionFunction functions[] = {
    {0x802EFE70, ovl_b_func_802EFE70},
    {0x802F4E30, ovl_b_func_802F4E30},
    {0x802F5360, ovl_b_func_802F5360},
    {0x802F5580, ovl_b_func_802F5580},
    {0x802F59A0, ovl_b_func_802F59A0},
    {0x802F6840, ovl_b_func_802F6840},
    {0x802F7E70, ovl_b_func_802F7E70},
    {0x802F8594, ovl_b_func_802F8594},
    {0x802F8D24, ovl_b_func_802F8D24},
    {0x802FA6C0, ovl_b_func_802FA6C0},
    {0x802FBBE4, ovl_b_func_802FBBE4},
    {0x802FF270, ovl_b_func_802FF270},
    {0x802FF8F0, ovl_b_func_802FF8F0},
    {0x803010C0, ovl_b_func_803010C0},
    {0x8030223C, ovl_b_func_8030223C},
};

} // namespace

game_code::Section ovl_b::section() { return {0xDE350, 0x802EFE70, 0x20EC0, functions}; }
