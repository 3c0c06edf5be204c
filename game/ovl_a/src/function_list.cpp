/*
 * Pairs game addresses with the functions that implement them, in ascending address order, and
 * hands the table out through section(), where a new entry point must be listed too.
 */
#include <ovl_a/functions.hpp>

namespace {

constexpr game_code::SectionFunction functions[] = {
    {0x802FEEC4, ovl_a_func_802FEEC4},
    {0x80302410, ovl_a_func_80302410},
    {0x8030AD64, ovl_a_func_8030AD64},
    {0x8030B5D8, ovl_a_func_8030B5D8},
    {0x80318CB0, ovl_a_func_80318CB0},
    {0x8032409C, ovl_a_func_8032409C},
    {0x8032B330, ovl_a_func_8032B330},
    {0x80332B4C, ovl_a_func_80332B4C},
    {0x80332B90, ovl_a_func_80332B90},
};

} // namespace

game_code::Section ovl_a::section() { return {0x93EC0, 0x802EFE70, 0x439B0, functions}; }
