/*
 * Lays out a sprite's node, record and image in emulated RAM, runs the hook that comes before its
 * rectangle is drawn, and compares the commands the hook appends to the list. The hook writes
 * commands only when the wanted state differs from the one it set last, so the expected words
 * depend on the draws before. Most tests keep that state in the fixture; others go through the
 * program's own hooks, whose state outlasts a test and is reset by starting a frame.
 */
#include <presentation/display_list_prologue.hpp>
#include <presentation/sprite_hooks.hpp>

#include <velmor_test/console_ram.hpp>

#include <divederirid/context.hpp>

#include <boot/names.hpp>
#include <main_segment/flow_names.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

extern "C" void quarn_gfx_frame_begin();
extern "C" void quarn_sprite_node(uint8_t* rdram, uint32_t node);
extern "C" void quarn_sprite_before_texrect(uint8_t* rdram, uint32_t head_word);
extern "C" void quarn_gfx_scissor_reset();
extern "C" int32_t quarn_sprite_full_width(uint8_t* rdram, uint32_t node);

namespace {

using quarn::gfx_ext::PlaySelect;
using quarn::gfx_ext::SpriteHud;
using quarn::gfx_ext::SpriteSwitches;
using Words = std::vector<uint32_t>;

constexpr uint32_t head_word = dideve::memory::console_base + 0x10000;
constexpr uint32_t list = dideve::memory::console_base + 0x300000;
constexpr uint32_t node = dideve::memory::console_base + 0x100000;
constexpr uint32_t record = dideve::memory::console_base + 0x100100;
constexpr uint32_t image = dideve::memory::console_base + 0x100200;
using boot::camera_function;
using main_segment::match_clip;

// Goes in front of the first edge alignment after the game's own placement; restored goes in front
// of the return to that placement.
const Words widened{0x64000005, 0x01000000, 0x00000000, 0xFFFC03FC};
const Words restored{0x64000005, 0x02002000, 0x00000000, 0x07FC03FC};

// The tests expect mode 1 for the menu and team selection backdrops, 2 for other pictures across
// the full width and 0 for the rest.
Words aspect(uint32_t mode) { return {0x64000033, mode}; }

// Both origins the same; x offsets of -2 x origin quarter pixels.
Words alignment(uint32_t origin, uint32_t x_offsets) {
    // For the right edge, origin 1024 fills both 12-bit fields as 0x00400400, and 0xF800 read as a
    // signed 16-bit number is -2048, twice the origin.
    return {0x64000006, origin | origin << 12, x_offsets << 16, x_offsets << 16};
}
const Words left_edge = alignment(0, 0);
const Words right_edge = alignment(1024, 0xF800);
// Half of the full origin 1024, as expected for a sprite at x = 256 on a screen 512 wide. 0xFC00
// is -1024 as a signed number.
const Words centre = alignment(512, 0xFC00);
// The exception to the offset rule: origin 2048 goes with offset 0 and leaves rectangles where the
// game puts them.
const Words game_placement = alignment(2048, 0);

Words joined(std::initializer_list<Words> parts) {
    Words all;
    for (const Words& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The defaults describe a small HUD sprite of a kind that is not aligned; a test names only the
// fields that matter to it.
struct Sprite {
    std::string name = "SCORE.WMS";
    uint32_t kind = 0x10;
    float x = 40;
    int16_t anchor = 0;
    uint32_t width = 64;
    uint32_t height = 32;
    float scale_x = 1;
    float scale_y = 1;
    float far_side = 0;
    bool has_image = true;
};

class SpriteHooks : public ::testing::Test {
protected:
    velmor_test::ConsoleRam ram;
    SpriteHud hud;
    PlaySelect play_select;

    // Sprites are aligned only while the match camera's routine is set, so that is the starting
    // point.
    void SetUp() override { ram.write_word(camera_function, match_clip); }

    void place(const Sprite& sprite) {
        ram.write_word(node + 0x08, record);
        ram.write_word(node + 0x14, sprite.kind);
        ram.write_word(record + 0x0C, sprite.has_image ? image : 0);
        dideve::memory::single(ram.rdram(), record + 0x24) = sprite.x;
        dideve::memory::single(ram.rdram(), record + 0x28) = sprite.far_side;
        dideve::memory::single(ram.rdram(), record + 0x54) = sprite.scale_x;
        dideve::memory::single(ram.rdram(), record + 0x58) = sprite.scale_y;
        ram.write_half(record + 0xA8, static_cast<uint16_t>(sprite.anchor));
        // Clears the name field first, so that a short name such as FIELD.WMS keeps no tail of a
        // longer one written before.
        ram.write_bytes(image + 0x0E, std::vector<uint8_t>(16, 0));
        ram.write_string(image + 0x0E, sprite.name);
        ram.write_word(image + 0x2C, sprite.width);
        ram.write_word(image + 0x30, sprite.height);
    }

    Words draw(const Sprite& sprite, const SpriteSwitches& switches = {}, bool tall_2d = false) {
        place(sprite);
        // Sets the current node by hand, as no node hook runs here; hud and play_select keep their
        // state from one draw to the next.
        hud.cur_node = node;
        ram.write_word(head_word, list);
        quarn::gfx_ext::sprite_before_texrect(ram.rdram(), head_word, hud, play_select, switches, tall_2d);
        return ram.read_words(list, (ram.read_word(head_word) - list) / 4);
    }
};

TEST_F(SpriteHooks, FullScreenPicturesSelectTheirAspectModeOnAChange) {
    const Sprite left_half{.name = "MENUBG.WMS", .kind = 0, .x = 0, .width = 256, .height = 240};
    const Sprite right_half{.name = "MENUBG.WMS", .kind = 0, .x = 256, .width = 256, .height = 240};
    const Sprite team_select{.name = "teamsel.wms", .kind = 0, .x = 0, .width = 512, .height = 240};
    const Sprite other_full{.name = "FIELD.WMS", .kind = 0, .x = 0, .width = 512, .height = 240};
    // Covers 0 to 512 only once scale and anchor are applied: it is 2 x 256 wide and starts at 256
    // - 2 x 128 = 0. Its height is left at 32, so height does not decide the aspect mode.
    const Sprite anchored_full{.name = "FIELD.WMS", .kind = 0, .x = 256, .anchor = 128, .width = 256, .scale_x = 2};
    const Sprite small{.kind = 0};
    // Takes the match camera away, so that no alignment commands mix with the aspect modes.
    ram.write_word(camera_function, 0);
    EXPECT_EQ(draw(left_half), aspect(1));
    EXPECT_EQ(draw(right_half), Words{}) << "the second half keeps the mode";
    EXPECT_EQ(draw(other_full), aspect(2));
    EXPECT_EQ(draw(team_select), aspect(1));
    EXPECT_EQ(draw(small), aspect(0));
    EXPECT_EQ(draw(anchored_full), aspect(2));
    EXPECT_EQ(draw(left_half, SpriteSwitches{.backdrops = false}), aspect(0)) << "spans 0-256 only";
    EXPECT_EQ(draw(team_select, SpriteSwitches{.backdrops = false}), aspect(2));
}

TEST_F(SpriteHooks, MatchHudSpritesKeepToTheWindowEdges) {
    struct Step {
        const char* name;
        Sprite sprite;
        Words expected;
    };
    // The steps run in order on one state. The second wants the edge already set and writes
    // nothing; the third changes only the alignment, as the wide setting is still on. 300 is the
    // lowest far side that counts as the right edge. For kind 0x708 the origin follows x and is
    // held within the two edges: 600 gives the right one, -5 the left one.
    const Step steps[] = {
        {"left-edge kind", {.kind = 4}, joined({widened, left_edge})},
        {"another left-edge kind", {.kind = 0x702}, {}},
        {"right-edge kind, far side", {.kind = 0x34, .far_side = 300}, right_edge},
        {"right-edge kind, near side", {.kind = 0x800, .far_side = 299}, joined({restored, game_placement})},
        {"unaligned kind once more", {.kind = 0x10}, {}},
        {"share of the width at x = 256", {.kind = 0x708, .x = 256}, joined({widened, centre})},
        {"share of the width beyond the right", {.kind = 0x708, .x = 600}, right_edge},
        {"share of the width left of the screen", {.kind = 0x708, .x = -5}, left_edge},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(draw(step.sprite), step.expected);
    }
}

TEST_F(SpriteHooks, OutsideTheMatchCameraOrInTheTall2dModeNothingIsAligned) {
    ram.write_word(camera_function, 0x80318D00);
    EXPECT_EQ(draw({.kind = 4}), Words{});
    ram.write_word(camera_function, match_clip);
    EXPECT_EQ(draw({.kind = 4}, {}, true), Words{});
    EXPECT_EQ(draw({.kind = 4}), joined({widened, left_edge}));
    // The sprite before left the alignment on, so the tall mode has to undo it; three lines up
    // there was nothing to undo and nothing was written.
    EXPECT_EQ(draw({.kind = 4}, {}, true), joined({restored, game_placement}));
}

TEST_F(SpriteHooks, PlaySelectArtKeepsRightEdgeSpritesInPlaceForFourGraphicsTasks) {
    const Sprite right{.kind = 0x34, .far_side = 400};
    EXPECT_FALSE(play_select.on_screen());
    // Drawn only for its effect on play_select, which notes that the art was seen; the words it
    // writes are not looked at.
    draw({.name = "plytop.wms", .kind = 0x10});
    EXPECT_EQ(play_select.draws.load(), 1);
    EXPECT_TRUE(play_select.on_screen());
    EXPECT_EQ(draw(right), Words{});
    // Advances by hand the counter that the task prologue raises for each graphics task. Three
    // tasks after the draw the art still counts as on screen, with the fourth it does not.
    quarn::gfx_ext::gfx_frames += 3;
    EXPECT_TRUE(play_select.on_screen());
    quarn::gfx_ext::gfx_frames += 1;
    EXPECT_FALSE(play_select.on_screen());
    // With the art gone the same sprite is aligned, and as nothing was aligned before, the wide
    // setting comes first.
    EXPECT_EQ(draw(right), joined({widened, right_edge}));
}

// The program's own hooks: each frame starts at the game's placement, and
// the foreground pass's own scissor means the wide one must be set again.
TEST_F(SpriteHooks, FrameStartAndTheForegroundScissorResetTheHooksState) {
    const auto hook_draw = [&](const Sprite& sprite) {
        place(sprite);
        // The node hook must run first: it tells the next hook, which gets only the head pointer,
        // which sprite is being drawn.
        quarn_sprite_node(ram.rdram(), node);
        ram.write_word(head_word, list);
        quarn_sprite_before_texrect(ram.rdram(), head_word);
        return ram.read_words(list, (ram.read_word(head_word) - list) / 4);
    };
    quarn_gfx_frame_begin();
    EXPECT_EQ(hook_draw({.kind = 4}), joined({widened, left_edge}));
    // Without this new frame the same sprite would write nothing, since its alignment is already
    // set.
    quarn_gfx_frame_begin();
    EXPECT_EQ(hook_draw({.kind = 4}), joined({widened, left_edge}));
    quarn_gfx_scissor_reset();
    // Going from the left to the right edge would need the alignment alone; the wide setting is
    // written again because of the reset.
    EXPECT_EQ(hook_draw({.kind = 0x34, .far_side = 300}), joined({widened, right_edge}));
    EXPECT_EQ(hook_draw({.kind = 0x10}), joined({restored, game_placement}));
}

TEST_F(SpriteHooks, FullWidthPicturesAreToldApart) {
    struct Case {
        const char* name;
        Sprite sprite;
        int32_t full;
    };
    // A picture must be at least 200 tall, start before 2 and reach 511. Unlike the choice of
    // aspect mode, this test refuses a picture that fills the width only by being scaled.
    const Case cases[] = {
        {"whole screen", {.x = 0, .width = 512, .height = 240}, 1},
        {"200 pixels tall", {.x = 0, .width = 512, .height = 200}, 1},
        {"199 pixels tall", {.x = 0, .width = 512, .height = 199}, 0},
        {"starts at 2", {.x = 2, .width = 512, .height = 240}, 0},
        {"ends before 511", {.x = 0, .width = 510, .height = 240}, 0},
        {"stretched twice", {.x = 0, .width = 256, .height = 240, .scale_x = 2}, 0},
        {"squashed vertically", {.x = 0, .width = 512, .height = 240, .scale_y = 0.9F}, 0},
        {"no image", {.x = 0, .width = 512, .height = 240, .has_image = false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(c.sprite);
        EXPECT_EQ(quarn_sprite_full_width(ram.rdram(), node), c.full);
    }
}

} // namespace
