// The program's section table holds every code section of the game: when
// the game copies an overlay or a stadium to its console address, the
// functions of that section answer calls there, so that a process created
// at an overlay's address reaches its function. The season week driver's
// call on behalf of the season screen has its row in the site table. Every
// function the game's code is made of is in its section's list at its
// address.
#include <quarn/game_services.hpp>
#include <quarn/game_entry.hpp>
#include <quarn/thread_hooks.hpp>

#include <ovl_a/functions.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_c/functions.hpp>
#include <stadiums/functions.hpp>

#include <main_segment/flow_names.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/season_names.hpp>

#include <dideve/overlays.hpp>
#include <resumable/site_stack.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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
    using main_segment::overlay_region;
    quarn::register_overlays();
    dideve::overlays::init_overlays();
    const CodeCopy copies[] = {
        {"front_end_pak_manager", 0xDE350, overlay_region, 0x4B740, main_segment::pak_manager_entry,
         ovl_b_func_802FA6C0},
        // The tournament screens' entry begins the region.
        {"tournament_entry", 0x129A90, overlay_region, 0x4DD0, overlay_region, ovl_c_func_802EFE70},
        {"match_camera_clip", 0x93EC0, overlay_region, 0x4A490, main_segment::match_clip, ovl_a_func_80318CB0},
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
    // The driver's call of the season screen's game.
    constexpr uint32_t screen_call = ovl_b::week_driver_routine + 0x19C;
    const uint32_t site = quarn_ss_site(ovl_b::week_driver_routine, screen_call);
    ASSERT_NE(site, 0u);
    EXPECT_EQ(ss_site_vrams[site][2], 0x802FD094u) << "the game it plays";
    EXPECT_EQ(ss_site_func[site], ovl_b_func_802FBBE4);
}

// The sections by their names in the list of functions, at their places
// in the program's section table.
const std::map<std::string, size_t>& section_indices() {
    static const std::map<std::string, size_t> indices = {
        {"boot", 0},     {"main", 1},     {"ovl_a", 2},    {"ovl_b", 3},    {"ovl_c", 4},
        {"stadium1", 5}, {"stadium2", 6}, {"stadium3", 7}, {"stadium4", 8}, {"stadium5", 9},
    };
    return indices;
}

bool section_defines(const SectionTableEntry& section, uint32_t address) {
    for (size_t i = 0; i < section.num_funcs; ++i)
        if (section.ram_addr + section.funcs[i].offset == address)
            return section.funcs[i].func != nullptr;
    return false;
}

TEST(GameSections, EveryFunctionOfTheGameIsDefinedInItsSectionAtItsAddress) {
    std::ifstream list(GAME_FUNCTION_ADDRESSES);
    ASSERT_TRUE(list) << GAME_FUNCTION_ADDRESSES;
    ASSERT_EQ(quarn::game_section_count(), section_indices().size());
    const SectionTableEntry* table = quarn::game_section_table();
    std::vector<std::string> missing;
    size_t listed = 0;
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream row(line);
        std::string section;
        std::string address;
        std::string name;
        ASSERT_TRUE(row >> section >> address >> name) << line;
        const auto index = section_indices().find(section);
        ASSERT_NE(index, section_indices().end()) << line;
        ++listed;
        if (!section_defines(table[index->second], static_cast<uint32_t>(std::stoul(address, nullptr, 16))))
            missing.push_back(section + " " + name);
    }
    EXPECT_GT(listed, 1000u) << "the list was read whole";
    std::string names;
    for (const std::string& entry : missing)
        names += "\n  " + entry;
    EXPECT_TRUE(missing.empty()) << missing.size() << " functions are not in their sections:" << names;
}

} // namespace
