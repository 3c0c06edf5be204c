// The flow's shared screen routines on crafted RAM: controller readers, the
// table sine, image objects, name labels, scores, random texts, the port
// selection words, the sound name lookups and the canvases.
#include "fakes.hpp"
#include "main_console.hpp"

#include <boot/console_libraries.hpp>
#include <boot/names.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;
namespace sprite = main_segment::sprite;
namespace image = main_segment::image;
namespace text = main_segment::text;

constexpr uint32_t stack_top = boot_test::test_stack_top;
// The low part of an image id is the file-table entry plus one, so 0x0A000004 below is entry 3,
// 0x0A000005 is the font sheet in entry 4, and 0x0A000010 is entry 15, which SetUp does not
// supply.
constexpr uint32_t image_id = 0x0A000003; // file-table entry 2
// Base of the scratch area for strings. Slots lie 0x20 bytes apart, and the offsets 0x100, 0x200
// and 0x300 that tests use for outputs and records must stay clear of the slots the same test
// fills.
constexpr uint32_t texts = 0x806F2000;
// Float arguments travel to the routines as raw words. Comparing the words also makes a check
// exact, down to the sign of a zero.
uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }

// Each test gets its own console RAM, writes the tables and words a routine reads, calls the
// routine with raw register and stack words, and then reads results back from the same RAM.
// Nothing has to be restored at the end of a test for the sake of the next one.
class FlowRoutines : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        // Entry 4 is a font's sheet.
        console.start_image_files({{2, {.format = 24, .width = 32, .height = 16, .anchor_x = 5, .anchor_y = 6}},
                                   {3, {.format = 24, .width = 40, .height = 20, .anchor_x = 7, .anchor_y = 8}},
                                   {4, {.format = 17, .width = 256, .height = 64}}});
    }

    uint8_t* rdram() { return console.rdram(); }
    // Writes the string to its slot and returns the address to pass on. Using an index again
    // overwrites the earlier string, so texts that must exist side by side need different indexes.
    uint32_t text_at(uint32_t index, const std::string& value) {
        const uint32_t at = texts + 0x20 * index;
        console.ram().write_string(at, value);
        return at;
    }
    // The first four arguments go in registers and the fifth onwards in memory from 0x10 above the
    // stack pointer, as the MIPS calling convention has it. Stack words that are not given keep
    // whatever an earlier call left there.
    uint32_t call(dideve_func_t* function, std::initializer_list<uint32_t> arguments,
                  std::vector<uint32_t> stack_words = {}) {
        for (size_t i = 0; i < stack_words.size(); ++i)
            word(rdram(), stack_top + 0x10 + 4 * static_cast<uint32_t>(i)) = stack_words[i];
        return console.call_on_console_thread(function, arguments);
    }
    // A float result comes back in f0, which the integer result of call does not show, so this
    // builds the register context itself and runs the routine directly.
    float call_float(dideve_func_t* function, uint32_t argument) {
        dideve_context ctx = velmor_test::make_call_context({argument}, stack_top);
        function(rdram(), &ctx);
        return ctx.f0.fl;
    }

    MainConsole console{};
};

TEST_F(FlowRoutines, ReadersTakeThePortsByteOfTheHeldOrPressedWord) {
    // The held word is stored inverted, a 0 bit meaning a button that is down, while the pressed
    // word is stored plainly. Port p owns bits 8p to 8p + 7 of both, with the buttons in the upper
    // four bits and the directions in the lower four.
    word(rdram(), main_segment::player_current) = ~0x9A5C3E71u; // held
    word(rdram(), main_segment::player_presses) = 0x1B2D4F63;
    struct Case {
        uint32_t port;
        uint32_t pressed_button, held_button, pressed_direction, held_direction;
    };
    // For port 3 the held byte is 0x9A: the upper half 9 loses its top bit and gives 1, the lower
    // half gives direction 0xA. The pressed byte 0x1B gives 1 and 0xB. Port 5 reads port 1's bytes
    // 0x3E and 0x4F.
    const Case cases[] = {
        {0, 6, 7, 0x3, 0x1}, {1, 4, 3, 0xF, 0xE},
        {2, 2, 5, 0xD, 0xC}, {3, 1, 1, 0xB, 0xA}, // the fourth button is not part of the code
        {5, 4, 3, 0xF, 0xE},                      // ports count modulo 4
    };
    for (const Case& test : cases) {
        EXPECT_EQ(call(func_8024D548, {test.port}), test.pressed_button) << test.port;
        EXPECT_EQ(call(func_8024D57C, {test.port}), test.held_button) << test.port;
        EXPECT_EQ(call(func_8024D5B0, {test.port}), test.pressed_direction) << test.port;
        EXPECT_EQ(call(func_8024D5E0, {test.port}), test.held_direction) << test.port;
    }
}

TEST_F(FlowRoutines, TableSineFoldsTheQuarterWave) {
    // The table holds a quarter wave in 257 entries, both ends included, so a full turn is 1024
    // angle units.
    for (uint32_t k = 0; k <= 256; ++k)
        single(rdram(), main_segment::sine_table + 4 * k) =
            static_cast<float>(std::sin(k / 256.0 * std::numbers::pi / 2));
    // A mark on the stored zero shows which entry was read.
    single(rdram(), main_segment::sine_table) = 0.001f;
    // Expected values are read back from the table, so they are the very floats the routine loads
    // and need no tolerance.
    const auto entry = [&](uint32_t k) { return single(rdram(), main_segment::sine_table + 4 * k); };
    struct Case {
        uint32_t angle;
        float sine;
    };
    // The second quarter reads the table backwards and the second half negates it: 257 becomes
    // entry 512 - 257 = 255, 600 becomes minus entry 600 - 512 = 88, and 769 becomes minus entry
    // 1024 - 769 = 255. Angles wrap at 1024, also below zero: 0xFFFFFC01 is -1023, which is the
    // same angle as 1. At 512 the stored zero entry comes back without a minus sign.
    const Case cases[] = {
        {0, entry(0)},     {256, entry(256)}, {257, entry(255)},      {512, entry(0)},
        {513, -entry(1)},  {600, -entry(88)}, {768, -entry(256)},     {769, -entry(255)},
        {1023, -entry(1)}, {1024, entry(0)},  {0xFFFFFC01, entry(1)},
    };
    for (const Case& test : cases)
        EXPECT_EQ(bits(call_float(func_8024D2C0, test.angle)), bits(test.sine)) << test.angle;
    // This one is the same wave a quarter turn ahead, a cosine: 300 + 256 = 556 lies 44 past the
    // half turn and gives minus entry 44, and 768 + 256 wraps round to entry 0.
    EXPECT_EQ(call_float(func_8024D348, 0), entry(256));
    EXPECT_EQ(call_float(func_8024D348, 768), entry(0));
    EXPECT_EQ(call_float(func_8024D348, 300), -entry(44));
}

TEST_F(FlowRoutines, ImageSwapLoadsTheNewImageReleasesTheOldOrKeepsTheObjectWhole) {
    const uint32_t object = call(func_8027785C, {image_id, 0, 0, 0}, {9});
    ASSERT_NE(object, 0u);
    const uint32_t first = word(rdram(), object + sprite::image);

    call(func_8024D6B0, {object, 0x0A000004, 9});
    const uint32_t second = word(rdram(), object + sprite::image);
    // The count check on the old record further down means something only if the swap really moved
    // to another record.
    ASSERT_NE(second, first);
    EXPECT_EQ(word(rdram(), second + image::width), 40u);
    EXPECT_EQ(word(rdram(), object + sprite::source_id), 0x0A000004u);
    // The object keeps its own halfword copies of the image's size and anchor, so a swap has to
    // refresh them along with the image pointer. The values are those of entry 3.
    for (auto [offset, value] : {std::pair{sprite::image_width, 40u},
                                 {sprite::image_height, 20u},
                                 {sprite::anchor_x, 7u},
                                 {sprite::anchor_y, 8u}})
        EXPECT_EQ(half(rdram(), object + offset), value) << offset;
    // The count is read as signed, so one release too many would show as -1 and not as a large
    // number.
    EXPECT_EQ(static_cast<int16_t>(half(rdram(), first + image::count)), 0) << "the old image is released";

    // The image it shows already: acquired again and released once.
    call(func_8024D6B0, {object, 0x0A000004, 9});
    // A count of 2 would mean the old hold was never given back, and 0 that the image on show was
    // released without being acquired again.
    EXPECT_EQ(static_cast<int16_t>(half(rdram(), word(rdram(), object + sprite::image) + image::count)), 1);

    // An image that cannot be had is reported and changes nothing.
    const uint32_t shown = word(rdram(), object + sprite::image);
    call(func_8024D6B0, {object, 0x0A000010, 9});
    EXPECT_EQ(word(rdram(), object + sprite::image), shown);
    EXPECT_EQ(word(rdram(), object + sprite::source_id), 0x0A000004u);
    // One print in total also shows that the two successful swaps before it reported nothing.
    ASSERT_EQ(boot_test::fakes().prints.size(), 1u);
    EXPECT_EQ(boot_test::fakes().prints[0].format, main_segment::image_missing_format);
    EXPECT_EQ(boot_test::fakes().prints[0].argument, 0x0A000010u);
}

// A screen whose sprite could not be made (0) swaps its image as if it
// had been: nothing is loaded, nothing reported, and the swap comes back.
TEST_F(FlowRoutines, ImageSwapOfASpriteThatWasNeverMadeDoesNothing) {
    call(func_8024D6B0, {0, 0x0A000004, 9});
    EXPECT_TRUE(boot_test::fakes().prints.empty());
    const uint32_t object = call(func_8027785C, {image_id, 0, 0, 0}, {9});
    ASSERT_NE(object, 0u);
    // This is the first swap to entry 3 that has an object behind it. Had the call with object 0
    // acquired the image as well, its count would now be 2.
    call(func_8024D6B0, {object, 0x0A000004, 9});
    EXPECT_EQ(static_cast<int16_t>(half(rdram(), word(rdram(), object + sprite::image) + image::count)), 1)
        << "the image was not taken for the sprite that was never made";
}

TEST_F(FlowRoutines, SpriteUnderAnOwnerIdTakesTheObjectOwnerAndRestoresTheVariantFlag) {
    for (uint32_t variant : {0u, 1u}) {
        // The flag starts at 1 on both passes, so neither variant may leave its own setting behind
        // for the layouts drawn afterwards.
        word(rdram(), main_segment::alt_layout_flag) = 1;
        // The tag checked below is the second stack word, 0x6003, and not the 0x55 before it. The
        // x position passes through as raw float bits.
        const uint32_t object =
            call(func_8024D610, {image_id, bits(10.0f), bits(20.0f), bits(3.0f)}, {0x55, 0x6003, variant});
        ASSERT_NE(object, 0u);
        EXPECT_EQ(word(rdram(), object + sprite::tag), 0x6003u);
        EXPECT_EQ(single(rdram(), object + sprite::x), 10.0f);
        EXPECT_EQ(word(rdram(), main_segment::alt_layout_flag), 1u);
    }
    EXPECT_EQ(call(func_8024D610, {0x0A000010, 0, 0, 0}, {0x55, 0x6003, 1}), 0u);
    EXPECT_EQ(word(rdram(), main_segment::alt_layout_flag), 1u) << "flipped back after a failed creation too";
}

// A text object reduced to what the checks compare. Equality is exact on the floats, so the
// expected scales are written as the same float literals, such as 1.2f.
struct Label {
    std::string text;
    float x;
    float y;
    float scale;
    uint32_t owner;
    bool operator==(const Label&) const = default;
};

TEST_F(FlowRoutines, NameLabelsPrintTheCutNameAndTheCountLine) {
    // Font 4 with a line height of 12.
    const uint32_t descriptor = 0x806F1000;
    word(rdram(), descriptor + 0x00) = 0x50;
    word(rdram(), descriptor + 0x04) = 0x10;
    word(rdram(), descriptor + 0x0C) = 12;
    word(rdram(), descriptor + 0x10) = 4;
    word(rdram(), descriptor + 0x18) = 0x0A000005;
    word(rdram(), descriptor + main_segment::font_descriptor::magic) = main_segment::font_descriptor::magic_value;
    // The loop includes 0x50 itself, the value in the descriptor's first word, which makes 81
    // bytes from offset 0x28.
    for (uint32_t index = 0; index <= 0x50; ++index)
        byte(rdram(), descriptor + 0x28 + index) = 5;
    call(func_80279100, {descriptor, main_segment::label_font});
    console.ram().write_string(main_segment::name_format, "[%d]%s");
    console.ram().write_string(main_segment::count_format, "[%d]%d,%d%c");
    console.ram().write_string(main_segment::no_count_text, "NONE");
    console.ram().write_string(main_segment::guest_name_text, "GUEST");
    console.ram().write_string(main_segment::guest_second_line, "WELCOME");
    const uint32_t record = texts + 0x300;
    // Both tables have one word per port, so offset 4 is port 1, the port the label helper passes.
    // Its record supplies the count and 0x77 is the owner its labels must carry.
    word(rdram(), main_segment::slot_status + 4) = record;
    word(rdram(), main_segment::port_name_owners + 4) = 0x77;
    // Walks the text list through its next links until 0, then sorts by falling y. The name line
    // therefore comes first and the line under it second, whatever order the routine made them in.
    const auto labels = [&] {
        std::vector<Label> list;
        for (uint32_t at = word(rdram(), main_segment::text_list); at != 0; at = word(rdram(), at + text::next))
            list.push_back({console.ram().read_string(at + text::string), single(rdram(), at + text::state),
                            single(rdram(), at + text::state + 4), single(rdram(), at + text::state + 8),
                            word(rdram(), at + text::owner)});
        std::ranges::sort(list, [](const Label& a, const Label& b) { return a.y > b.y; });
        return list;
    };
    // The mode is the fifth argument and goes on the stack at the context's own stack pointer. The
    // float result is taken from f0, which is why this does not use call.
    const auto label = [&](uint32_t name, uint32_t mode) {
        dideve_context ctx = velmor_test::make_call_context({1, bits(50.0f), bits(100.0f), name}, stack_top);
        word(rdram(), static_cast<uint32_t>(ctx.r29) + 0x10) = mode;
        func_8024D880(rdram(), &ctx);
        return ctx.f0.fl;
    };
    // Empties the text list between cases. Labels made under owner 0x99 would otherwise still be
    // listed when port 1 with owner 0x77 is labelled next.
    const auto clear = [&] { call(func_8027A010, {0, 0}); };

    // An earlier label of the port goes; the name is cut to six characters
    // and its trailing spaces.
    call(func_80279748, {0x77});
    // This text is made under the owner just set as current, the same 0x77 that port 1 has, so its
    // absence from the list below shows that the routine deleted it.
    call(func_8027A374, {text_at(0, "OLD")});
    half(rdram(), record + main_segment::player_record::label_count) = 3;
    // The first six characters are "ALFIE " with one space, which is then dropped; the X is the
    // eighth character and never gets in. With a count of 3 the second line ends in S, while a
    // count of 1 below gets no letter.
    EXPECT_EQ(label(text_at(1, "ALFIE  X"), 1), 50.0f);
    EXPECT_EQ(labels(),
              (std::vector<Label>{{"[-256]ALFIE", 50, 112, 1.2f, 0x77}, {"[-49088]3,-1S", 50, 97, 1.19f, 0x77}}));
    clear();
    half(rdram(), record + main_segment::player_record::label_count) = 1;
    label(text_at(1, "BO"), 1);
    EXPECT_EQ(labels(), (std::vector<Label>{{"[-256]BO", 50, 112, 1.2f, 0x77}, {"[-49088]1,-1", 50, 97, 1.19f, 0x77}}));
    clear();
    half(rdram(), record + main_segment::player_record::label_count) = 0;
    label(text_at(1, "BO"), 1);
    // A count of 0 swaps the whole formatted line for the fixed text, at the same place and scale.
    EXPECT_EQ(labels()[1], (Label{"NONE", 50, 97, 1.19f, 0x77}));

    // The layout variant moves the lines; guests keep the current owner.
    clear();
    word(rdram(), main_segment::alt_layout_flag) = 1;
    call(func_80279748, {0x99});
    // No name and a mode of -1 make a guest label: both lines are fixed texts, and their owner is
    // the current 0x99 and not the port's 0x77. The lines are now 18 apart, where the plain layout
    // had 15.
    label(0, 0xFFFFFFFF);
    EXPECT_EQ(labels(), (std::vector<Label>{{"GUEST", 50, 111, 1.2f, 0x99}, {"WELCOME", 50, 93, 1.19f, 0x99}}));
    clear();
    // Mode 0 makes the name line alone, so the list holds a single label. A name of nothing but
    // spaces still prints its bracketed prefix.
    label(text_at(1, "      "), 0);
    EXPECT_EQ(labels(), (std::vector<Label>{{"[-256]", 50, 103, 1.2f, 0x77}})) << "six spaces leave no name";
}

TEST_F(FlowRoutines, ScoresRandomTextsSelectionsAndBitPositions) {
    // The first seven words are 1 to 7 and sum to 28; the next seven are 10 to 70 and sum to 280.
    // A total that strayed into the other side's words would match neither.
    for (uint32_t i = 0; i < 14; ++i)
        word(rdram(), main_segment::period_points + 4 * i) = i < 7 ? i + 1 : 10 * (i - 6);
    EXPECT_EQ(call(func_8024D508, {0}), 28u);
    EXPECT_EQ(call(func_8024D508, {1}), 280u);

    word(rdram(), main_segment::random_texts_a) = text_at(0, "HEADS");
    word(rdram(), main_segment::random_texts_a + 4) = text_at(1, "TAILS");
    word(rdram(), main_segment::random_texts_b) = text_at(2, "LEFT");
    word(rdram(), main_segment::random_texts_b + 4) = text_at(3, "RIGHT");
    // The draws are recorded first and the same seed is then set again, so the text routines meet
    // the same sequence. Each must use exactly one draw, modulo 2, or the alternating indexes i
    // and i + 1 fall out of step.
    console.call(srand_dideve, {77});
    std::vector<uint32_t> draws;
    for (int i = 0; i < 8; ++i)
        draws.push_back(console.call(rand_dideve) % 2);
    console.call(srand_dideve, {77});
    for (int i = 0; i < 8; i += 2) {
        call(func_8024DAE4, {texts + 0x100});
        EXPECT_EQ(console.ram().read_string(texts + 0x100), draws[i] == 0 ? "HEADS" : "TAILS");
        call(func_8024DB24, {texts + 0x100});
        EXPECT_EQ(console.ram().read_string(texts + 0x100), draws[i + 1] == 0 ? "LEFT" : "RIGHT");
    }
    EXPECT_EQ(call(func_8024D878, {}), 0u);

    call(func_8024FF40, {});
    // After the reset a port without a selection reads as -1, which keeps 0 free as a real
    // selection.
    for (uint32_t port = 0; port < 4; ++port)
        EXPECT_EQ(call(func_8024FF68, {port}), 0xFFFFFFFFu);
    call(func_8024FF7C, {2, 7});
    EXPECT_EQ(call(func_8024FF68, {2}), 7u);
    EXPECT_EQ(word(rdram(), main_segment::port_selections + 8), 7u);

    struct Case {
        uint32_t mask;
        uint32_t n;
        uint32_t position;
    };
    // The result is n itself when bit n - 1 of the mask is set, and 0 otherwise. In 0b101000 bit 3
    // is set, so n = 4 gives 4, while n = 3 looks at the clear bit 2. An n of 0 or -1 gives 0
    // although bit 0 is set.
    const Case cases[] = {
        {0, 8, 0},
        {1, 1, 1},
        {0b101000, 4, 4},
        {0b101000, 3, 0},
        {0b1, 0, 0},
        {0b1, 0xFFFFFFFF, 0},
        {0x80000000, 32, 32},
    };
    for (const Case& test : cases)
        EXPECT_EQ(call(func_802502EC, {test.mask, test.n}), test.position) << test.mask << " " << test.n;
}

TEST_F(FlowRoutines, SoundLookupsFindTheFirstEqualRowOrFallBack) {
    const uint32_t unused = text_at(0, "-");
    // Every row needs a readable name because the lookups compare strings row by row; "-" equals
    // none of the names asked for.
    for (uint32_t row = 0; row < main_segment::sound_alias_rows; ++row)
        word(rdram(), main_segment::sound_aliases + row * main_segment::sound_alias_size) = unused;
    for (uint32_t row = 0; row < main_segment::sound_name_rows; ++row)
        word(rdram(), main_segment::sound_names + row * main_segment::sound_name_size) = unused;
    const uint32_t crowd = text_at(1, "crowd");
    const uint32_t alias_row = main_segment::sound_aliases + 5 * main_segment::sound_alias_size;
    // Rows 5 and 6 hold the same name and only row 5 gets values, so the outputs show that the
    // first match wins. The strings lie at different addresses, so the match is by content.
    word(rdram(), alias_row) = text_at(2, "crowd");
    word(rdram(), alias_row + 4) = 0x11;
    word(rdram(), alias_row + 8) = 0x22;
    word(rdram(), alias_row + 12) = 0x33;
    word(rdram(), alias_row + main_segment::sound_alias_size) = text_at(3, "crowd");
    const uint32_t outputs = texts + 0x200;
    EXPECT_EQ(call(func_8024FF90, {crowd, outputs, outputs + 4, outputs + 8}), 0u);
    EXPECT_EQ(word(rdram(), outputs), 0x11u);
    EXPECT_EQ(word(rdram(), outputs + 4), 0x22u);
    EXPECT_EQ(word(rdram(), outputs + 8), 0x33u);
    const uint32_t band = text_at(4, "band");
    // A miss is no failure here: the result is still 0 and all three outputs receive the address
    // of the name asked for.
    EXPECT_EQ(call(func_8024FF90, {band, outputs, outputs + 4, outputs + 8}), 0u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(word(rdram(), outputs + 4 * i), band) << "a name no row holds stands for itself";

    // Rows: "theme" 1, "march" 2, "fanfare" 3.
    const uint32_t theme = text_at(5, "theme");
    const uint32_t march = text_at(6, "march");
    const uint32_t fanfare = text_at(7, "fanfare");
    for (auto [row, name] : {std::pair{0u, theme}, {1u, march}, {2u, fanfare}}) {
        word(rdram(), main_segment::sound_names + row * main_segment::sound_name_size) = name;
        word(rdram(), main_segment::sound_names + row * main_segment::sound_name_size + 4) = row + 1;
    }
    console.ram().write_string(0x802AB5F4, "march");   // cue kind 16
    console.ram().write_string(0x802AB5CC, "fanfare"); // cue kind 162
    console.ram().write_string(main_segment::renamed_sound, "oldtheme");
    console.ram().write_string(main_segment::renamed_sound_to, "theme");
    struct Case {
        uint32_t name;
        uint32_t kind;
        uint32_t found; // 0: none
    };
    // Kind 3 looks up the name as given, while kinds 16 and 162 look up their own cue name
    // instead. The renamed sound comes before that: "oldtheme" under kind 16 finds "theme" and not
    // "march". The expected address is the row's own string, not the equal one passed in.
    const Case cases[] = {
        {text_at(8, "theme"), 3, theme},
        {text_at(9, "theme"), 16, march},
        {band, 162, fanfare},
        {text_at(10, "oldtheme"), 16, theme},
        {band, 3, 0},
    };
    for (const Case& test : cases) {
        // Marker values keep the result of an earlier case from passing as this one's, and show
        // that a miss writes to neither output.
        word(rdram(), outputs) = 0xAAAA;
        word(rdram(), outputs + 4) = 0xBBBB;
        const uint32_t result = call(func_8025004C, {test.name, test.kind, outputs, outputs + 4});
        if (test.found == 0) {
            EXPECT_EQ(result, 0xFFFFFFFFu);
            EXPECT_EQ(word(rdram(), outputs), 0xAAAAu) << "nothing stored";
            EXPECT_EQ(word(rdram(), outputs + 4), 0xBBBBu);
            continue;
        }
        EXPECT_EQ(result, 0u) << test.kind;
        EXPECT_EQ(word(rdram(), outputs), test.found) << test.kind;
        EXPECT_EQ(word(rdram(), outputs + 4), test.found == theme ? 1u : test.found == march ? 2u : 3u);
    }
}

TEST_F(FlowRoutines, CanvasesAreTwoClearedBlankImages) {
    call(func_80250200, {});
    for (uint32_t i = 0; i < 2; ++i) {
        const uint32_t canvas = word(rdram(), main_segment::canvases + 4 * i);
        ASSERT_NE(canvas, 0u) << i;
        EXPECT_EQ(word(rdram(), canvas + sprite::tag), 0x6003u);
        EXPECT_EQ(single(rdram(), canvas + sprite::x), 224.0f);
        EXPECT_EQ(single(rdram(), canvas + sprite::y), 309.0f);
        EXPECT_EQ(single(rdram(), canvas + sprite::z), 12.0f);
        const uint32_t record = word(rdram(), canvas + sprite::image);
        EXPECT_EQ(word(rdram(), record + image::width), 281u);
        EXPECT_EQ(word(rdram(), record + image::height), 206u);
        EXPECT_EQ(word(rdram(), record + image::format), 8u);
    }
    // Two separate objects, so drawing to one canvas cannot alter the other.
    EXPECT_NE(word(rdram(), main_segment::canvases), word(rdram(), main_segment::canvases + 4));

    // Blank images that cannot be had leave the canvas words 0 and nothing
    // is filled through them.
    // An arena word of 0: no blank image can be had.
    word(rdram(), boot::arena_a_heap) = 0;
    call(func_80250200, {});
    // The first call left both words nonzero, so zeros here show that a failed creation overwrites
    // the old canvas addresses.
    EXPECT_EQ(word(rdram(), main_segment::canvases), 0u);
    EXPECT_EQ(word(rdram(), main_segment::canvases + 4), 0u);
}

} // namespace
