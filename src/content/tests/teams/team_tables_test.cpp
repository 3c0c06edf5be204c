// The team tables: reading the game's teams from the ROM image, writing
// them into console RAM in each layout, and the layouts themselves.
#include "team_rom.hpp"

#include <content/engine32_tables.hpp>
#include <content/team_tables.hpp>
#include <velmor_test/console_ram.hpp>

#include <boot/names.hpp>
#include <main_segment/flow_names.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/backdrop_names.hpp>
#include <ovl_a/display_names.hpp>
#include <ovl_a/lineup_names.hpp>
#include <ovl_a/play_call_names.hpp>
#include <ovl_a/pre_play_names.hpp>
#include <ovl_b/selection_names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <thread>

namespace {

using namespace quarn::teamdata;
using content_test::RomBytes;
using content_test::slot_of;
namespace rom_data = velmor_test::game_data;

// Gives ids for slots 0 and 1 only; the others get an empty franchise.
Store loaded(const std::vector<uint8_t>& rom) {
    Store store;
    original::load(store, rom, {"ARI", "ATL"});
    return store;
}

TEST(TeamTables, LoadReadsEveryFieldWhereTheGameKeepsIt) {
    const std::vector<uint8_t> image = content_test::team_rom();
    const RomBytes rom{image};
    const Store store = loaded(image);
    ASSERT_EQ(store.teams.size(), 31u);
    EXPECT_EQ(store.teams[0].franchise, "ARI");
    EXPECT_EQ(store.teams[1].franchise, "ATL");
    EXPECT_EQ(store.teams[2].franchise, "") << "past the list of ids";
    for (int i = 0; i < 31; ++i) {
        SCOPED_TRACE(i);
        const Team& team = store.teams[static_cast<std::size_t>(i)];
        // A team record is 100 bytes. Its numbers are big-endian and the store keeps just their
        // low bytes, so the offsets below are those of the last byte: rating 2 is the half at +4,
        // read at +5, and the skill word at +0x0C is read at +0x0F.
        const std::size_t record = slot_of(rom_data::team, i);
        for (std::size_t r = 0; r < 5; ++r)
            EXPECT_EQ(team.ratings[r], rom.at(record + 2 * r + 1)) << "the low byte of each 16-bit rating";
        EXPECT_EQ(team.cpu_skill, rom.at(record + 0x0F));
        EXPECT_EQ(team.nickname, rom.bytes<32>(record + 0x10));
        EXPECT_EQ(team.city, rom.bytes<32>(record + 0x30));
        EXPECT_EQ(team.abbr, rom.bytes<4>(record + 0x50));
        EXPECT_EQ(team.tail4, rom.bytes<4>(record + 0x54));
        // The art word starts at +0x5C and the store keeps its lower half; writing the record puts
        // the tag 0x0A00 in the upper half.
        EXPECT_EQ(team.art[art_logo], rom.half(record + 0x5E));
        EXPECT_EQ(team.select, rom.bytes<16>(slot_of(rom_data::select, i)));
        for (int p = 0; p < 16; ++p) {
            // Sixteen players of 60 bytes fill a team's 960. The first field is compared as a
            // float; the next ones are words of which the low byte is kept, e.g. skin at +0x08 is
            // read at +0x0B.
            const std::size_t player = slot_of(rom_data::players, i) + 60 * static_cast<std::size_t>(p);
            const Player& read = team.players[static_cast<std::size_t>(p)];
            EXPECT_EQ(read.scale, rom_data::player_scale(i, p));
            EXPECT_EQ(read.heavy, rom.at(player + 0x07));
            EXPECT_EQ(read.skin, rom.at(player + 0x0B));
            EXPECT_EQ(read.number, rom.at(player + 0x0F));
            EXPECT_EQ(read.misc, rom.at(player + 0x13));
            EXPECT_EQ(read.call, rom.at(player + 0x1B));
            EXPECT_EQ(read.last, rom.bytes<16>(player + 0x1C));
            EXPECT_EQ(read.name2, rom.bytes<16>(player + 0x2C));
        }
        EXPECT_EQ(team.art[art_title_city], rom.half(slot_of(rom_data::art_pair, i) + 2));
        EXPECT_EQ(team.art[art_title_nick], rom.half(slot_of(rom_data::art_pair, i) + 6));
        for (int part = 0; part < 10; ++part) {
            // Ten words per slot and side, so part 9 is read at 36 + 2 = 38.
            EXPECT_EQ(team.uniform_part(part, 0), rom.half(slot_of(rom_data::uni_home, i) + 4 * part + 2));
            EXPECT_EQ(team.uniform_part(part, 1), rom.half(slot_of(rom_data::uni_away, i) + 4 * part + 2));
        }
        EXPECT_EQ(team.art[art_vs_left], rom.half(slot_of(rom_data::vs_left, i) + 2));
        EXPECT_EQ(team.art[art_end_zone_1], rom.half(slot_of(rom_data::ez1, i) + 2));
        EXPECT_EQ(team.art[art_end_zone_2], rom.half(slot_of(rom_data::ez2, i) + 2));
        EXPECT_EQ(team.art[art_end_zone_3], rom.half(slot_of(rom_data::ez3, i) + 2));
        EXPECT_EQ(team.art[art_small_logo], rom.half(slot_of(rom_data::logo30, i) + 2));
        EXPECT_EQ(team.art[art_win], rom.half(slot_of(rom_data::win, i) + 2));
        EXPECT_EQ(team.vs_pause, rom_data::team_vs_pause(i));
        EXPECT_EQ(team.selector, rom.at(slot_of(rom_data::selector, i) + 3));
        EXPECT_EQ(team.cpu_off, rom.bytes<27>(slot_of(rom_data::cpu_off, i)));
        EXPECT_EQ(team.cpu_def, rom.bytes<9>(slot_of(rom_data::cpu_def, i)));
        // Right helmets are a list of slots, not a table with one entry per slot. The image lists
        // these three, and the rest read as 0.
        const bool helmet = i == 3 || i == 7 || i == 20;
        EXPECT_EQ(team.vs_helmet_right, helmet ? rom_data::helmet_art(i) : 0);
        // The matrix is compared whole, diagonal and lower triangle included, though
        // Store::clashes reads just the upper one.
        for (int c = 0; c < 31; ++c)
            EXPECT_EQ(store.clash[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)], rom_data::clash_set(i, c));
    }
    EXPECT_EQ(store.teams[0].art[art_vs_left], 0) << "slot 0's left helmet is the helmet list's last word";
}

TEST(TeamTables, AShortImageReadsAsZeros) {
    std::vector<uint8_t> image = content_test::team_rom();
    // Drops the last 0x30000 bytes. The loader takes what lies beyond the end as zero and still
    // makes 31 teams, so a cut image loses fields, not slots.
    image.resize(0x100000);
    const Store store = loaded(image);
    ASSERT_EQ(store.teams.size(), 31u);
    for (const Team& team : store.teams) {
        EXPECT_EQ(team.nickname, Text32{}) << "the team records lie above the end";
        EXPECT_EQ(team.players[0].scale, 0.0f);
        EXPECT_NE(team.uniform, decltype(team.uniform){}) << "the uniform tables lie below it";
    }
}

// Each segment written into a console RAM of its own (the two overlays
// share their load address), then read back through an image made of that
// RAM: every field comes back.
TEST(TeamTables, TeamsWrittenIntoConsoleRamReadBackUnchanged) {
    const original::GameLayout game;
    const std::vector<uint8_t> image = content_test::team_rom();
    const Store store = loaded(image);
    velmor_test::ConsoleRam main_and_match;
    velmor_test::ConsoleRam front_end;
    original::write(main_and_match.rdram(), original::Segment::main, store);
    original::write(main_and_match.rdram(), original::Segment::match, store);
    original::write(front_end.rdram(), original::Segment::front_end, store);

    // Zeros wherever no segment is taken over, so the fields that come back can't stem from the
    // first image.
    std::vector<uint8_t> from_ram(image.size(), 0);
    // delta is RAM address minus ROM offset. For the main segment 0x2FC20 + 0x802192E0 =
    // 0x80248F00 is where it loads. The bytes go back to their ROM offset, where the loader looks
    // for them.
    auto take = [&](const velmor_test::ConsoleRam& ram, uint32_t rom_start, uint32_t rom_end, uint32_t delta) {
        const std::vector<uint8_t> bytes = ram.read_bytes(rom_start + delta, rom_end - rom_start);
        std::copy(bytes.begin(), bytes.end(), from_ram.begin() + rom_start);
    };
    take(main_and_match, 0x2FC20, 0x93EC0, 0x802192E0);
    // Match and front end both come out at 0x802EFE70: 0x93EC0 + 0x8025BFB0 and 0xDE350 +
    // 0x80211B20. Written into one RAM, they would mix.
    take(main_and_match, 0x93EC0, 0xDE350, 0x8025BFB0);
    take(front_end, 0xDE350, 0x129A90, 0x80211B20);
    const Store again = loaded(from_ram);
    EXPECT_EQ(again.teams, store.teams);
    EXPECT_EQ(again.clash, store.clash);
    // What the write adds of its own: the record's pointers, the art tag and
    // the zero words.
    const RomBytes written{from_ram};
    // The first and last slot show the stride: the player pointer of slot 30 is 960 * 30 = 28800
    // bytes beyond that of slot 0.
    for (int i : {0, 30}) {
        const std::size_t record = slot_of(rom_data::team, i);
        EXPECT_EQ(written.word(record + 0x58), ovl_b::rom_team_rosters + 960 * static_cast<uint32_t>(i));
        EXPECT_EQ(written.word(record + 0x60), ovl_b::rom_team_title_pictures + 8 * static_cast<uint32_t>(i));
        EXPECT_EQ(written.half(record + 0x0A), 0);
        EXPECT_EQ(written.word(record + 0x5C) >> 16, 0x0A00u);
        EXPECT_EQ(written.word(slot_of(rom_data::win, i) + 4), 0u);
        EXPECT_EQ(written.word(slot_of(rom_data::players, i) + 0x14), 0u);
    }
}

TEST(TeamTables, RightHelmetListsGoFromTheHighestSlotDown) {
    const original::GameLayout game;
    const Store store = loaded(content_test::team_rom());
    // The position in this vector is the slot number. The pointers lead into store, which has to
    // outlive them.
    std::vector<const Team*> teams;
    for (const Team& team : store.teams)
        teams.push_back(&team);
    velmor_test::ConsoleRam ram;
    original::write_right_helmets(ram.rdram(), teams);
    // Ten places: the three slots with a helmet come first, from high to low, and 0x7FFF marks a
    // place as unused, with a zero art word beside it.
    const uint16_t slots[10] = {20, 7, 3, 0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF};
    for (uint32_t k = 0; k < 10; ++k) {
        EXPECT_EQ(ram.read_half(main_segment::rom_right_logo_teams + 2 * k), slots[k]) << k;
        EXPECT_EQ(ram.read_word(main_segment::rom_right_logos + 4 * k),
                  k < 3 ? 0x0A000000u | rom_data::helmet_art(slots[k]) : 0u)
            << k;
    }
}

TEST(TeamTables, TheClashBytesGoInAsStored) {
    const original::GameLayout game;
    const Store store = loaded(content_test::team_rom());
    velmor_test::ConsoleRam ram;
    original::write(ram.rdram(), original::Segment::front_end, store);
    // One byte per pair, 31 to a row: row 2, column 5 is byte 62 + 5 = 67.
    for (uint32_t r = 0; r < 31; ++r) {
        for (uint32_t c = 0; c < 31; ++c)
            EXPECT_EQ(ram.read_byte(ovl_b::uniform_clash_table + 31 * r + c),
                      rom_data::clash_set(static_cast<int>(r), static_cast<int>(c)));
    }
}

TEST(TeamTables, TheGameLayoutHasNoSlot31) {
    const original::GameLayout game;
    velmor_test::ConsoleRam ram;
    Team team;
    team.set_nickname("Extra");
    for (const original::Segment segment :
         {original::Segment::main, original::Segment::match, original::Segment::front_end}) {
        // One past the last slot and one before the first: a write there has to be dropped, or it
        // would land in the memory next to the tables.
        original::write_team(ram.rdram(), segment, 31, team);
        original::write_team(ram.rdram(), segment, -1, team);
    }
    EXPECT_EQ(ram.read_bytes(0x80000000, velmor_test::ConsoleRam::default_size),
              std::vector<uint8_t>(velmor_test::ConsoleRam::default_size, 0));
}

// The cart's 16 KiB table block, at the top of the game's main heap.
constexpr uint32_t cart_block = boot::main_heap_memory + boot::main_heap_size - 0x4000;

// The cart keeps the 31 teams' player tables where the game does and the
// 32nd team's in its own place; the record points at them.
TEST(TeamTables, TheCartLayoutPlacesEveryTable) {
    // While this scope lives, the tables are looked up in the cart's block and a 32nd slot, number
    // 31, exists.
    const original::CartLayout cart;
    EXPECT_EQ(original::slot_count(), 32);
    velmor_test::ConsoleRam ram;
    Team team;
    team.set_last(0, "Fifth");
    original::write_team(ram.rdram(), original::Segment::front_end, 5, team);
    team.set_last(0, "Last");
    original::write_team(ram.rdram(), original::Segment::front_end, 31, team);
    // Directly after the last packed table, which takes 0x80 bytes from 0x21C0. Slot 31's 960
    // bytes of players are followed by its title pictures, so the word at +0x60 points to
    // last_players + 960.
    const uint32_t last_players = cart_block + 0x2240;
    EXPECT_EQ(ram.read_word(cart_block + 100 * 5 + 0x58), ovl_b::rom_team_rosters + 960 * 5);
    EXPECT_EQ(ram.read_string(ovl_b::rom_team_rosters + 960 * 5 + 0x1C), "Fifth");
    EXPECT_EQ(ram.read_word(cart_block + 100 * 31 + 0x58), last_players);
    EXPECT_EQ(ram.read_word(cart_block + 100 * 31 + 0x60), last_players + 960);
    EXPECT_EQ(ram.read_string(last_players + 0x1C), "Last");
    // The tables lie packed in the block, 32 slots each.
    const uint32_t cart_offsets[] = {0x0000, 0x0C80, 0x0E80, 0x1380, 0x1880, 0x1900, 0x1980, 0x1A80,
                                     0x1B00, 0x1B80, 0x1C00, 0x1C80, 0x1D00, 0x2060, 0x2180, 0x21C0};
    // The offsets follow the row order of the tables, and each is the sum of the sizes before it:
    // 32 records of 100 bytes end at 0x0C80, and 32 list names of 16 bytes at 0x0E80.
    for (std::size_t row = 0; row < quarn::engine32::tables.size(); ++row) {
        EXPECT_EQ(original::at(quarn::engine32::tables[row].game), cart_block + cart_offsets[row])
            << quarn::engine32::tables[row].name;
        EXPECT_EQ(quarn::engine32::cart::now(quarn::engine32::tables[row].game), cart_block + cart_offsets[row]);
    }
    EXPECT_EQ(original::at(ovl_b::rom_team_rosters), ovl_b::rom_team_rosters) << "not a relocatable table";
}

TEST(TeamTables, ALayoutScopeHoldsOnlyOnItsThread) {
    const original::CartLayout cart;
    // Starts as the other value, so the game layout seen below must come from the thread; join()
    // ends the thread before the value is read.
    original::Layout elsewhere = original::Layout::cart;
    std::thread([&] { elsewhere = original::layout_in_force(); }).join();
    EXPECT_EQ(elsewhere, original::Layout::game);
    {
        const original::GameLayout inner;
        EXPECT_EQ(original::layout_in_force(), original::Layout::cart) << "the cart wins over the game";
    }
    // Still the cart's address: the end of the inner scope has not ended the outer one.
    EXPECT_EQ(original::at(main_segment::rom_home_uniforms), cart_block + 0x0E80);
}

// The 32-team layout, once chosen, holds for the rest of the process, so it
// is looked at in a process of its own.
bool moved_layout_holds() {
    original::use_engine32_layout();
    // Where the 32-team game keeps each table.
    const uint32_t moved[] = {
        main_segment::team_records,    ovl_b::team_list_names,      main_segment::home_uniforms,
        main_segment::second_uniforms, main_segment::team_logos,    main_segment::team_call_lengths,
        ovl_a::team_pictures,          ovl_a::team_board_table_a,   ovl_a::team_board_table_b,
        ovl_a::team_board_table_c,     ovl_a::pre_play::team_logos, ovl_a::team_return_choice,
        ovl_a::offense_lists,          ovl_a::defense_lists,        main_segment::right_logo_teams,
        main_segment::right_logos};
    bool same = original::slot_count() == 32;
    // The moved list must keep the row order of the tables, since the two are paired by index.
    for (std::size_t row = 0; row < quarn::engine32::tables.size(); ++row)
        same = same && original::at(quarn::engine32::tables[row].game) == moved[row];
    velmor_test::ConsoleRam ram;
    Team team;
    team.set_last(3, "Moved");
    // Slot 31 has no place of its own here as it has on the cart: its players follow in the common
    // table at 960 * 31.
    original::write_team(ram.rdram(), original::Segment::front_end, 31, team);
    same = same &&
           ram.read_word(main_segment::team_records + 100 * 31 + 0x58) == main_segment::team_rosters + 960 * 31 &&
           ram.read_word(main_segment::team_records + 100 * 31 + 0x60) == main_segment::team_title_pictures + 8 * 31 &&
           ram.read_string(main_segment::team_rosters + 960 * 31 + 60 * 3 + 0x1C) == "Moved";
    // Comes last because a scope overrides the moved layout: from here on at() gives the game's
    // own address back.
    const original::GameLayout game;
    return same && original::at(main_segment::rom_home_uniforms) == main_segment::rom_home_uniforms;
}

TEST(TeamTablesDeathTest, TheMovedLayoutHoldsOutsideScopes) {
    // This style runs the test binary again for the child, so the choice of layout made there
    // doesn't reach the tests in this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(moved_layout_holds() ? 0 : 1), testing::ExitedWithCode(0), "");
}

} // namespace
