// Single team fields read and changed in console RAM, and the match copies
// of the two playing teams.
#include <content/team_live.hpp>
#include <content/team_tables.hpp>
#include <velmor_test/console_ram.hpp>

#include <divederirid/context.hpp>

#include <main_segment/flow_names.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/display_names.hpp>
#include <ovl_a/pre_play_names.hpp>
#include <ovl_b/selection_names.hpp>

#include <gtest/gtest.h>

namespace {

using namespace quarn::teamdata;

using main_segment::match_team_copies;
using main_segment::team_id;

// The game layout stays in force for as long as the fixture lives, so the addresses below are the
// game's own tables. Each test gets a new fixture and with it RAM that starts as zeros.
class LiveFields : public testing::Test {
protected:
    const original::GameLayout game;
    velmor_test::ConsoleRam ram;
    uint8_t* rdram() { return ram.rdram(); }
};

TEST_F(LiveFields, TeamFieldsAreTheGameTablesOfTheSlot) {
    live::set_uniform_part(rdram(), 4, 9, 1, 0x123);
    // Each slot has 40 bytes, ten parts of one word: part 9 of slot 4 lies at 160 + 36 = 196. The
    // upper half of the word holds the tag 0x0A00, which the reader drops again.
    EXPECT_EQ(ram.read_word(main_segment::rom_second_uniforms + 40 * 4 + 4 * 9), 0x0A000123u);
    EXPECT_EQ(live::uniform_part(rdram(), 4, 9, 1), 0x123);
    live::set_art(rdram(), 2, 1, 0x55);
    EXPECT_EQ(ram.read_word(ovl_b::rom_team_records + 100 * 2 + 0x5C), 0x0A000055u);
    EXPECT_EQ(live::art(rdram(), 2, 1), 0x55);
    live::set_list_name(rdram(), 6, "Expansion Team Of Tulsa");
    // The cut name fills all 16 bytes and leaves no room for a zero, hence the substr.
    EXPECT_EQ(ram.read_string(ovl_b::rom_team_list_names + 16 * 6).substr(0, 16), "Expansion Team O");
    EXPECT_EQ(live::list_name(rdram(), 6), "Expansion Team O");
    // Written over the longer name, so the zeros below show that its tail is cleared.
    live::set_list_name(rdram(), 6, "Hou");
    EXPECT_EQ(ram.read_bytes(ovl_b::rom_team_list_names + 16 * 6, 16),
              (std::vector<uint8_t>{'H', 'o', 'u', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    ram.write_string(ovl_b::rom_team_records + 100 * 8 + 0x30, "Tulsa");
    EXPECT_EQ(live::city(rdram(), 8), "Tulsa");
    live::set_abbr(rdram(), 8, "TULSA");
    EXPECT_EQ(ram.read_bytes(ovl_b::rom_team_records + 100 * 8 + 0x50, 4), (std::vector<uint8_t>{'T', 'U', 'L', 'S'}));
    EXPECT_EQ(live::abbr(rdram(), 8), "TULS");
    ram.write_word(ovl_b::rom_team_records + 100 * 8 + 0x0C, 7);
    EXPECT_EQ(live::cpu_skill(rdram(), 8), 7u);
    live::set_skin(rdram(), 3, 2, 4);
    // A team has 16 players of 60 bytes, 960 in all; player 2 of slot 3 starts at 2880 + 120.
    EXPECT_EQ(ram.read_word(ovl_b::rom_team_rosters + 960 * 3 + 60 * 2 + 8), 4u);
    EXPECT_EQ(live::skin(rdram(), 3, 2), 4u);
}

TEST_F(LiveFields, SmallArtIsKeptPerSlotOnlyInTheMovedLayout) {
    // Planted so that the 0 read next means the small art isn't looked up here, and the unchanged
    // word means the setter wrote nothing.
    ram.write_word(ovl_a::pre_play::rom_team_logos + 4 * 5, 0x0A000077);
    EXPECT_EQ(live::art(rdram(), 5, 0), 0);
    live::set_art(rdram(), 5, 0, 0x99);
    live::set_art(rdram(), 5, 7, 0x99);
    EXPECT_EQ(ram.read_word(ovl_a::pre_play::rom_team_logos + 4 * 5), 0x0A000077u);
    EXPECT_EQ(ram.read_word(ovl_a::rom_team_pictures + 8 * 5), 0u);
}

TEST_F(LiveFields, AMatchCopyCountsWhenItsPlayerTableIsInConsoleRam) {
    struct Case {
        uint32_t players;
        bool counts;
    };
    // The valid range is 0x80000000 up to 0x807FFFFF, 8 MiB; both ends and their outer neighbours
    // are tried. A zero pointer counts as no copy.
    for (const Case& c : {Case{0x80000000, true}, Case{0x807FFFFF, true}, Case{0x80800000, false},
                          Case{0x7FFFFFFF, false}, Case{0, false}, Case{0xA0000000, false}}) {
        ram.write_word(match_team_copies + 100 + 0x58, c.players);
        EXPECT_EQ(live::has_copy(rdram(), 1), c.counts) << std::hex << c.players;
    }
}

TEST_F(LiveFields, MatchCopyPlayersAreWrittenThroughTheCopysTable) {
    // A free place of RAM for the copy's player table.
    constexpr uint32_t table = dideve::memory::console_base + 0x480000;
    // The copy's record holds the address of its players at +0x58; the calls below follow it, so
    // it has to be set first.
    ram.write_word(match_team_copies + 0x58, table);
    live::set_copy_last(rdram(), 0, 3, "Okafor");
    live::set_copy_number(rdram(), 0, 3, 47);
    live::set_copy_heavy(rdram(), 0, 3, 1);
    live::set_copy_skin(rdram(), 0, 3, 5);
    ram.write_word(table + 60 * 3 + 0x18, 12);
    live::clear_copy_call(rdram(), 0, 3);
    EXPECT_EQ(live::copy_last(rdram(), 0, 3), "Okafor");
    // Decimal 47 is kept as one digit per four bits, 4 << 4 | 7 = 0x47.
    EXPECT_EQ(ram.read_word(table + 60 * 3 + 0x0C), 0x47u);
    EXPECT_EQ(ram.read_word(table + 60 * 3 + 0x04), 1u);
    EXPECT_EQ(ram.read_word(table + 60 * 3 + 0x08), 5u);
    EXPECT_EQ(ram.read_word(table + 60 * 3 + 0x18), 0u);

    // A copy that points outside console RAM is never written.
    ram.write_word(match_team_copies + 100 + 0x58, 0x00400000);
    live::set_copy_last(rdram(), 1, 3, "Nobody");
    live::set_copy_number(rdram(), 1, 3, 12);
    EXPECT_EQ(live::copy_last(rdram(), 1, 3), "");
    EXPECT_EQ(ram.read_word(table + 60 * 3 + 0x0C), 0x47u);
    // Nor one whose player record would run past its end.
    ram.write_word(match_team_copies + 100 + 0x58, 0x807FFFF0);
    // The table's start is inside RAM, but player 15 begins 900 bytes on, at 0x80800374, so
    // checking the pointer alone isn't enough.
    live::set_copy_skin(rdram(), 1, 15, 3);
    EXPECT_EQ(live::copy_last(rdram(), 1, 15), "");
}

TEST_F(LiveFields, MatchCopyNamesAndArt) {
    // One name fills both text fields of the copy, at +0x10 and +0x30.
    live::set_copy_names(rdram(), 1, "Tulsa");
    EXPECT_EQ(ram.read_string(match_team_copies + 100 + 0x10), "Tulsa");
    EXPECT_EQ(ram.read_string(match_team_copies + 100 + 0x30), "Tulsa");
    live::set_copy_abbr(rdram(), 1, "TU");
    EXPECT_EQ(ram.read_bytes(match_team_copies + 100 + 0x50, 4), (std::vector<uint8_t>{'T', 'U', 0, 0}));
    live::set_copy_art(rdram(), 1, 1, 0x31);
    EXPECT_EQ(ram.read_word(match_team_copies + 100 + 0x5C), 0x0A000031u);
    // Art 0 and 2 aren't in the copy's record but in tables indexed by slot, so side 1's slot must
    // be in team_id + 4 before they are set.
    ram.write_word(team_id + 4, 9);
    live::set_copy_art(rdram(), 1, 0, 0x32);
    live::set_copy_art(rdram(), 1, 2, 0x33);
    EXPECT_EQ(ram.read_word(ovl_a::pre_play::rom_team_logos + 4 * 9), 0x0A000032u);
    EXPECT_EQ(ram.read_word(ovl_a::rom_team_pictures + 8 * 9), 0x0A000033u);
}

TEST_F(LiveFields, TheUniformOfASidesSlot) {
    struct Case {
        int32_t slot;
        bool inside;
    };
    for (const Case& c : {Case{0, true}, Case{30, true}, Case{31, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.slot);
        // New RAM for each case, so that a value left by an earlier slot can't be read back.
        velmor_test::ConsoleRam fresh;
        fresh.write_word(team_id, static_cast<uint32_t>(c.slot));
        live::set_copy_uniform_part(fresh.rdram(), 0, 5, 0, 0x44);
        EXPECT_EQ(live::copy_uniform_part(fresh.rdram(), 0, 5, 0), c.inside ? 0x44 : 0);
        if (c.inside) {
            EXPECT_EQ(fresh.read_word(main_segment::rom_home_uniforms + 40 * static_cast<uint32_t>(c.slot) + 20),
                      0x0A000044u);
        }
    }
}

} // namespace
