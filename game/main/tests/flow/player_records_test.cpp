// Player records, best marks and the saved tables on crafted RAM: copies by
// kind, finding and adding records by key, the record table, matches into a
// record and into the best marks, and the passing rating.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"

#include <main_segment/flow_functions.hpp>
#include <main_segment/names.hpp>

#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace main_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;
namespace ms = main_segment;
namespace record = main_segment::player_record;

constexpr uint32_t stack_top = boot_test::test_stack_top;
constexpr uint32_t buffer = 0x806F3000;
constexpr uint32_t key = 0x806F3400;

class PlayerRecords : public testing::Test {
protected:
    void SetUp() override { boot_test::reset_fakes(); }

    uint8_t* rdram() { return console.rdram(); }
    uint32_t saved(uint32_t index) { return ms::saved_player_records + record::size * index; }
    // A 10-byte record key: six name characters and a four-digit PIN.
    void write_key(uint32_t at, const std::string& name_and_pin) {
        // Short keys are filled up with zeros to the full ten bytes, so nothing of an earlier key
        // remains. No terminator follows a ten-character key, which is why key_at also stops at
        // the key size.
        for (uint32_t i = 0; i < record::key_size; ++i)
            byte(rdram(), at + i) = static_cast<uint8_t>(i < name_and_pin.size() ? name_and_pin[i] : 0);
    }
    std::string key_at(uint32_t at) {
        std::string text;
        for (uint32_t i = 0; i < record::key_size && byte(rdram(), at + i) != 0; ++i)
            text.push_back(static_cast<char>(byte(rdram(), at + i)));
        return text;
    }
    void scores(std::vector<uint32_t> side_a, std::vector<uint32_t> side_b) {
        // Each side has seven words, side 1 starting 28 bytes after side 0. Periods not given are
        // set to 0, so points from an earlier call cannot leak into the totals.
        for (uint32_t i = 0; i < 7; ++i) {
            word(rdram(), ms::period_points + 4 * i) = i < side_a.size() ? side_a[i] : 0;
            word(rdram(), ms::period_points + 28 + 4 * i) = i < side_b.size() ? side_b[i] : 0;
        }
    }

    // Uses the program's own clearing function, which the first test checks with a length of 3.
    void clear(uint32_t at) { console.call(func_8024A1F0, {at, record::size}); }

    MainConsole console{};
};

TEST_F(PlayerRecords, CopiesMoveAnEntryOfItsKindAndOtherKindsNothing) {
    struct Case {
        uint32_t kind;
        uint32_t index;
        uint32_t address;
        uint32_t size;
    };
    // Kinds 0 to 2 are tables with entries of 60, 12 and 60 bytes. Kind 3 is a single block: index
    // 7 must still give its start, so the index has no effect there.
    const Case cases[] = {
        {0, 3, ms::saved_player_records + 3 * 60, 60},
        {1, 5, ms::best_marks + 5 * 12, 12},
        {2, 1, ms::port_player_records + 60, 60},
        {3, 7, ms::fixed_block, 36},
    };
    for (const Case& test : cases) {
        // Byte i holds i + 1, so the last byte of an entry equals its size and the byte after it
        // size + 1. The four extra bytes make a copy that runs too far visible in either
        // direction.
        for (uint32_t i = 0; i < test.size + 4; ++i) {
            byte(rdram(), test.address + i) = static_cast<uint8_t>(i + 1);
            byte(rdram(), buffer + i) = 0xEE;
        }
        console.call(func_8024A210, {test.kind, test.index, buffer});
        EXPECT_EQ(byte(rdram(), buffer + test.size - 1), test.size) << test.kind;
        EXPECT_EQ(byte(rdram(), buffer + test.size), 0xEEu) << test.kind << ": no byte more";
        // Now the other way: func_8024A320 writes the buffer back into the table, and the byte
        // behind the entry must keep its size + 1.
        for (uint32_t i = 0; i < test.size; ++i)
            byte(rdram(), buffer + i) = 0x5A;
        console.call(func_8024A320, {test.kind, test.index, buffer});
        EXPECT_EQ(byte(rdram(), test.address), 0x5Au) << test.kind;
        EXPECT_EQ(byte(rdram(), test.address + test.size - 1), 0x5Au) << test.kind;
        EXPECT_EQ(byte(rdram(), test.address + test.size), test.size + 1) << test.kind;
    }
    byte(rdram(), buffer) = 0x11;
    EXPECT_EQ(console.call(func_8024A210, {4, 0, buffer}), 0u);
    EXPECT_EQ(byte(rdram(), buffer), 0x11u) << "kind 4 copies nothing";

    // The pair is stored as bytes and read back into two words, so 0xFF returns as -1 while 7
    // stays 7.
    console.call(func_8024A2E0, {6, 0xFF, 0x07});
    console.call(func_8024A2FC, {6, buffer, buffer + 4});
    EXPECT_EQ(word(rdram(), buffer), 0xFFFFFFFFu) << "read signed";
    EXPECT_EQ(word(rdram(), buffer + 4), 7u);
    // Three bytes of a word that is all ones are cleared. The memory is big-endian, so the lowest
    // byte is the one left: 0x000000FF.
    console.call(func_8024A1F0, {buffer, 3});
    EXPECT_EQ(word(rdram(), buffer), 0x000000FFu);
}

TEST_F(PlayerRecords, RecordsAreFoundByTheirWholeKeyAndAddedIntoTheFirstFreeSlot) {
    // Slots 0 and 2 share the six name characters and differ only in the PIN, so a search by name
    // alone would stop at slot 0. Slot 1 stays free because its first key byte is 0.
    write_key(saved(0), "ALFIE 1234");
    write_key(saved(2), "ALFIE 9999");
    byte(rdram(), saved(1) + 20) = 0x33; // a free slot's leftovers
    write_key(key, "ALFIE 9999");
    EXPECT_EQ(console.call(func_8024A4B0, {key}), 2u);
    EXPECT_EQ(console.call(func_8024A588), 1u);
    // The comparison returns 0 for equal and 1 for different: six bytes cover just the name, ten
    // include the PIN.
    EXPECT_EQ(console.call(func_8024A550, {saved(0), saved(2), 6}), 0u);
    EXPECT_EQ(console.call(func_8024A550, {saved(0), saved(2), 10}), 1u);

    write_key(key, "BO    0001");
    EXPECT_EQ(console.call(func_8024A4B0, {key}), 0xFFFFFFFFu);
    EXPECT_EQ(console.call(func_8024A3F0, {key}), 1u);
    EXPECT_EQ(key_at(saved(1)), "BO    0001");
    EXPECT_EQ(byte(rdram(), saved(1) + 20), 0u) << "the new record starts cleared";
    EXPECT_EQ(console.call(func_8024A4B0, {key}), 1u);

    // A nonzero first byte is enough to make a slot count as used, so this fills the table while
    // the existing keys stay as they are.
    for (uint32_t index = 0; index < 32; ++index)
        byte(rdram(), saved(index)) = byte(rdram(), saved(index)) == 0 ? 'Z' : byte(rdram(), saved(index));
    byte(rdram(), saved(31) + 59) = 0x44;
    write_key(key, "CARL  0002");
    EXPECT_EQ(console.call(func_8024A588), 0xFFFFFFFFu);
    EXPECT_EQ(console.call(func_8024A3F0, {key}), 0xFFFFFFFFu);
    EXPECT_EQ(byte(rdram(), saved(31)), 'Z');
    EXPECT_EQ(byte(rdram(), saved(31) + 59), 0x44u) << "a full table is left as it was";
}

TEST_F(PlayerRecords, TheRecordTablePacksSavedRecordsAndAddsBuiltInsNotAmongThem) {
    write_key(saved(1), "ANN   1111");
    write_key(saved(4), "BEN   2222");
    byte(rdram(), saved(4) + 30) = 0x77;
    // "CPU", two digits and " 0000" make exactly ten characters, so each of these keys fills its
    // field without padding.
    for (uint32_t index = 0; index < 15; ++index)
        write_key(ms::builtin_records + record::size * index, "CPU" + std::to_string(10 + index) + " 0000");
    // The same key as saved slot 4, but with a different byte 30, which shows later which of the
    // two records was taken.
    write_key(ms::builtin_records + record::size * 3, "BEN   2222"); // one of the saved players
    byte(rdram(), ms::builtin_records + record::size * 3 + 30) = 0x11;

    EXPECT_EQ(console.call(func_8024A670), 0u);
    console.call(func_8024A6EC);
    const uint32_t table = console.call(func_8024A670);
    ASSERT_NE(table, 0u);
    std::vector<std::string> keys;
    // The table has room for all 32 saved and 15 built-in records, 47 entries. Here 2 saved and 14
    // built-in ones are used; the resize below expects the other 31 to have empty keys.
    for (uint32_t entry = 0; entry < 47; ++entry)
        keys.push_back(key_at(table + record::size * entry));
    std::vector<std::string> expected = {"ANN   1111", "BEN   2222"};
    for (uint32_t index = 0; index < 15; ++index) {
        if (index != 3)
            expected.push_back("CPU" + std::to_string(10 + index) + " 0000");
    }
    expected.resize(47);
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(byte(rdram(), table + record::size + 30), 0x77u) << "the saved record, not the built-in one";

    write_key(key, "ANN   1111");
    // Positions count from 1: the first entry gives 1, and CPU24, the last of the 2 + 14 used
    // entries, gives 16. A key that is not in the table gives -1.
    EXPECT_EQ(console.call(func_8024A67C, {key}), 1u);
    write_key(key, "CPU24 0000");
    EXPECT_EQ(console.call(func_8024A67C, {key}), 16u);
    write_key(key, "NOBODY0000");
    EXPECT_EQ(console.call(func_8024A67C, {key}), 0xFFFFFFFFu);
    EXPECT_EQ(console.call(func_8024A5F8), table) << "an existing table is kept";
    console.call(func_8024A640);
    EXPECT_EQ(console.call(func_8024A670), 0u);
    EXPECT_EQ(console.call(func_8024A67C, {key}), 0xFFFFFFFFu) << "no table, no position";
}

TEST_F(PlayerRecords, KeyValuesTeamGroupsAndBeatenTeamCounts) {
    // Each row is a ten-byte key and a halfword value at offset 10. Every row gets a key of its
    // own before two of them are overwritten with the same one.
    for (uint32_t row = 0; row < 41; ++row)
        write_key(ms::key_values + 12 * row, "ROW" + std::to_string(row));
    write_key(ms::key_values + 12 * 4, "DUP");
    half(rdram(), ms::key_values + 12 * 4 + 10) = 7;
    write_key(ms::key_values + 12 * 30, "DUP");
    half(rdram(), ms::key_values + 12 * 30 + 10) = 0x9000;
    write_key(key, "DUP");
    EXPECT_EQ(console.call(func_8024A8B0, {key}), 0x9000u) << "the last equal row, unsigned";
    write_key(key, "NONE");
    EXPECT_EQ(console.call(func_8024A8B0, {key}), 0xFFFFFFFFu);

    // Counts the set bits but leaves out bit 31: all ones give 31, and 0x80000001 gives 1.
    EXPECT_EQ(console.call(func_8024A884, {0xFFFFFFFF}), 31u);
    EXPECT_EQ(console.call(func_8024A884, {0x80000001}), 1u);

    // A group is a list of up to five team numbers, and -1 ends it early. All nine start out empty
    // here.
    for (uint32_t group = 0; group < 9; ++group) {
        for (uint32_t i = 0; i < 5; ++i)
            word(rdram(), ms::team_groups + 20 * group + 4 * i) = 0xFFFFFFFF;
    }
    word(rdram(), ms::team_groups + 20 * 2) = 5;
    word(rdram(), ms::team_groups + 20 * 2 + 4) = 9;
    word(rdram(), ms::team_groups + 20 * 8 + 16) = 12; // after the end of its list
    word(rdram(), ms::team_groups + 20 * 7) = 12;
    EXPECT_EQ(console.call(func_8024ACE0, {9}), 2u);
    EXPECT_EQ(console.call(func_8024ACE0, {12}), 7u);
    EXPECT_EQ(console.call(func_8024ACE0, {13}), 0xFFFFFFFFu);
}

TEST_F(PlayerRecords, AMatchAddsScoresResultStreakBeatenTeamAndStatistics) {
    for (uint32_t group = 0; group < 9; ++group)
        word(rdram(), ms::team_groups + 20 * group) = group == 8 ? 20 : 0xFFFFFFFF;
    const uint32_t rec = buffer;
    const uint32_t own = ms::team_stats + ms::team_statistics_size; // side 1
    const uint32_t other = ms::team_stats;
    // Each statistic has a different value, so a sum that ends up in the wrong field of the record
    // fails its check.
    word(rdram(), own + 0x2C) = 3;
    word(rdram(), own + 0x68) = 4;
    word(rdram(), own + 0x58) = 5;
    word(rdram(), own + 0x0C) = 6;
    word(rdram(), other + 0x3C) = 8;
    word(rdram(), ms::team_id) = 20; // side 1's opponent
    // One record through four matches in a row.
    struct Case {
        const char* name;
        std::vector<uint32_t> side_a, side_b;
        uint32_t participation; // of port 0, side 1's opposing port
        uint32_t played, won, streak, beaten;
    };
    // The record is not cleared between the cases, so the expectations add up. A tie counts as
    // played but not won and sets the streak back to 0, just as a loss does; the beaten team's
    // bit, 1 << 20 for team 20, stays set through both.
    const Case cases[] = {
        {"win", {3}, {7, 7}, 0, 1, 1, 1, 1u << 20},
        {"win over a team of group 8 against a port", {3}, {7}, 1, 2, 2, 2, 1u << 20},
        {"tie", {7}, {0, 7}, 0, 3, 2, 0, 1u << 20},
        {"loss", {9}, {7}, 0, 4, 2, 0, 1u << 20},
    };
    clear(rec);
    uint32_t points_for = 0;
    uint32_t points_against = 0;
    uint32_t matches = 0;
    for (const Case& test : cases) {
        scores(test.side_a, test.side_b);
        word(rdram(), ms::periods_played_mask) = test.participation;
        console.call(func_8024A920, {rec, 1});
        matches += 1;
        // The running totals follow the cases: 14, 21, 28 and 35 points for, 3, 6, 13 and 22
        // against.
        for (uint32_t points : test.side_b)
            points_for += points;
        for (uint32_t points : test.side_a)
            points_against += points;
        EXPECT_EQ(half(rdram(), rec + record::played), test.played) << test.name;
        EXPECT_EQ(half(rdram(), rec + record::won), test.won) << test.name;
        EXPECT_EQ(byte(rdram(), rec + record::streak), test.streak) << test.name;
        EXPECT_EQ(word(rdram(), rec + record::beaten_teams), test.beaten) << test.name;
        EXPECT_EQ(half(rdram(), rec + record::points_for), points_for) << test.name;
        EXPECT_EQ(half(rdram(), rec + record::points_against), points_against) << test.name;
        EXPECT_EQ(half(rdram(), rec + 0x18), 3 * matches);
        EXPECT_EQ(half(rdram(), rec + 0x1A), 4 * matches);
        EXPECT_EQ(word(rdram(), rec + 0x1C), 5 * matches);
        EXPECT_EQ(word(rdram(), rec + 0x30), 6 * matches);
        EXPECT_EQ(word(rdram(), rec + 0x34), 8 * matches) << "the opposing team's word";
    }

    // The last missing team beaten sets the word once; beating a team again
    // later leaves it as it is.
    clear(rec);
    word(rdram(), ms::periods_played_mask) = 0;
    // All 31 team bits except the one for team 20, the opponent here, so this 1 to 0 win completes
    // the word.
    word(rdram(), rec + record::beaten_teams) = 0x7FFFFFFF & ~(1u << 20);
    scores({0}, {1});
    console.call(func_8024A920, {rec, 1});
    EXPECT_EQ(word(rdram(), rec + record::beaten_teams), 0x7FFFFFFFu);
    EXPECT_EQ(word(rdram(), ms::all_teams_beaten), 1u);
    // Reset by hand: the next win finds the word already complete and must not raise the flag
    // again.
    word(rdram(), ms::all_teams_beaten) = 0;
    console.call(func_8024A920, {rec, 1});
    EXPECT_EQ(word(rdram(), ms::all_teams_beaten), 0u);
}

TEST_F(PlayerRecords, BestMarksTakeTheMatchValuesTheyAreBelow) {
    const uint32_t own = ms::team_stats; // side 0
    const uint32_t statistic[] = {0x68, 0x08, 0x2C, 0x3C};
    const uint32_t match_values[] = {10, 0xFFFFFFFF, 30, 40};
    // Entries 0 to 3 are compared with the four statistics in this order, entry 4 with the side's
    // points and entry 5 with the winning margin.
    const uint16_t marks[] = {9, 0, 30, 0x8000, 0, 0};
    for (uint32_t i = 0; i < 4; ++i)
        word(rdram(), own + statistic[i]) = match_values[i];
    for (uint32_t entry = 0; entry < 6; ++entry) {
        write_key(ms::best_marks + 12 * entry, "OLD");
        half(rdram(), ms::best_marks + 12 * entry + 10) = marks[entry];
    }
    write_key(key, "NEWMAN4321");
    scores({7, 7}, {14});
    console.call(func_8024AB3C, {key, 0});
    // 10 beats 9; -1 does not beat 0 (a signed comparison); 30 does not beat
    // 30; 40 does not beat the halfword 0x8000, read unsigned; the 14 points
    // beat 0; a margin of 0 replaces nothing.
    const std::vector<std::string> names = {"NEWMAN4321", "OLD", "OLD", "OLD", "NEWMAN4321", "OLD"};
    const std::vector<uint32_t> expected_marks = {10, 0, 30, 0x8000, 14, 0};
    for (uint32_t entry = 0; entry < 6; ++entry) {
        EXPECT_EQ(key_at(ms::best_marks + 12 * entry), names[entry]) << entry;
        EXPECT_EQ(half(rdram(), ms::best_marks + 12 * entry + 10), expected_marks[entry]) << entry;
    }

    // The margin is 9 - 2 = 7 and beats 0. The 9 points stay below the 14 already held in entry 4.
    scores({9}, {2});
    console.call(func_8024AB3C, {key, 0});
    EXPECT_EQ(half(rdram(), ms::best_marks + 12 * 5 + 10), 7u) << "a winning margin";
    write_key(key, "");
    // A margin of 30 would beat the 7, so only the empty key keeps the mark from changing.
    scores({30}, {0});
    console.call(func_8024AB3C, {key, 0});
    EXPECT_EQ(half(rdram(), ms::best_marks + 12 * 5 + 10), 7u) << "no name, no mark";
}

TEST_F(PlayerRecords, PassingRatingAndTheTwoRecordResets) {
    const auto rating = [&](int32_t attempts, int32_t completions, int32_t yards, int32_t touchdowns,
                            int32_t interceptions, uint32_t* counted = nullptr) {
        dideve_context ctx =
            velmor_test::make_call_context({static_cast<uint32_t>(attempts), static_cast<uint32_t>(completions),
                                            static_cast<uint32_t>(yards), static_cast<uint32_t>(touchdowns)},
                                           stack_top);
        // The first four arguments travel in registers; the fifth is read from the stack, 16 bytes
        // above the stack pointer.
        word(rdram(), stack_top + 0x10) = static_cast<uint32_t>(interceptions);
        func_8024AD48(rdram(), &ctx);
        if (counted != nullptr)
            *counted = static_cast<uint32_t>(ctx.r2);
        return ctx.f0.fl;
    };
    // (30·0.05 + 0.1·20 + 4.5·0.25 + 7·0.25) = 6.375 of 16.666668.
    EXPECT_FLOAT_EQ(rating(20, 12, 200, 2, 1), 6.375f * 16.666668f);
    uint32_t counted = 99;
    // The -20 yards still count: -2 per attempt less 3 is -5, times 0.25 is -1.25. The sum is
    // -0.375 and the rating -6.25, so the result is not held at 0.
    EXPECT_FLOAT_EQ(rating(10, -4, -20, -1, -3, &counted), (-1.5f + 0.0f + 2.375f - 1.25f) * 16.666668f)
        << "negative counts are 0, yards are not";
    EXPECT_EQ(counted, 0u);
    // Without attempts there is nothing to divide by, and the rating is 0 whatever the other
    // counts are. Attempts of -3 count as 0 and end the same way.
    EXPECT_EQ(rating(0, 5, 50, 1, 2, &counted), 0.0f);
    EXPECT_EQ(counted, 2u);
    EXPECT_EQ(rating(-3, 5, 50, 1, 0), 0.0f);

    const uint32_t slot = 0x806F4000;
    // The defaults are words, but the slot takes one byte of each: 0x100 + 3 · i arrives as 3 · i.
    for (uint32_t i = 0; i < 6; ++i)
        word(rdram(), ms::playbook_defaults + 4 * i) = 0x100 + 3 * i;
    console.call(func_8024D3D4, {slot});
    // Three runs of 27, 9 and 6 bytes follow one another from 0x134E and end at 0x1378 = 4984, the
    // size of a playbook slot.
    for (uint32_t i = 0; i < 27; ++i)
        EXPECT_EQ(byte(rdram(), slot + 0x134E + i), i);
    for (uint32_t i = 0; i < 9; ++i)
        EXPECT_EQ(byte(rdram(), slot + 0x1369 + i), i);
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(byte(rdram(), slot + 0x1372 + i), 3 * i);

    const uint32_t reset = 0x806F6000;
    // The fill differs from both values the reset writes, so each of the 116 bytes must really be
    // stored: 8 zeros, 72 bytes of 0x55 and 36 zeros. Byte 116 keeps the fill.
    for (uint32_t i = 0; i < 120; ++i)
        byte(rdram(), reset + i) = 0xAB;
    console.call(func_8024D48C, {reset});
    for (uint32_t i = 0; i < 116; ++i)
        EXPECT_EQ(byte(rdram(), reset + i), i >= 8 && i < 80 ? 0x55u : 0u) << i;
    EXPECT_EQ(byte(rdram(), reset + 116), 0xABu);
}

} // namespace
