// Player draw records and skeleton matrices on crafted RAM: the record's
// fields from the player and his roster entry, the model options by team,
// the head scales and special heads, the double-buffered matrix pool, and
// the callbacks that run the model passes.
#include "figure_console.hpp"

#include <boot/console_libraries.hpp>
#include <boot/music_player.hpp>
#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <vector>

namespace {

using namespace figure_test;

// Roster entries and scratch matrices lie in separate 0x1000-byte areas. Fourteen entries of 60
// bytes take 840 bytes, so they stay clear of scratch.
constexpr uint32_t rosters = 0x80562000;
constexpr uint32_t scratch = 0x80563000;
constexpr uint32_t no_special = 0xFFFFFFFF;
// This and bare_head are bits of the player's flags word at + 0x1A4. The tests combine them with
// other bits of the same word.
constexpr uint32_t in_view = 0x2;
constexpr uint32_t bare_head = 0x800000;

uint32_t player(uint32_t i) { return 0x802D1590 + 0xB98 * i; }
// Records are 0x44 bytes apart, which is just enough for the last field, face_slot, at 0x40.
uint32_t record(uint32_t i) { return 0x802EB2E0 + 0x44 * i; }
// A player's block is 15 joints of 64 bytes, 960 in all, and a buffer holds 14 blocks, 13440
// bytes. Player 2 in buffer 1 is therefore at 0x802E2920 + 1920 + 13440 = 0x802E6520.
uint32_t block(uint32_t i, uint32_t buffer) { return 0x802E2920 + 960 * i + 13440 * buffer; }
// Emulated calls take their arguments as words, so a float has to be passed as its bit pattern,
// not converted to an integer.
uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }

// Draw record fields.
constexpr uint32_t heavy = 0x00, variant = 0x04, extra = 0x08, bank_0 = 0x0C, digits = 0x1C, tens = 0x20, ones = 0x24,
                   drawn = 0x28, highlighted = 0x2C, has_face = 0x30, special = 0x34, body_slot = 0x38, bare = 0x3C,
                   face_slot = 0x40;

// The defaults describe a plain visible player without a face, so a test names just the fields it
// is about. The jersey is written in hexadecimal digits: 0x42 shows a 4 and a 2.
struct Player {
    uint32_t side = 0;
    uint32_t flags = in_view;
    uint32_t jersey = 0x42;
    uint32_t tone = 0;
    uint32_t weight = 0;
    uint32_t face = no_special;
    uint32_t slot = 3;
};

class DrawRecords : public testing::Test {
protected:
    // With 14 players the last index is 13. The model passes run for the last player, so the tests
    // using lower indices see no more than the record and matrix work unless they lower this
    // count.
    void SetUp() override { f.word(0x80283BE4) = 14; }

    void make_player(uint32_t i, const Player& p) {
        const uint32_t at = player(i);
        f.word(at + 0xB14) = i;
        f.word(at + 0xB1C) = p.side;
        f.word(at + 0x1A4) = p.flags;
        f.word(at + 0xB20) = p.face;
        f.word(at + 0xB94) = p.slot;
        // The two texture slots differ by 100 so that a test can tell which one was read. With the
        // default slot 3, the per-frame callback would store 3 and the single-player one stores
        // 103.
        f.word(at + 0xB18) = p.slot + 100;
        // The player's own size. It reaches the bare-head scale word, multiplied by the head
        // scale.
        f.single(at + 0x30) = 1.25f;
        const uint32_t entry = rosters + 60 * i;
        // The player refers to his roster entry by address. Weight, tone and jersey are read
        // through this pointer.
        f.word(at + 0xB78) = entry;
        f.word(entry + 0x04) = p.weight;
        f.word(entry + 0x08) = p.tone;
        f.word(entry + 0x0C) = p.jersey;
        // Each joint is three rows of four floats, 48 bytes. The values do not repeat within a
        // player: joint 8 ends with 8 * 16 + 11 + 0.5 = 139.5. A swapped joint, row or column
        // therefore changes the result.
        for (uint32_t j = 0; j < 15; ++j)
            for (uint32_t k = 0; k < 12; ++k)
                f.single(at + 0x81C + 48 * j + 4 * k) = static_cast<float>(j * 16 + k) + 0.5f;
    }

    // The block the skeleton must leave: every joint's axes scaled (the
    // head's also by the head scale), converted into its slot, and the head
    // moved by the translation (0, offset, 0) first.
    std::vector<uint32_t> expected_block(uint32_t i, float head_scale, float offset) {
        // The table maps a joint to its slot in the block, which is not joint order. Joint 8, the
        // head, lands in slot 14, and that is 0x380 bytes into the block.
        constexpr uint32_t slots[15] = {11, 10, 12, 9, 8, 13, 7, 6, 14, 5, 4, 3, 2, 1, 0};
        const uint32_t scaled = scratch;
        const uint32_t fixed = scratch + 0x40;
        const uint32_t move = scratch + 0x400;
        std::vector<uint32_t> words(15 * 16);
        for (uint32_t j = 0; j < 15; ++j) {
            // Joints share the scale 0.012, and the head multiplies it further: a head scale of 2
            // gives 0.024.
            const float scale = j == 8 ? 0.012f * head_scale : 0.012f;
            for (uint32_t r = 0; r < 3; ++r)
                for (uint32_t c = 0; c < 4; ++c) {
                    // The fourth column is the joint's position and is copied unscaled, so a
                    // larger head grows in place.
                    const float value = f.single(player(i) + 0x81C + 48 * j + 16 * r + 4 * c);
                    f.single(scaled + 16 * r + 4 * c) = c < 3 ? value * scale : value;
                }
            f.call(func_800100C0, {fixed, scaled});
            if (j == 8) {
                // The offset is passed as float bits, as guTranslate expects. The translation is
                // the left factor in the product, so it acts in the head's own scaled space before
                // the head matrix places it.
                f.call(guTranslate, {move, 0, bits(offset), 0});
                f.call(guMtxCatL, {move, fixed, fixed});
            }
            for (uint32_t w = 0; w < 16; ++w)
                words[16 * slots[j] + w] = f.word(fixed + 4 * w);
        }
        return words;
    }
    std::vector<uint32_t> block_words(uint32_t i, uint32_t buffer) {
        std::vector<uint32_t> words(15 * 16);
        for (uint32_t w = 0; w < words.size(); ++w)
            words[w] = f.word(block(i, buffer) + 4 * w);
        return words;
    }
    uint32_t field(uint32_t i, uint32_t offset) { return f.word(record(i) + offset); }

    FigureConsole f;
};

TEST_F(DrawRecords, VisiblePlayerFillsHisRecordAndHisHalfOfTheMatrixPool) {
    make_player(2, {.flags = in_view | 0x400, .jersey = 0x27, .tone = 1, .weight = 1, .face = 5, .slot = 9});
    // Buffer index 1 must send the matrices to the second half of the pool. The check on buffer 0
    // below would catch a write to the wrong half.
    f.word(0x802A9B70) = 1; // the frame's buffer index
    f.call(func_80255180, {player(2)});

    // The view test is expected once, with the player and his unchanged flags. Bit 0x400 of those
    // flags is what sets the highlighted field below.
    EXPECT_EQ(figures().draw_flags, (std::vector<std::pair<uint32_t, uint32_t>>{{player(2), in_view | 0x400}}));
    EXPECT_EQ(figures().skin_params, (std::vector<std::pair<uint32_t, int32_t>>{{record(2), 1}}));
    EXPECT_EQ(field(2, drawn), 1u);
    EXPECT_EQ(field(2, highlighted), 1u);
    EXPECT_EQ(field(2, heavy), 1u);
    EXPECT_EQ(field(2, bank_0), 1u);
    // A face alone sets this field. Without one of the face options, special stays empty and
    // face_slot stays 0.
    EXPECT_EQ(field(2, has_face), 1u);
    EXPECT_EQ(field(2, special), no_special);
    EXPECT_EQ(field(2, face_slot), 0u);
    EXPECT_EQ(field(2, body_slot), 9u);
    EXPECT_EQ(field(2, extra), 0u);
    EXPECT_EQ(f.single(0x802EF6C0), 1.0f);
    EXPECT_EQ(block_words(2, 1), expected_block(2, 1.0f, 0.0f));
    EXPECT_EQ(f.word(block(2, 0)), 0u) << "the other half stays as it was";
    const List list = appended(f.rdram());
    ASSERT_EQ(list.size(), 1u) << "only the matrix segment: player 2 is not the last";
    // Offset 0x2C is segment 11, and the address loses its top bit: 0x802E6520 becomes 0x002E6520.
    EXPECT_EQ(list[0], (Words{0xDB06002C, block(2, 1) & 0x7FFFFFFF}));
}

TEST_F(DrawRecords, JerseyDigitsAndSkinTone) {
    struct Case {
        uint32_t jersey;
        uint32_t digit_count, tens, ones;
        uint32_t tone;
        std::optional<int32_t> handed_back;
        uint32_t bank_0;
    };
    // Jersey 0x05 counts as one digit with tens 0, and 0x00 is still one digit. In the last two
    // cases the skin hook hands back another tone, and bank_0 must follow that one: tone 3 handed
    // back as 1 gives 1, tone 4 handed back as 0 gives 0.
    const Case cases[] = {
        {0x05, 1, 0, 5, 0, {}, 0}, {0x10, 2, 1, 0, 1, {}, 1}, {0x99, 2, 9, 9, 3, 1, 1}, {0x00, 1, 0, 0, 4, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jersey);
        // The recorded calls are cleared for each case, since the check below reads the first
        // entry of skin_params.
        reset_figures();
        make_player(0, {.jersey = c.jersey, .tone = c.tone});
        if (c.handed_back)
            figures().skin_tones[record(0)] = *c.handed_back;
        f.call(func_80255180, {player(0)});
        EXPECT_EQ(field(0, digits), c.digit_count);
        EXPECT_EQ(field(0, tens), c.tens);
        EXPECT_EQ(field(0, ones), c.ones);
        EXPECT_EQ(field(0, bank_0), c.bank_0);
        // The hook must still receive the roster's tone, not the one it hands back.
        EXPECT_EQ(figures().skin_params.at(0).second, static_cast<int32_t>(c.tone));
    }
}

// Options are per team: slot 1 (or 1-2 with four players) for team 0, slot
// 2 (or 3-4) for team 1.
TEST_F(DrawRecords, HeadOptionsScaleAndReplaceTheHead) {
    // Besides the options, a case gives the variant the record starts with, because some options
    // change it and others leave it alone.
    struct Case {
        const char* name;
        std::vector<uint32_t> options;
        uint32_t face;
        uint32_t start_variant;
        uint32_t flags;
        float scale;
        uint32_t variant, special, bare, face_slot;
    };
    const uint32_t large = 0x80282E7C, forced = 0x80282EA0, face_huge = 0x80282EF4, face_large = 0x80282E78,
                   face_forced = 0x80282F34;
    // The order of precedence shows in the mixed cases. The forced face beats the other two and
    // keeps scale 1, and the huge face gives 2 where the large one alone gives 1.5. A face option
    // that enlarges also sets the variant to 0, even from 2, while the plain large option turns 1
    // to 0 and keeps 2.
    const Case cases[] = {
        {"none", {}, no_special, 1, in_view, 1.0f, 1, no_special, 0, 0},
        {"bare head flag", {}, no_special, 1, in_view | bare_head, 1.0f, 1, no_special, 1, 0},
        {"large turns variant 1 to 0", {large}, no_special, 1, in_view, 1.5f, 0, no_special, 0, 0},
        {"large keeps variant 2", {large}, no_special, 2, in_view, 1.5f, 2, no_special, 0, 0},
        {"forced special keeps bare", {forced}, no_special, 0, in_view | bare_head, 1.0f, 0, 16, 7, 0},
        {"face huge", {face_huge}, 3, 1, in_view, 2.0f, 0, 0x21, 0, 3},
        {"face huge wins over large", {face_huge, face_large}, 3, 2, in_view, 2.0f, 0, 0x21, 0, 3},
        {"face large", {face_large}, 3, 2, in_view, 1.5f, 0, 0x21, 0, 3},
        {"face forced wins", {face_forced, face_huge, face_large}, 3, 2, in_view, 1.0f, 2, 16, 0, 0},
        {"face without option", {}, 3, 2, in_view, 1.0f, 2, no_special, 0, 0},
        {"face without special head", {face_large}, 4, 1, in_view, 1.5f, 0, no_special, 0, 0},
    };
    // This table gives the special head for a face: face 3 has head 0x21, and the next entry says
    // that face 4 has none. Face 4 is still enlarged but gets no special head and no face slot.
    f.word(0x802EA568 + 4 * 3) = 0x21;
    f.word(0x802EA568 + 4 * 4) = no_special;
    // Slot 1 takes part in the match. Without this bit the options set below would not count.
    f.word(0x802EA418) = 0x1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The console is shared by the cases, so options left on by the one before have to be
        // cleared first.
        for (uint32_t option : {large, forced, face_huge, face_large, face_forced})
            f.word(option) = 0;
        for (uint32_t option : c.options)
            f.word(option) = 0x1;
        make_player(0, {.flags = c.flags, .face = c.face});
        f.word(record(0) + variant) = c.start_variant;
        // The 7 is a marker no other path writes. It survives in the forced case, which shows that
        // the field is left untouched there, while the other cases write 0 or 1.
        f.word(record(0) + bare) = 7;
        f.call(func_80255180, {player(0)});
        EXPECT_EQ(f.single(0x802EF6C0), c.scale);
        EXPECT_EQ(field(0, variant), c.variant);
        EXPECT_EQ(field(0, special), c.special);
        EXPECT_EQ(field(0, bare), c.bare);
        EXPECT_EQ(field(0, face_slot), c.face_slot);
    }
}

TEST_F(DrawRecords, OptionsBelongToTheControllerSlotsOfThePlayersTeam) {
    struct Case {
        uint32_t side;
        uint32_t four_players;
        uint32_t option_slots;
        bool on;
    };
    // Option words hold one bit per controller slot, slot 1 being 0x1. With two players, team 0
    // answers to 0x1 and team 1 to 0x2. With four, the pairs are 0x3 and 0xC, which is why 0x2
    // moves from team 1 to team 0.
    const Case cases[] = {{0, 0, 0x1, true},  {0, 0, 0x2, false}, {1, 0, 0x2, true},
                          {1, 0, 0x1, false}, {0, 1, 0x2, true},  {0, 1, 0x4, false},
                          {1, 1, 0x8, true},  {1, 1, 0x3, false}, {1, 1, 0x4, true}};
    // All four slots take part here, so the result depends on the team and the option bits alone.
    f.word(0x802EA418) = 0xF;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option_slots);
        f.word(0x80283BE8) = c.four_players;
        f.word(0x80282E7C) = c.option_slots;
        make_player(0, {.side = c.side});
        f.call(func_80255180, {player(0)});
        EXPECT_EQ(f.single(0x802EF6C0), c.on ? 1.5f : 1.0f);
    }
    // Slot 2 alone takes part now. The option is on for slots 1 and 2, but team 0 answers to slot
    // 1, so his head stays at scale 1.
    f.word(0x802EA418) = 0x2;
    f.word(0x80282E7C) = 0x3;
    f.word(0x80283BE8) = 0;
    make_player(0, {.side = 0});
    f.call(func_80255180, {player(0)});
    EXPECT_EQ(f.single(0x802EF6C0), 1.0f) << "the slot must take part in the match";
}

TEST_F(DrawRecords, HeadScaleAndOffsetReachTheHeadMatrixAndTheBareHeadScale) {
    // Player 8 is on side 1, so both this word and the option need the bit of slot 2.
    f.word(0x802EA418) = 0x2;
    f.word(0x80282EF4) = 0x2;
    f.word(0x802EA568 + 4 * 1) = 0x30;
    make_player(8, {.side = 1, .flags = in_view | bare_head, .face = 1});
    f.call(func_80255180, {player(8)});
    // A scale of 2 comes with a vertical offset of -275, applied to the head's matrix alone. The
    // buffer index was not set, so the block lies in buffer 0.
    EXPECT_EQ(block_words(8, 0), expected_block(8, 2.0f, -275.0f));
    EXPECT_EQ(f.single(0x802E1978), 2.0f * 1.25f);
}

TEST_F(DrawRecords, ExtraRoutineArgumentForItsOnePlayer) {
    struct Case {
        uint32_t for_player;
        uint32_t switches;
        uint32_t state;
        uint32_t flags;
        uint32_t argument;
    };
    // The argument is 0 unless the player is the chosen one and switch 0x800 is off. He then gets
    // 1 when state 5 and flag bit 0 come together, and 2 when either is absent.
    const Case cases[] = {{4, 0, 5, in_view | 1, 1},
                          {4, 0, 5, in_view, 2},
                          {4, 0, 3, in_view | 1, 2},
                          {4, 0x800, 5, in_view | 1, 0},
                          {5, 0, 5, in_view | 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        f.word(0x802EA4C0) = c.for_player;
        f.word(0x80364D38) = c.switches;
        make_player(4, {.flags = c.flags});
        f.word(player(4) + 0x19C) = c.state;
        f.call(func_80255180, {player(4)});
        EXPECT_EQ(field(4, extra), c.argument);
    }
}

TEST_F(DrawRecords, PlayerOutOfViewIsDroppedButTheLastStillRunsTheModels) {
    // With three players, index 2 is the last one, so his callback also has to start the model
    // passes.
    f.word(0x80283BE4) = 3;
    make_player(2, {.flags = 0});
    // The field starts at 1, so the check shows that an invisible player is actively switched off.
    f.word(record(2) + drawn) = 1;
    f.call(func_80255180, {player(2)});
    EXPECT_EQ(field(2, drawn), 0u);
    EXPECT_EQ(block_words(2, 0), std::vector<uint32_t>(15 * 16, 0)) << "no matrices this frame";
    const List list = appended(f.rdram());
    // The size is asserted first because the next two checks read entries 0 and 1.
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0], (Words{0xE7000000, 0}));
    EXPECT_EQ(list[1], (Words{0xD9D0F9FA, 0})) << "the model passes ran";

    // The wider view can bring him back.
    figures().wide_view.insert(player(2));
    start_list(f.rdram());
    f.call(func_80255180, {player(2)});
    EXPECT_EQ(field(2, drawn), 1u);
}

TEST_F(DrawRecords, SinglePlayerVariantSwitchesEveryOtherRecordOffAndDrawsAtOnce) {
    f.word(0x80283BE4) = 4;
    for (uint32_t i = 0; i < 4; ++i)
        f.word(record(i) + drawn) = 1;
    // If it were honoured, the large-head option would give scale 1.5 for slot 1, so the 1.0
    // checked below shows that it is skipped.
    f.word(0x80282E7C) = 0x1; // ignored here
    f.word(0x802EA418) = 0x1;
    // Another player is named here, yet player 1 is expected to get extra 1. This variant does not
    // compare the index.
    f.word(0x802EA4C0) = 9;
    // The view bit is absent and the bare-head bit is set. He must be drawn all the same, and with
    // bare 0.
    make_player(1, {.flags = bare_head | 1, .jersey = 0x10});
    f.word(player(1) + 0x19C) = 5;
    f.word(record(1) + variant) = 2;
    f.call(func_80255718, {player(1)});

    EXPECT_TRUE(figures().draw_flags.empty()) << "no view test";
    for (uint32_t i : {0u, 2u, 3u})
        EXPECT_EQ(field(i, drawn), 0u);
    EXPECT_EQ(field(1, drawn), 1u);
    EXPECT_EQ(field(1, variant), 0u);
    EXPECT_EQ(field(1, bare), 0u);
    EXPECT_EQ(field(1, body_slot), 103u) << "the front end's texture slot";
    EXPECT_EQ(field(1, extra), 1u);
    EXPECT_EQ(field(1, digits), 2u);
    EXPECT_EQ(f.single(0x802EF6C0), 1.0f);
    EXPECT_EQ(block_words(1, 0), expected_block(1, 1.0f, 0.0f));

    // Both passes: the models' prologue and, after them, the decals'.
    const List list = appended(f.rdram());
    size_t prologues = 0;
    // The sum counts adjacent pairs that open a pass. Writing the bound as k + 1 < size keeps an
    // empty list from wrapping around, as size - 1 would.
    for (size_t k = 0; k + 1 < list.size(); ++k)
        prologues += list[k] == Words{0xE7000000, 0} && list[k + 1] == Words{0xD9D0F9FA, 0};
    EXPECT_EQ(prologues, 2u);
}

TEST_F(DrawRecords, DecalCallbackRunsTheDecalPassForTheLastPlayerOnly) {
    f.word(0x80283BE4) = 3;
    make_player(1, {});
    make_player(2, {});
    // Player 1 is not the last of three, so his callback must leave the list empty. The same call
    // for player 2 runs the pass.
    f.call(func_802556E4, {player(1)});
    EXPECT_TRUE(appended(f.rdram()).empty());
    f.call(func_802556E4, {player(2)});
    const List list = appended(f.rdram());
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back(), (Words{0, 0})) << "the tags' end closes the pass";
    // These three callbacks must append nothing, even for the last player, where the others do
    // their drawing.
    for (dideve_func_t* empty : {func_802556DC, func_80256358, func_8027307C}) {
        start_list(f.rdram());
        f.call(empty, {player(2)});
        EXPECT_TRUE(appended(f.rdram()).empty());
    }
}

} // namespace
