// Sprites drawn on crafted RAM, word by word: the render state each format
// selects, its texture loads and rectangle, the state cache that skips what
// the list already holds, the strips of images larger than texture memory,
// scaling, mirroring and clipping, and the list walks with their preambles.
#include "sprite_console.hpp"

#include <boot/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace boot_test;
using dideve::memory::half;
using dideve::memory::word;

// Expected load addresses are written as offsets from T, the same address make_sprite stores in
// word +0x3C of image 0. They hold for index 0 only: sprite 1's texels lie 0x10000 higher, so a
// test that draws it takes texels_of(1).
constexpr uint32_t T = sprite_texels; // sprite 0's texels

// The one 8 x 4 band of sprite 0 at (10, 0) and scale 1: (40, 0) to (72, 16)
// in 10.2, texture origin 0, one texel a pixel.
const Commands plain_rectangle{{0xE4048010, 0x00028000}, {0xE1000000, 0}, {0xF1000000, 0x04000400}};

// Cut-out and textured, point sampled: what formats 0, 8 and 16 select from
// an empty cache after white.
const Commands opaque_state{{0xFA0080FF, 0xFFFFFFFF}, {0xE7000000, 0},          {0xE3000A01, 0},
                            {0xE200001C, 0x0F0A7008}, {0xFCFF9DFF, 0xFF38FE7F}, {0xE3001201, 0}};
// Intensity formats: translucent and tinted.
const Commands tinted_state{{0xFA0080FF, 0xFFFFFFFF}, {0xE7000000, 0},          {0xE3000A01, 0},
                            {0xE200001C, 0x00504240}, {0xFC119C23, 0xFF3BFFFF}, {0xE3001201, 0}};
// Masked formats: two cycles, the mask as alpha, translucent, bilinear.
const Commands masked_state{{0xFA0080FF, 0xFFFFFFFF}, {0xE7000000, 0},          {0xE3000A01, 0x00100000},
                            {0xFCFFADFF, 0xFFFCFE38}, {0xE200001C, 0x00504240}, {0xE3001201, 0x2000}};

// Joins the parts in the order given. The result is compared element by element with the drawn
// list, so the parts must stand in emission order: state, loads, rectangle.
Commands concatenated(std::initializer_list<Commands> parts) {
    Commands all;
    for (const Commands& part : parts)
        append_commands(all, part);
    return all;
}

// One row of the format table. `name` becomes part of the gtest name, so it must be unique in the
// table and hold only letters, digits and underscores.
struct FormatCase {
    const char* name;
    int32_t format;
    Commands expected;
};

// Makes gtest name the case in a failure instead of dumping its bytes. It is found by
// argument-dependent lookup, so it has to stay in the namespace of FormatCase.
void PrintTo(const FormatCase& test, std::ostream* out) { *out << test.name; }

// Numbers for the default 8 x 4 image. A 0xF4 load to tile 7 ends at column 7 and row 3: 7 << 14 |
// 3 << 2 gives 0x1C00C. Palette loads end at 255 << 14 = 0x3FC000 for 256 colours and 15 << 14 =
// 0x3C000 for 16. Data behind the texels starts at their byte size: 0x20 for ci8, 0x10 for ci4,
// 0x40 for the mask of rgba16_masked. A change of SpriteSpec's default size or position
// invalidates every row that draws.
std::vector<FormatCase> format_cases() {
    return {
        {"ci8", 0,
         concatenated({opaque_state,
                       // RGBA16 palettes, then the 256 colours after the 32 texels.
                       {{0xE7000000, 0},
                        {0xE3001001, 0x8000},
                        {0xFD100000, T + 0x20},
                        {0xE8000000, 0},
                        {0xF5000100, 0x07000000},
                        {0xE6000000, 0},
                        {0xF0000000, 0x073FC000},
                        {0xE7000000, 0}},
                       {{0xFD480007, T},
                        {0xF5480200, 0x07080200},
                        {0xE6000000, 0},
                        {0xF4000000, 0x0701C00C},
                        {0xF5480200, 0x00080200},
                        {0xF2000000, 0x0001C00C}},
                       plain_rectangle})},
        {"rgba16", 8,
         concatenated({opaque_state,
                       {{0xFD100007, T},
                        {0xF5100400, 0x07080200},
                        {0xE6000000, 0},
                        {0xF4000000, 0x0701C00C},
                        {0xE7000000, 0},
                        {0xF5100400, 0x00080200},
                        {0xF2000000, 0x0001C00C}},
                       plain_rectangle})},
        {"ci4", 16,
         concatenated({opaque_state,
                       {{0xE7000000, 0},
                        {0xE3001001, 0x8000},
                        {0xFD100000, T + 0x10},
                        {0xE8000000, 0},
                        {0xF5000100, 0x07000000},
                        {0xE6000000, 0},
                        {0xF0000000, 0x0703C000},
                        {0xE7000000, 0}},
                       // Loaded as 4 bytes a row, drawn as 8 texels.
                       {{0xFD480003, T},
                        {0xF5480200, 0x07080200},
                        {0xE6000000, 0},
                        {0xF4000000, 0x0700E00C},
                        {0xF5400200, 0x00080200},
                        {0xF2000000, 0x0001C00C}},
                       plain_rectangle})},
        {"i4", 17,
         concatenated({tinted_state,
                       {{0xFD880003, T},
                        {0xF5880200, 0x07080200},
                        {0xE6000000, 0},
                        {0xF4000000, 0x0700E00C},
                        {0xF5800200, 0x00080200},
                        {0xF2000000, 0x0001C00C}},
                       plain_rectangle})},
        {"rgba16_masked", 19,
         concatenated({masked_state,
                       {{0xE3001201, 0}},
                       {{0xFD100007, T},
                        {0xF5100400, 0x07080200},
                        {0xE6000000, 0},
                        {0xF4000000, 0x0701C00C},
                        {0xF5100400, 0x00080200},
                        {0xF2000000, 0x0001C00C}},
                       // The mask after the 64 texel bytes, through tiles 6 and 1 at TMEM word 0x100.
                       {{0xE6000000, 0},
                        {0xFD880003, T + 0x40},
                        {0xF5880300, 0x06080200},
                        {0xF4000000, 0x0600E00C},
                        {0xF5800300, 0x01080200},
                        {0xF2000000, 0x0101C00C}},
                       plain_rectangle})},
        // Blit sources only: their state goes out, their texels are not drawn.
        {"ci8_masked", 21, masked_state},
        {"ci4_masked", 22, masked_state},
        {"ia8", 24,
         concatenated({tinted_state,
                       {{0xFD680007, T},
                        {0xF5680200, 0x07080200},
                        {0xE6000000, 0},
                        {0xF4000000, 0x0701C00C},
                        {0xF5680200, 0x00080200},
                        {0xF2000000, 0x0001C00C}},
                       plain_rectangle})},
    };
}

// Holds the console whose RAM the crafted sprites and the display list live in. gtest builds a new
// fixture for each test, so cached render state carries over between sprites of one test but not
// from one test to the next.
class SpriteDrawing : public testing::Test {
protected:
    // The fakes are reached through a global accessor and outlive the fixture, so they are reset
    // here. The pointer word must hold the list start before the first draw, because drawn() reads
    // from that address up to wherever the word points.
    void SetUp() override {
        reset_fakes();
        start_sprite_list(rdram());
    }
    uint8_t* rdram() { return console.rdram(); }
    // Passes the address of the word that holds the list pointer, not the list address itself.
    // Drawing advances that word in place, and this is how drawn() finds the end.
    void draw(uint32_t node) { console.call(sprite_draw, {sprite_pointer_word, node}); }
    // Always rebuilds sprite 0 and returns everything since the last start_sprite_list, not just
    // this sprite's commands. A test that calls it twice has to rewind the list in between if it
    // wants the second result alone.
    Commands draw_one(const SpriteSpec& spec) {
        draw(make_sprite(rdram(), 0, spec));
        return drawn(rdram());
    }
    // Stores the first node in the head word and each node's successor in its word +0, ending with
    // 0; an empty vector gives an empty list. With nodes A and B, the head holds A, A holds B and
    // B holds 0. make_sprite zeroes word +0, so link has to run after the sprites are made.
    void link(uint32_t head, std::vector<uint32_t> nodes) {
        word(rdram(), head) = nodes.empty() ? 0 : nodes.front();
        for (size_t i = 0; i < nodes.size(); ++i)
            word(rdram(), nodes[i]) = i + 1 < nodes.size() ? nodes[i + 1] : 0;
    }
    BootConsole console;
};

class SpriteFormat : public SpriteDrawing, public testing::WithParamInterface<FormatCase> {};

// The whole list is compared, so one surplus sync or state command fails the case just as a
// missing one does.
TEST_P(SpriteFormat, EmitsTheStateTheLoadsAndTheRectangleOfItsFormat) {
    SpriteSpec spec;
    spec.format = GetParam().format;
    EXPECT_EQ(draw_one(spec), GetParam().expected);
    EXPECT_EQ(word(rdram(), boot::sprite_pipe_syncs), 0u) << "counted from 0 again for the next sprite";
}

INSTANTIATE_TEST_SUITE_P(Codes, SpriteFormat, testing::ValuesIn(format_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Draws two ci8 sprites from one spec and compares only what the second appends. The first takes
// 23 commands; the second drops the six of opaque_state plus the sync and palette mode command
// before the palette load, which leaves 15.
TEST_F(SpriteDrawing, ASecondSpriteOfTheSameStateEmitsOnlyItsLoadsAndRectangle) {
    SpriteSpec spec;
    spec.format = 0;
    draw(make_sprite(rdram(), 0, spec));
    // The length is taken before the second draw, so that the tail of the list can be cut out by
    // index afterwards.
    const size_t first = drawn(rdram()).size();
    make_sprite(rdram(), 1, spec);
    draw(sprite_node(1));
    const Commands all = drawn(rdram());
    const Commands second(all.begin() + static_cast<ptrdiff_t>(first), all.end());
    const uint32_t texels = texels_of(1);
    EXPECT_EQ(second, (Commands{{0xFD100000, texels + 0x20},
                                {0xE8000000, 0},
                                {0xF5000100, 0x07000000},
                                {0xE6000000, 0},
                                {0xF0000000, 0x073FC000},
                                {0xE7000000, 0},
                                {0xFD480007, texels},
                                {0xF5480200, 0x07080200},
                                {0xE6000000, 0},
                                {0xF4000000, 0x0701C00C},
                                {0xF5480200, 0x00080200},
                                {0xF2000000, 0x0001C00C},
                                {0xE4048010, 0x00028000},
                                {0xE1000000, 0},
                                {0xF1000000, 0x04000400}}))
        << "the palette is the sprite's own; no state, no palette mode";
}

// The colour word has alpha in its top byte, while the command wants it last: 0x80FF4020 becomes
// 0xFF402080, with 0x80 repeated in the low byte of the first word. The colour command stands
// ahead of the sync, and the one sync then serves both the render mode and the combine change.
TEST_F(SpriteDrawing, TranslucentAfterCutOutSyncsOnceAndColourChangesNeverSync) {
    // Fills the state cache with the opaque state. Without this sprite the next one would also
    // emit its cycle type between the sync and the render mode.
    draw(make_sprite(rdram(), 0, SpriteSpec{}));
    const size_t first = drawn(rdram()).size();
    SpriteSpec translucent;
    translucent.flags = 0x200;
    translucent.flat = true;
    translucent.colour = 0x80FF4020;
    draw(make_sprite(rdram(), 1, translucent));
    const Commands all = drawn(rdram());
    // Only the four state commands are compared; the loads and the rectangle behind them are
    // covered by the format cases.
    const Commands second(all.begin() + static_cast<ptrdiff_t>(first), all.begin() + static_cast<ptrdiff_t>(first) + 4);
    EXPECT_EQ(
        second,
        (Commands{{0xFA008080, 0xFF402080}, {0xE7000000, 0}, {0xE200001C, 0x00504240}, {0xFCFF9DFF, 0xFF39FEFF}}));
}

TEST_F(SpriteDrawing, StateSettersAnswerWhetherTheyEmittedAndRecordStatesWithoutACommand) {
    struct Setter {
        dideve_func_t* function;
        uint32_t slot;
        uint32_t state;
        Commands commands;
    };
    // The order of the rows matters. Only the first one lists the 0xE7 sync, and the cycle type
    // row relies on that sync being out already; with the cycle type first, the sync would belong
    // to its row.
    const Setter setters[] = {
        {func_80013020, boot::render_mode_state, 1, {{0xE7000000, 0}, {0xE200001C, 0x00504240}}},
        {func_80013234, boot::cycle_type_state, 2, {{0xE3000A01, 0x00100000}}},
        {func_800130DC, boot::combine_state, 3, {{0xFC119C23, 0xFF3BFFFF}}},
        {func_800131B0, boot::filter_state, 2, {{0xE3001201, 0x2000}}},
        {func_800132F4, boot::primitive_colour_state, 0x11223344, {{0xFA008011, 0x22334411}}},
    };
    // Collects each setter's commands once although each is called twice, so a repeat call that
    // writes to the list shows up here as well as in its return value.
    Commands expected;
    for (const Setter& setter : setters) {
        EXPECT_EQ(console.call(setter.function, {sprite_pointer_word, setter.state}), 1u);
        EXPECT_EQ(console.call(setter.function, {sprite_pointer_word, setter.state}), 0u) << "already held";
        append_commands(expected, setter.commands);
    }
    EXPECT_EQ(drawn(rdram()), expected) << "one pipe sync before the first render-mode or cycle command";
    // The answer is 1 because the held state changes from 1 to 7, even though nothing is appended.
    // The state is kept as a halfword, so it is read back with half.
    EXPECT_EQ(console.call(func_80013020, {sprite_pointer_word, 7}), 1u);
    EXPECT_EQ(half(rdram(), boot::render_mode_state), 7u);
    EXPECT_EQ(drawn(rdram()), expected) << "no command for state 7";
}

// Bands of as many rows as texture memory holds; a band of the size of the
// one before skips the image and tile set-up.
TEST_F(SpriteDrawing, LargeImagesAreDrawnInBandsThatJoinWithoutGaps) {
    // Counts commands by the top byte of their first word, which holds the opcode.
    const auto count = [](const Commands& commands, uint32_t opcode) {
        return std::ranges::count_if(commands, [&](const Command& c) { return c.w0 >> 24 == opcode; });
    };
    SpriteSpec wide;
    wide.width = 64;
    wide.height = 48;
    // A row of 64 RGBA16 texels takes 128 bytes, so the 4096 bytes of texture memory hold 32 rows,
    // and 48 rows split into bands of 32 and 16.
    const Commands rgba = draw_one(wide);
    EXPECT_EQ(count(rgba, 0xE4), 2) << "rows 0-31 and 32-47";
    EXPECT_EQ(count(rgba, 0xFD), 2) << "the short second band is not of the first one's size";
    // The second band starts 32 lines lower and loads rows 32 to 47.
    EXPECT_NE(std::ranges::find(rgba, Command{0xE41280C0, 0x00028080}), rgba.end());
    // In 10.2 fixed point row 32 is 0x80 and row 47 is 0xBC; column 63 gives 63 << 14 = 0xFC000.
    EXPECT_NE(std::ranges::find(rgba, Command{0xF4000080, 0x070FC0BC}), rgba.end());

    // Rewinds the list so that the counts below leave out the first image. Only the pointer moves;
    // the old words stay in RAM and are overwritten or not read.
    start_sprite_list(rdram());
    SpriteSpec screen;
    screen.format = 0;
    screen.width = 320;
    screen.height = 240;
    // With the palette in the upper half of texture memory, 2048 bytes are left for texels: 2048 /
    // 320 gives 6 whole rows, and 240 / 6 gives 40 bands. All bands are the same size, so each one
    // adds a load and a rectangle but no new image or tile set-up.
    const Commands ci8 = draw_one(screen);
    EXPECT_EQ(count(ci8, 0xE4), 40) << "six rows a band";
    EXPECT_EQ(count(ci8, 0xF0), 1) << "one palette load";
    EXPECT_EQ(count(ci8, 0xFD), 2) << "the palette and the first band";
    EXPECT_EQ(count(ci8, 0xF4), 40);
    EXPECT_EQ(count(ci8, 0xF5), 3) << "the palette tile and the first band's two tiles";
}

// One row of the placement table: a default sprite with a few fields changed, and the rectangle it
// must end in.
struct PlacementCase {
    const char* name;
    SpriteSpec spec;
    Commands rectangle; // the last three commands
};

void PrintTo(const PlacementCase& test, std::ostream* out) { *out << test.name; }

// Applies the change to a default SpriteSpec, so that a table row shows only what differs from the
// plain 8 x 4 sprite at (10, 0).
SpriteSpec with(std::function<void(SpriteSpec&)> change) {
    SpriteSpec spec;
    change(spec);
    return spec;
}

// How to read the words: corners are in quarter pixels, the texture origin in 1/32 texel and the
// steps in 1/1024 texel. At half scale the right edge is 10 + 4 = 14, or 0x038, and the step is
// 0x0800, two texels. Mirrored, the origin is the last column, 7 * 32 = 0xE0, or the last row, 3 *
// 32 = 0x60, and the step is 0xFC00, minus one.
std::vector<PlacementCase> placement_cases() {
    return {
        // 0.5: half the pixels, two texels a pixel, plain form.
        {"half_scale",
         with([](SpriteSpec& s) { s.scale_x = s.scale_y = 0.5f; }),
         {{0xE4038008, 0x00028000}, {0xE1000000, 0}, {0xF1000000, 0x08000800}}},
        // 2.0: the clipping form, origin in s10.5.
        {"double_scale",
         with([](SpriteSpec& s) { s.scale_x = s.scale_y = 2.0f; }),
         {{0xE4068020, 0x00028000}, {0xE1000000, 0}, {0xF1000000, 0x02000200}}},
        // Mirrored: a negative step from the band's last column.
        {"mirrored_horizontally",
         with([](SpriteSpec& s) { s.flags = 0x8; }),
         {{0xE4048010, 0x00028000}, {0xE1000000, 0x00E00000}, {0xF1000000, 0xFC000400}}},
        {"mirrored_vertically",
         with([](SpriteSpec& s) { s.flags = 0x10; }),
         {{0xE4048010, 0x00028000}, {0xE1000000, 0x00000060}, {0xF1000000, 0x0400FC00}}},
        // Left of the screen: the plain form keeps the corner masked to 12 bits ...
        {"left_of_screen",
         with([](SpriteSpec& s) { s.x = -5.0f; }),
         {{0xE400C010, 0x00FEC000}, {0xE1000000, 0}, {0xF1000000, 0x04000400}}},
        // ... the clipping form starts at 0 with the origin 5 texels on.
        {"left_of_screen_clipped",
         with([](SpriteSpec& s) {
             // The sprite covers pixels -5 to 2. The five hidden columns give 5 * 32 = 0xA0 in the
             // upper half of the origin word, and the right edge stays at 3 pixels, 0x00C. Option
             // 0x8 selects the clipping form here, as the scale is still 1.
             s.x = -5.0f;
             s.options = 0x8;
         }),
         {{0xE400C010, 0x00000000}, {0xE1000000, 0x00A00000}, {0xF1000000, 0x04000400}}},
        // At y 0 the anchor is on the frame's bottom line, 256.
        {"bottom_of_screen",
         with([](SpriteSpec& s) { s.y = 0.0f; }),
         {{0xE4048410, 0x00028400}, {0xE1000000, 0}, {0xF1000000, 0x04000400}}},
        // The anchor (4, 2) at scale 1: x 10 - 4, line trunc((384 - 386) * 2/3) = -1.
        {"anchor",
         with([](SpriteSpec& s) {
             s.anchor_x = 4;
             s.anchor_y = 2;
         }),
         {{0xE403800C, 0x00018FFC}, {0xE1000000, 0}, {0xF1000000, 0x04000400}}},
    };
}

class SpritePlacement : public SpriteDrawing, public testing::WithParamInterface<PlacementCase> {};

// Only the closing rectangle is compared. The state and loads in front of it are left to the
// format tests.
TEST_P(SpritePlacement, ScaleMirrorAndEdgesShapeTheRectangle) {
    const Commands commands = draw_one(GetParam().spec);
    // This has to be an ASSERT: with fewer than three commands the iterator arithmetic below would
    // leave the vector.
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(Commands(commands.end() - 3, commands.end()), GetParam().rectangle);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpritePlacement, testing::ValuesIn(placement_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Cells are laid end to end and may straddle the image edge. Cell 5 starts at 5 * 40 = 200; in an
// image 128 wide that is column 200 - 128 = 72 of the second row of cells, which begins at row 30.
// Counting three whole cells a row would give column 80 instead.
TEST_F(SpriteDrawing, SheetCellsRunAlongTheImageAndWrapToTheNextBandOfCellRows) {
    SpriteSpec sheet;
    sheet.width = 128;
    sheet.height = 64;
    sheet.mode = 2;
    sheet.cell[0] = 40;
    sheet.cell[1] = 30;
    sheet.cell[2] = 5;
    // The band height follows the image's width, not the cell's: 4096 / (128 * 2) = 16 rows. The
    // 30 rows of the cell therefore take two bands, rows 30 to 45 and the remaining 14, rows 46 to
    // 59.
    const Commands commands = draw_one(sheet);
    // Columns 72..111 of rows 30..59, in bands of 16 rows.
    EXPECT_NE(std::ranges::find(commands, Command{0xF4000000 | 72 << 14 | 30 << 2, 0x07000000 | 111 << 14 | 45 << 2}),
              commands.end());
    EXPECT_NE(std::ranges::find(commands, Command{0xF4000000 | 72 << 14 | 46 << 2, 0x07000000 | 111 << 14 | 59 << 2}),
              commands.end());
    // The second command from the end is the origin of the last band's rectangle. Both halves are
    // in 1/32 texel, so column 72 is 72 << 5 in the upper half, written as 72 << 21.
    EXPECT_EQ(commands.end()[-2], (Command{0xE1000000, 72u << 21 | 46u << 5}));
}

// A width of 33 is 32 + 1, so the last column has index 32. The expected load ends at column 31,
// one short of the usual width - 1.
TEST_F(SpriteDrawing, AMaskedImageWhoseLastColumnFollowsAMultipleOf32DropsIt) {
    SpriteSpec spec;
    spec.format = 19;
    spec.width = 33;
    spec.height = 2;
    const Commands commands = draw_one(spec);
    EXPECT_NE(std::ranges::find(commands, Command{0xF4000000, 0x07000000 | 31 << 14 | 1 << 2}), commands.end())
        << "columns 0 to 31";
}

// 2048 bytes divided by a row of 2056 gives zero rows a band, and a loop that advances by zero
// rows would never reach the image's end. State and palette are still emitted, as they come before
// the bands.
TEST_F(SpriteDrawing, RowsTooWideForTextureMemoryGetNoBandsInsteadOfLoopingForever) {
    SpriteSpec spec;
    spec.format = 0;
    spec.width = 2056;
    spec.height = 2;
    const Commands commands = draw_one(spec);
    EXPECT_EQ(std::ranges::count_if(commands, [](const Command& c) { return c.w0 >> 24 == 0xE4; }), 0);
    EXPECT_EQ(commands.back(), (Command{0xE7000000, 0})) << "the palette load is the last command";
}

TEST_F(SpriteDrawing, TheExtrasAdjustTheSpriteAndAppendBeforeItsLoads) {
    // Moves the sprite through its record, found at node +8, before anything is drawn. The right
    // edge then becomes 20 + 8 = 28 pixels, 0x070.
    fakes().on_tall_sprite_begin = [](uint8_t* rdram, uint32_t node) {
        const uint32_t record = word(rdram, node + 8);
        word(rdram, record + 0x24) = std::bit_cast<uint32_t>(20.0f);
    };
    // Appends a command the way the drawing code does: two words at the list pointer, then the
    // pointer moved on by 8. Without that last step the first load would overwrite it.
    fakes().on_before_texrect = [](uint8_t* rdram, uint32_t pointer_word) {
        const uint32_t at = word(rdram, pointer_word);
        word(rdram, at) = 0xE0525464;
        word(rdram, at + 4) = 51;
        word(rdram, pointer_word) = at + 8;
    };
    // The hooks must be set before this draw. The added command is looked for at the index just
    // behind the opaque state, where the texture load would otherwise start.
    const Commands commands = draw_one(SpriteSpec{});
    EXPECT_EQ(commands[opaque_state.size()], (Command{0xE0525464, 51}));
    EXPECT_EQ(commands.end()[-3], (Command{0xE4070010, 0x00050000})) << "drawn at x 20";
    EXPECT_EQ(fakes().sprite_nodes, (std::vector<uint32_t>{sprite_node(0)}));
    EXPECT_EQ(fakes().calls, (std::vector<std::string>{"sprite node", "tall sprite begin", "before texrect",
                                                       "after texrect", "tall sprite end"}));
}

// Tries a zero marker with a valid mode, then a valid marker with modes 0 and 5, on either side of
// modes 1 and 2 that other tests draw with.
TEST_F(SpriteDrawing, ARecordWithoutItsMarkerOrASourceModeDrawsNothing) {
    for (auto [marker, mode] : {std::pair{0u, 1}, {0x01020304u, 0}, {0x01020304u, 5}}) {
        SpriteSpec spec;
        spec.marker = marker;
        spec.mode = mode;
        // Resets the recorded calls for each case, so that the last call checked belongs to this
        // draw and not to the one before. The list is not rewound: it has to stay empty
        // throughout.
        reset_fakes();
        EXPECT_TRUE(draw_one(spec).empty());
        EXPECT_EQ(fakes().calls.back(), "tall sprite end") << "what the extras changed is put back";
    }
}

// The walks: preambles, the lists in order, hidden nodes skipped.
class SpriteWalks : public SpriteDrawing {
protected:
    // Eleven commands, a length the walk tests use as an index. The scissor's lower right corner
    // is 0x7FC, 0x3FC in quarter pixels, that is (511, 255).
    const Commands foreground_preamble{{0xE7000000, 0},    {0xED000000, 0x007FC3FC}, {0xD7000802, 0},
                                       {0xE3000F00, 0},    {0xE3000D01, 0},          {0xE3000C00, 0},
                                       {0xE3001201, 0},    {0xE3001402, 0xC00},      {0xE3001801, 0xC0},
                                       {0xE3001A01, 0x30}, {0xE3001001, 0}};
    // Nine commands. Unlike the foreground one it has no pipe sync and no scissor command, but it
    // sets a render mode.
    const Commands background_preamble{{0xE3000F00, 0},          {0xE3001001, 0},    {0xE3000D01, 0},
                                       {0xE3000C00, 0},          {0xE3001201, 0},    {0xE3001402, 0xC00},
                                       {0xE200001C, 0x0F0A4000}, {0xE3001801, 0xC0}, {0xE3001A01, 0x30}};
    // The x at which sprite i is drawn, as the first word of its rectangle.
    static uint32_t rectangle_of(uint32_t x) { return 0xE4000000 | (4 * x + 32) << 12 | 16; }
    // Picks out the first word of each rectangle in list order, which shows both which sprites
    // were drawn and in what sequence. It tells sprites apart by x alone, so each needs its own: x
    // 3 gives (12 + 32) << 12 | 16, hence 0xE402C010.
    std::vector<uint32_t> rectangles() {
        std::vector<uint32_t> found;
        for (const Command& command : drawn(rdram()))
            if (command.w0 >> 24 == 0xE4)
                found.push_back(command.w0);
        return found;
    }
    uint32_t sprite_at(uint32_t index, float x) {
        SpriteSpec spec;
        spec.x = x;
        return make_sprite(rdram(), index, spec);
    }
};

// The fakes are not reset between the two walks, so the single recorded call means one scissor
// reset over both.
TEST_F(SpriteWalks, EmptyListsEmitOnlyThePreambles) {
    console.call(sprites_draw_fg, {sprite_pointer_word});
    EXPECT_EQ(drawn(rdram()), foreground_preamble);
    start_sprite_list(rdram());
    console.call(sprites_draw_bg, {sprite_pointer_word});
    EXPECT_EQ(drawn(rdram()), background_preamble);
    EXPECT_EQ(fakes().calls, (std::vector<std::string>{"scissor reset"}));
}

TEST_F(SpriteWalks, ForegroundListTwoComesAfterListOneAndHiddenNodesAreSkipped) {
    link(boot::foreground_list_1, {sprite_at(0, 1.0f), sprite_at(1, 2.0f), sprite_at(2, 3.0f)});
    link(boot::foreground_list_2, {sprite_at(3, 4.0f)});
    // Bit 0x2 of node word +0xC hides the node. make_sprite clears that word, so it is set only
    // after the sprites exist. The hidden node sits mid-list, which shows that the walk still
    // follows its link to the third sprite.
    word(rdram(), sprite_node(1) + 0x0C) = 0x2;
    console.call(sprites_draw_fg, {sprite_pointer_word});
    EXPECT_EQ(rectangles(), (std::vector<uint32_t>{rectangle_of(1), rectangle_of(3), rectangle_of(4)}));
    const Commands commands = drawn(rdram());
    EXPECT_EQ(Commands(commands.begin(), commands.begin() + 11), foreground_preamble);
    EXPECT_EQ(commands[11], (Command{0xFA0080FF, 0xFFFFFFFF})) << "the first sprite sets its whole state";

    // Shown again, the node draws on the next walk; each walk starts with a
    // cleared cache.
    word(rdram(), sprite_node(1) + 0x0C) = 0;
    // Rewinding puts the second walk's preamble at the start again, so index 11 is once more the
    // first sprite's first command.
    start_sprite_list(rdram());
    console.call(sprites_draw_fg, {sprite_pointer_word});
    EXPECT_EQ(rectangles(),
              (std::vector<uint32_t>{rectangle_of(1), rectangle_of(2), rectangle_of(3), rectangle_of(4)}));
    EXPECT_EQ(drawn(rdram())[11], (Command{0xFA0080FF, 0xFFFFFFFF}));
    EXPECT_EQ(word(rdram(), boot::palette_mode), 0u);
}

// A sprite is also put on a foreground list, so that a walk straying into that list would add a
// rectangle at x 6.
TEST_F(SpriteWalks, TheBackgroundWalkDrawsOnlyTheBackgroundListAndAColourOfZeroEmitsNoColour) {
    link(boot::background_sprite_list, {sprite_at(0, 5.0f)});
    link(boot::foreground_list_1, {sprite_at(1, 6.0f)});
    // Clears the colour in the record after make_sprite has written white there. A white sprite
    // would put 0xFA0080FF right behind the nine preamble commands; with 0 the pipe sync comes
    // first.
    word(rdram(), sprite_record(0) + 0xD0) = 0;
    console.call(sprites_draw_bg, {sprite_pointer_word});
    EXPECT_EQ(rectangles(), (std::vector<uint32_t>{rectangle_of(5)}));
    EXPECT_EQ(drawn(rdram())[background_preamble.size()], (Command{0xE7000000, 0})) << "no colour command first";
}

} // namespace
