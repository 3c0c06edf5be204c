/*
 * Pairs each stadium overlay's routine with the load address the five share, and lists them as
 * sections.
 */
#include <stadiums/functions.hpp>

namespace {

constexpr game_code::SectionFunction stadium1[] = {{stadiums::section_ram, ovl_stadium1_func_80377D20}};
constexpr game_code::SectionFunction stadium2[] = {{stadiums::section_ram, ovl_stadium2_func_80377D20}};
constexpr game_code::SectionFunction stadium3[] = {{stadiums::section_ram, ovl_stadium3_func_80377D20}};
constexpr game_code::SectionFunction stadium4[] = {{stadiums::section_ram, ovl_stadium4_func_80377D20}};
constexpr game_code::SectionFunction stadium5[] = {{stadiums::section_ram, ovl_stadium5_func_80377D20}};

} // namespace

std::array<game_code::Section, 5> stadiums::sections() {
    // The leading numbers rise, which keeps the ROM order. Since section_ram is common to the
    // entries, an address alone cannot tell which stadium's routine is meant.
    return {{{0x12E860, section_ram, 0x320, stadium1},
             {0x1348D0, section_ram, 0x250, stadium2},
             {0x13BEB0, section_ram, 0x410, stadium3},
             {0x142B30, section_ram, 0x2D0, stadium4},
             {0x148C60, section_ram, 0x2A0, stadium5}}};
}
