// The program's section table holds every code section of the game: when
// the game copies an overlay or a stadium to its console address, the
// functions of that section answer calls there, so that a process created
// at an overlay's address reaches its function. The season week driver's
// call on behalf of the season screen has its row in the site table.
#include <quarn/game_entry.hpp>
#include <quarn/thread_hooks.hpp>

#include <ovl_a/functions.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_c/functions.hpp>
#include <stadiums/functions.hpp>

#include <dideve/overlays.hpp>
#include <saves/site_stack.hpp>

#include <gtest/gtest.h>

namespace {

struct CodeCopy {
    const char* name;
    uint32_t rom;
    uint32_t destination;
    uint32_t size;
    uint32_t address;
    dideve_func_t* function;
};

TEST(GameSections, ACopiedSectionsFunctionsAnswerAtTheirConsoleAddresses) {
    quarn::register_overlays();
    dideve::overlays::init_overlays();
    const CodeCopy copies[] = {
        {"front_end_pak_manager", 0xDE350, 0x802EFE70, 0x4B740, 0x802FA6C0, ovl_b_func_802FA6C0},
        {"tournament_entry", 0x129A90, 0x802EFE70, 0x4DD0, 0x802EFE70, ovl_c_func_802EFE70},
        {"match_camera_clip", 0x93EC0, 0x802EFE70, 0x4A490, 0x80318CB0, ovl_a_func_80318CB0},
    };
    testing::internal::CaptureStderr();
    for (const CodeCopy& copy : copies) {
        SCOPED_TRACE(copy.name);
        quarn_on_code_dma(nullptr, copy.rom, copy.destination, copy.size);
        EXPECT_EQ(get_function(static_cast<int32_t>(copy.address)), copy.function);
    }
    testing::internal::GetCapturedStderr();
    unload_overlays(static_cast<int32_t>(ovl_a::section().ram), ovl_a::section().size);

    // A stadium's copy, as the hook registers it (the hook's record of the
    // loaded stadium is left to its own test).
    constexpr uint32_t third_stadium_rom = 0x13BEB0;
    constexpr uint32_t third_stadium_copy = 0x6C80;
    load_overlays(third_stadium_rom, static_cast<int32_t>(stadiums::section_ram), third_stadium_copy);
    EXPECT_EQ(get_function(static_cast<int32_t>(stadiums::section_ram)), ovl_stadium3_func_80377D20);
    unload_overlays(static_cast<int32_t>(stadiums::section_ram), stadiums::sections()[2].size);
}

TEST(GameSections, TheWeekDriversCallOfTheSeasonScreenHasItsRow) {
    const uint32_t site = quarn_ss_site(0x802FBBE4, 0x802FBD80);
    ASSERT_NE(site, 0u);
    EXPECT_EQ(ss_site_vrams[site][2], 0x802FD094u) << "the game it plays";
    EXPECT_EQ(ss_site_func[site], ovl_b_func_802FBBE4);
}

} // namespace
