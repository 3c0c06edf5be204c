// A human's change-play entries: the play each entry byte names, the
// computer defence's answer to one, and the reset of the stock learning.
#include "main_console.hpp"
#include "play_call_data.hpp"
#include "seeded_draws.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/play_call_names.hpp>

#include <boot/console_library_names.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

namespace {

using namespace ovl_a;
using namespace match_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t profile_address = 0x80500000;
constexpr uint32_t slot = 1;

// Gives slot 1 a profile whose lists differ from the team lists, so that a play looked up in the
// wrong list yields another record.
class ChangePlays : public ::testing::Test {
protected:
    // The console must be declared before rdram, since members are initialised in order of
    // declaration.
    main_test::MainConsole console;
    uint8_t* rdram = console.rdram();

    void SetUp() override {
        lay_out_play_lists(rdram);
        word(rdram, slot_profile + 4 * slot) = profile_address;
        // Position 0 names play 3 and position 26 names play 29, where the team lists would give 1
        // and 27.
        for (uint32_t k = 0; k < offense_list_size; ++k)
            byte(rdram, profile_address + profile::offense_list + k) = static_cast<uint8_t>(k + 3);
        // The list runs backwards, from play 8 at position 0 to play 0 at position 8.
        for (uint32_t i = 0; i < defense_list_stride; ++i)
            byte(rdram, profile_address + profile::defense_list + i) = static_cast<uint8_t>(8 - i);
        // Each custom play's formation byte names the play.
        for (uint32_t r = 0; r < 18; ++r)
            byte(rdram, profile_address + profile::own_play_size * r + 10 + main_segment::custom_play::formation) =
                static_cast<uint8_t>(r + 1);
    }

    void set_entry(uint32_t index, int8_t value) {
        // Entries lie three to a group: group 1, entry 2 is index 5. The signed value is stored as
        // its byte, so -1 becomes 0xFF.
        byte(rdram, profile_address + profile::change_plays + index) = static_cast<uint8_t>(value);
    }
};

TEST_F(ChangePlays, EachEntryByteNamesAPlay) {
    struct Case {
        const char* name;
        int8_t value;
        uint32_t group;
        uint32_t entry;
        uint32_t play;
        int32_t built_record; // -1 none
        uint32_t mirrored;    // play_mirrored after, from 1
    };
    // The values fall into runs: 0-26 are offence positions, 27-35 defence positions, 36-44 custom
    // offence plays and 45-53 custom defence plays. Custom defence records follow the nine offence
    // ones, so value 49 is defence play 4 and record 9 + 4 = 13.
    const Case cases[] = {
        {"below the range", -1, 0, 0, 0, -1, 1},
        {"offence position 0", 0, 0, 1, offense_record(3), -1, 1},
        {"offence position 26", 26, 1, 2, offense_record(29), -1, 1},
        {"defence position 0", 27, 1, 0, defense_record(8), -1, 1},
        {"defence position 8", 35, 0, 2, defense_record(0), -1, 1},
        {"custom offence play 4", 40, 0, 0, own_play_records, 4, 0},
        {"custom defence play 4", 49, 1, 1, own_defense_play, 13, 1},
        {"past the range", 54, 1, 2, 0, -1, 1},
    };
    // The laid-out table ends at number 27, so the record for play 29 is added here.
    word(rdram, match_formation_table + 4 * 29) = offense_record(29);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        set_entry(3 * test.group + test.entry, test.value);
        // Starting from 1 makes the clearing by a custom offence play visible.
        word(rdram, play_mirrored) = 1;
        // Both formation bytes are cleared for each case, so a play built by an earlier case
        // cannot satisfy the check.
        word(rdram, own_play_records + main_segment::play_header::formation_byte) = 0;
        word(rdram, own_defense_play + main_segment::play_header::formation_byte) = 0;
        EXPECT_EQ(console.call(ovl_a_func_803309DC, {slot, test.group, test.entry}), test.play);
        EXPECT_EQ(word(rdram, play_mirrored), test.mirrored);
        if (test.built_record >= 0) {
            // The low six bits hold the formation planted in the profile: record 4 gives 5, record
            // 13 gives 14.
            EXPECT_EQ(word(rdram, test.play + main_segment::play_header::formation_byte) & 0x3F,
                      static_cast<uint32_t>(test.built_record + 1));
        }
    }
}

TEST_F(ChangePlays, TheDefenceAnswersAStockPlayByItsLevels) {
    // Against offence index 5: defence 3 is worth 2000, defence 6 5000, a
    // negative worth counts as nothing.
    for (uint32_t d = 0; d < defense_list_size; ++d)
        set_stock_level(rdram, 5, d, 0);
    // A level is worth 2000 and a score point 1000: defence 3 has 2000, defence 6 has 4000 + 1000,
    // and defence 0 comes to -1000 and drops out, leaving a total of 7000.
    set_stock_level(rdram, 5, 3, 1);
    set_stock_level(rdram, 5, 6, 2);
    byte(rdram, matchup_scores + 8 * 5 + 6) = 1;
    byte(rdram, matchup_scores + 8 * 5 + 0) = static_cast<uint8_t>(-1);
    set_entry(2, 5);
    // The draws sit on both edges of each share: 0 to 1999 belongs to defence 3, 2000 to 6999 to
    // defence 6.
    for (uint32_t t : {0u, 1999u, 2000u, 6999u}) {
        SCOPED_TRACE(t);
        // The generator is given a state whose first draw leaves remainder t on division by the
        // total worth.
        word(rdram, boot::rand_state) = seed_where([&](uint32_t first, uint32_t) { return first % 7000 == t; });
        // The answer is the defence play numbered by the index itself.
        EXPECT_EQ(console.call(ovl_a_func_80330C38, {slot, 2}), defense_record(t < 2000 ? 3 : 6));
    }
}

TEST_F(ChangePlays, TheDefenceAnswersACustomPlayByTheSlotsTables) {
    const uint32_t r = stats_record(slot);
    // Cell 2 against defence 7: level 3 at bits 6-7 of byte 0x3E + 4 + 1,
    // score 2: 6000 − 2000.
    byte(rdram, r + play_stats::own_offense_levels + 2 * 2 + 1) = 3 << 6;
    // Each slot has 72 score bytes, nine plays by eight defences; this one is at 72 + 16 + 7 = 95.
    byte(rdram, own_offense_scores + 72 * slot + 8 * 2 + 7) = 2;
    // Value 38 is custom offence play 38 - 36 = 2, the cell filled above.
    set_entry(0, 38);
    // Only defence 7 has been given any worth, so the choice does not hang on this seed.
    word(rdram, boot::rand_state) = 7;
    EXPECT_EQ(console.call(ovl_a_func_80330C38, {slot, 0}), defense_record(7));
}

TEST_F(ChangePlays, EntriesWithoutAnAnswer) {
    struct Case {
        const char* name;
        int8_t value;
        uint32_t answer;
    };
    const Case cases[] = {
        {"a negative entry", -3, 0},
        {"a defence position", 30, 0},
        {"a custom defence play", 45, 0},
        {"past the range", 60, 0},
        {"a stock play worth nothing", 9, unscored_answer},
    };
    // With its levels at 0 and no scores planted, offence index 9 is a valid play that no defence
    // has worth against; its answer differs from the 0 of the other cases.
    for (uint32_t d = 0; d < defense_list_size; ++d)
        set_stock_level(rdram, 9, d, 0);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        set_entry(1, test.value);
        const uint32_t seed = 11;
        word(rdram, boot::rand_state) = seed;
        EXPECT_EQ(console.call(ovl_a_func_80330C38, {slot, 1}), test.answer);
        EXPECT_EQ(word(rdram, boot::rand_state), seed) << "no draw";
    }
}

TEST_F(ChangePlays, TheResetLeavesEveryStockPairAtLevelOne) {
    for (uint32_t o = 0; o < offense_list_size; ++o) {
        // Every counter starts above zero, so one that the reset passes over shows up.
        half(rdram, offense_play_uses + 2 * o) = static_cast<uint16_t>(o + 1);
        for (uint32_t d = 0; d < defense_list_size; ++d) {
            // The pattern runs through all four levels, so most pairs must really change to reach
            // 1.
            set_stock_level(rdram, o, d, (o + d) % 4);
            byte(rdram, matchup_scores + 8 * o + d) = 1;
        }
    }
    for (uint32_t d = 0; d < defense_list_size; ++d)
        half(rdram, defense_play_uses + 2 * d) = 9;
    const uint32_t r = stats_record(slot);
    // A mark in the slot's own table, which the reset has to leave alone.
    byte(rdram, r + play_stats::own_offense_levels) = 0xFF;
    console.call(ovl_a_func_80330BA8);
    // These reads see only two bits of a u16 at a time; the raw comparison further down also
    // covers the upper byte, as 0x0055 is 01 four times under a zero byte.
    for (uint32_t o = 0; o < offense_list_size; ++o) {
        EXPECT_EQ(half(rdram, offense_play_uses + 2 * o), 0u);
        for (uint32_t d = 0; d < defense_list_size; ++d) {
            EXPECT_EQ(stock_level_of(rdram, o, d), 1u);
            EXPECT_EQ(stock_score_of(rdram, o, d), 0);
        }
    }
    for (uint32_t d = 0; d < defense_list_size; ++d)
        EXPECT_EQ(half(rdram, defense_play_uses + 2 * d), 0u);
    // Each u16 of the 54 bytes of levels before the use counters holds four
    // fields of level 1.
    for (uint32_t at = 0x8033B9D8; at < 0x8033BA0E; at += 2)
        EXPECT_EQ(half(rdram, at), 0x0055u) << std::hex << at;
    EXPECT_EQ(byte(rdram, r + play_stats::own_offense_levels), 0xFFu) << "the slots' tables stay";
}

} // namespace
