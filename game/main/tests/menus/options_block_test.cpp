// The options block on crafted RAM: option items and rule fields read and
// written through their accessors, reset to their defaults and loaded from a
// saved copy, applied to the sound layer, and read as rule values.
#include "main_console.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using namespace main_test;
using namespace main_segment;

// Fixture for the block that starts at 0x802B87E0, with three rule halfwords at its head and the
// option items from +8. Each test gets a new fixture and so its own console, which means RAM
// planted by one test is not seen by the next.
class OptionsBlock : public testing::Test {
protected:
    uint8_t* rdram() { return console.rdram(); }
    velmor_test::ConsoleView& ram() { return console.ram(); }

    // The reader and the setter below take the same item number, so a test can write through one
    // and check through the other as well as in raw RAM.
    uint32_t item(uint32_t number) { return console.call(func_8025EFB4, {number}); }
    void set_item(uint32_t number, uint32_t value) { console.call(func_8025F028, {number, value}); }

    MainConsole console{};
};

// The block's 28 bytes as a pattern, to see what a write leaves alone.
std::vector<uint8_t> block_pattern() {
    // The bytes run from 0xA0 to 0xBB, all different and none zero. A write that lands one place
    // off, or a stray clear, therefore shows up when the whole block is compared.
    std::vector<uint8_t> bytes(28);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(0xA0 + i);
    return bytes;
}

TEST_F(OptionsBlock, ItemsReadAndWriteTheirOwnPlaces) {
    // The address and width state where an item must lie independently of the accessors, so a
    // reader and setter that agreed on a wrong place would still fail.
    struct Case {
        uint32_t item;
        uint32_t address;
        uint32_t width;
    };
    // Items 4-7 are bytes at +8..+11; the words lie in the order 10, 11, 8, 9.
    const std::array<Case, 8> cases{{{4, 0x802B87E8, 1},
                                     {5, 0x802B87E9, 1},
                                     {6, 0x802B87EA, 1},
                                     {7, 0x802B87EB, 1},
                                     {8, 0x802B87F4, 4},
                                     {9, 0x802B87F8, 4},
                                     {10, 0x802B87EC, 4},
                                     {11, 0x802B87F0, 4}}};
    for (const Case& test : cases) {
        // The pattern is laid down afresh for each item, since the comparison covers all 28 bytes
        // and would otherwise see the previous item's write.
        ram().write_bytes(rule_halfwords, block_pattern());
        // Adding the item number gives each item its own value. Item 4 gets 0x1234567C, of which a
        // byte item keeps just 0x7C.
        const uint32_t value = 0x12345678 + test.item;
        set_item(test.item, value);
        std::vector<uint8_t> expected = block_pattern();
        const uint32_t stored = test.width == 1 ? (value & 0xFF) : value;
        // Console memory is big-endian, so the highest byte comes first: with width 4 the shifts
        // are 24, 16, 8 and 0. With width 1 the only shift is 0.
        for (uint32_t i = 0; i < test.width; ++i)
            expected[test.address - rule_halfwords + i] = static_cast<uint8_t>(stored >> (8 * (test.width - 1 - i)));
        EXPECT_EQ(ram().read_bytes(rule_halfwords, 28), expected) << "item " << test.item;
        EXPECT_EQ(item(test.item), stored) << "item " << test.item;
    }

    // A byte item drops the bits above 0xFF and does not clamp: 0x1FF is stored as 0xFF and comes
    // back zero-extended as 255, not as -1.
    set_item(5, 0x1FF);
    EXPECT_EQ(item(5), 255u);
    // The word items hold signed values, so a negative number must survive the round trip with all
    // 32 bits.
    set_item(8, static_cast<uint32_t>(-46));
    EXPECT_EQ(static_cast<int32_t>(item(8)), -46);

    ram().write_bytes(rule_halfwords, block_pattern());
    // These are the numbers just outside 4-11, plus 0 and the one that is -1 when taken as signed.
    // As no pattern byte is zero, the 0 read back cannot have come from the block.
    for (uint32_t outside : {0u, 3u, 12u, 0xFFFFFFFFu}) {
        set_item(outside, 0x55555555);
        EXPECT_EQ(item(outside), 0u) << outside;
    }
    EXPECT_EQ(ram().read_bytes(rule_halfwords, 28), block_pattern()) << "other numbers write nothing";
}

TEST_F(OptionsBlock, RuleFieldsAreReadRawAndWrittenWithoutTouchingOtherBits) {
    struct Case {
        uint32_t field;
        uint32_t value;
        uint16_t before;
        uint16_t after; // the halfword once the setter has run
        uint32_t raw;   // what the raw reader then gives
    };
    // Together the rows fix the halfword's layout: field 0 is bits 0-1, field 2 is bit 2, field 3
    // is bit 3 and field 1 is bits 4-6. Too large a value is masked, so 7 in field 0 becomes 3.
    // The flags go by nonzero, which is why 0x100 sets bit 3, and their raw reading stays in place
    // as 4 or 8 and is not shifted down to 1.
    const std::array<Case, 9> cases{{
        {0, 2, 0xFFF0, 0xFFF2, 2},
        {0, 7, 0x0000, 0x0003, 3},
        {1, 9, 0xFF8F, 0xFF9F, 1}, // value AND 7, bits 0-3 and 7-15 kept
        {1, 5, 0x0000, 0x0050, 5},
        {2, 1, 0x0000, 0x0004, 4},
        {2, 0, 0xFFFF, 0xFFFB, 0},
        {3, 0x100, 0x0000, 0x0008, 8},
        {3, 0, 0xFFFF, 0xFFF7, 0},
        {4, 1, 0x1234, 0x1234, 0}, // no such field
    }};
    for (uint32_t record = 1; record <= 3; ++record) {
        // Records count from 1 and take two bytes each, so record 3 lies at +4.
        const uint32_t address = rule_halfwords + 2 * (record - 1);
        for (const Case& test : cases) {
            ram().write_bytes(rule_halfwords, block_pattern());
            ram().write_half(address, test.before);
            // The snapshot is taken after the starting halfword is planted, so only the two bytes
            // of this record may differ once the setter has run.
            std::vector<uint8_t> expected = ram().read_bytes(rule_halfwords, 28);
            expected[address - rule_halfwords] = static_cast<uint8_t>(test.after >> 8);
            expected[address - rule_halfwords + 1] = static_cast<uint8_t>(test.after);
            console.call(func_8025F2A4, {record, test.field, test.value});
            EXPECT_EQ(ram().read_bytes(rule_halfwords, 28), expected) << record << " field " << test.field;
            EXPECT_EQ(console.call(func_8025F1CC, {record, test.field}), test.raw) << record << " field " << test.field;
        }
    }
    ram().write_bytes(rule_halfwords, block_pattern());
    for (uint32_t record : {0u, 4u})
        console.call(func_8025F2A4, {record, 0, 3});
    EXPECT_EQ(ram().read_bytes(rule_halfwords, 28), block_pattern()) << "records outside 1-3 are left alone";
}

class RuleValues : public OptionsBlock {
protected:
    void SetUp() override {
        // The field 1 table holds signed bytes picked by the field's value; 0xFF and 0x7F are
        // there to show both signs. The field 0 table below holds whole words.
        ram().write_bytes(field1_rule_values, std::vector<uint8_t>{5, 10, 0x80, 0xFF, 0x12, 0x34, 0x7F, 0xF6});
        ram().write_words(field0_rule_values, std::vector<uint32_t>{4, 7, 15});
    }
    uint32_t value(uint32_t record, uint32_t field) { return console.call(func_8025F098, {record, field}); }
};

TEST_F(RuleValues, FieldsComeBackThroughTheirTablesAndFlagsAsOneOrZero) {
    ram().write_half(rule_halfwords + 2, 0x0036); // record 2: field 0 = 2, field 1 = 3, field 2 set
    // Field 0 is 2 here, which picks the third word of its table, 15.
    EXPECT_EQ(value(2, 0), 15u);
    EXPECT_EQ(value(2, 1), 0xFFFF0000u) << "the byte -1 in the upper halfword";
    EXPECT_EQ(value(2, 2), 1u);
    EXPECT_EQ(value(2, 3), 0u);
    EXPECT_EQ(value(2, 4), 0u);
    ram().write_word(speed_boost, 1);
    EXPECT_EQ(value(2, 2), 0u) << "field 2 reads 0 while the game suppresses it";
    // The suppression is lifted again so that record 3's field 2 below reads 0 because of its own
    // clear bit.
    ram().write_word(speed_boost, 0);

    ram().write_half(rule_halfwords + 4, 0x0069); // record 3: field 0 = 1, field 1 = 6, field 3 set
    EXPECT_EQ(value(3, 0), 7u);
    EXPECT_EQ(value(3, 1), 0x007F0000u);
    EXPECT_EQ(value(3, 2), 0u);
    EXPECT_EQ(value(3, 3), 1u);
    // Field 1 values 4 and 5 read the default halfword's two bytes.
    ram().write_half(default_rule_halfword, 0x1234);
    // 0x0040 puts 4 in bits 4-6, so the lookup yields the halfword's first byte, 0x12, moved to
    // the upper half.
    ram().write_half(rule_halfwords, 0x0040);
    EXPECT_EQ(value(1, 1), 0x00120000u);
}

TEST_F(RuleValues, DefaultsAddressesAndSavedHalfwordsGoToTheirRecords) {
    // This address getter counts from 0, unlike the record numbers 1-3 used elsewhere: index 2
    // gives the third halfword at +4, and index 3 gives a null address.
    EXPECT_EQ(console.call(func_8025F4F8, {0}), 0x802B87E0u);
    EXPECT_EQ(console.call(func_8025F4F8, {2}), 0x802B87E4u);
    EXPECT_EQ(console.call(func_8025F4F8, {3}), 0u);
    EXPECT_EQ(console.call(func_8025F3A0), 0x8028BE98u);
    EXPECT_EQ(console.call(func_8025F3AC), 0x8028BE94u);
    EXPECT_EQ(console.call(func_8025F3B8), 0x802B87E8u);

    ram().write_bytes(rule_halfwords, block_pattern());
    ram().write_half(default_rule_halfword, 0xBEEF);
    for (uint32_t record : {0u, 4u})
        console.call(func_8025EE30, {record});
    EXPECT_EQ(ram().read_bytes(rule_halfwords, 28), block_pattern()) << "records outside 1-3 change nothing";
    // Record 2 is the second halfword, at +2. Its neighbour at +0 keeps the pattern's 0xA0A1,
    // which shows that the reset touches one record alone.
    console.call(func_8025EE30, {2});
    EXPECT_EQ(ram().read_half(0x802B87E2), 0xBEEF);
    EXPECT_EQ(ram().read_half(0x802B87E0), 0xA0A1);

    ram().write_half(0x80600000, 0x0102);
    // Loading a saved halfword takes an index from 0 and the address of the source, so index 2
    // writes to +4.
    console.call(func_8025F494, {2, 0x80600000});
    EXPECT_EQ(ram().read_half(0x802B87E4), 0x0102);
    console.call(func_8025F494, {3, 0x80600000});
    EXPECT_EQ(ram().read_half(0x802B87E6), 0xA6A7) << "an index past the records writes nothing";
}

// The saved items: levels 3, 7, 5, 10 and the words of items 10, 11, 8, 9.
const std::vector<uint8_t> saved_items{3, 7,  5,    10,   0,    0,    0,    25,   0,    0,
                                       0, 20, 0xFF, 0xFF, 0xFF, 0xD2, 0xFF, 0xFF, 0xFF, 0xE2};

// The levels are given in the order of the saved bytes, items 4 to 7, which is not visible from
// the names of the sound layer's words.
void expect_sound_levels(velmor_test::ConsoleView& ram, std::array<uint32_t, 4> levels) {
    EXPECT_EQ(ram.read_word(boot::effects_level), levels[0]);
    EXPECT_EQ(ram.read_word(boot::music_level), levels[1]);
    EXPECT_EQ(ram.read_word(boot::spare_level), levels[2]);
    EXPECT_EQ(ram.read_word(boot::category5_level), levels[3]);
}

TEST_F(OptionsBlock, ALoadedCopyIsStoredAndItsLevelsGoToTheSoundLayerTimesTen) {
    ram().write_bytes(0x80600000, saved_items);
    console.call(func_8025F3C4, {0x80600000});
    // The copy is 20 bytes, four levels and four words, and keeps the block's own order. Item 8 is
    // thus the third word, 0xFFFFFFD2, or -46.
    EXPECT_EQ(ram().read_bytes(option_items, 20), saved_items);
    EXPECT_EQ(static_cast<int32_t>(item(8)), -46);
    EXPECT_EQ(static_cast<int32_t>(item(9)), -30);
    EXPECT_EQ(item(10), 25u);
    expect_sound_levels(ram(), {30, 70, 50, 100});
}

TEST_F(OptionsBlock, AResetInsideAProcessStoresTheDefaultsSleepsAndAppliesThem) {
    ram().write_bytes(default_option_items, saved_items);
    ram().write_string(0x806F0100, "OPTS");
    // The reset sleeps partway through, so it is started as a process by its console address and
    // not called directly like the other routines.
    const uint32_t entry = 0x8025EEA8;
    console.run([&](Scheduler& scheduler) {
        scheduler.call(func_802740D4, {0x806F0100, 0x1234, entry, 0}, {0, 0, 0});
        scheduler.retraces(1);
        // After one frame the defaults are already in the block, while the sound levels follow
        // only after the sleep. The checks after the run confirm that second half.
        EXPECT_EQ(ram().read_bytes(option_items, 20), saved_items);
        EXPECT_EQ(ram().read_word(boot::color_clear_enabled), 1u) << "nothing is drawn while the picture changes";
        EXPECT_EQ(ram().read_word(boot::effects_level), 0u) << "the levels wait for the sleep";
        scheduler.retraces(5);
    });
    EXPECT_EQ(ram().read_bytes(option_items, 20), saved_items);
    EXPECT_EQ(ram().read_word(boot::color_clear_enabled), 0u);
    expect_sound_levels(ram(), {30, 70, 50, 100});
}

} // namespace
