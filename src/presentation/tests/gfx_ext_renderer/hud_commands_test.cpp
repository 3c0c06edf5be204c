// The hooks' extended commands as the renderer reads them: a task whose list
// starts as the game's do, with a camera's tags and a HUD sprite's commands
// in it, runs through the renderer's F3DEX2 interpreter after the task
// prologue.
#include "microcode_harness.hpp"

#include <presentation/display_list_prologue.hpp>
#include <presentation/interpolation_tags.hpp>
#include <presentation/sprite_hooks.hpp>

#include <lantern/gbi/lantern_gbi_families.hpp>

#include <divederirid/context.hpp>

#include <boot/names.hpp>
#include <main_segment/flow_names.hpp>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

using namespace quarn::gfx_ext;

constexpr uint32_t task = dideve::memory::console_base + 0x900;
constexpr uint32_t head_word = dideve::memory::console_base + 0x800;
constexpr uint32_t list = dideve::memory::console_base + 0x1000;
constexpr uint32_t camera = dideve::memory::console_base + 0xA00;
constexpr uint32_t node = dideve::memory::console_base + 0x100000;
constexpr uint32_t record = dideve::memory::console_base + 0x100100;
constexpr uint32_t image = dideve::memory::console_base + 0x100200;
using boot::camera_function;
using main_segment::match_clip;

class HudCommands : public ::testing::Test {
protected:
    lantern_test::MicrocodeHarness h{&Lantern::GBI_F3DEX2::setup};
    velmor_test::ConsoleRam& ram = h.ram;
    SpriteHud hud;
    PlaySelect play_select;
    CameraTags tags;

    void SetUp() override { ram.write_word(camera_function, match_clip); }

    // A sprite of the given kind, 64 pixels wide at x = 40.
    void sprite(uint32_t kind, float far_side) {
        ram.write_word(node + 0x08, record);
        ram.write_word(node + 0x14, kind);
        ram.write_word(record + 0x0C, image);
        dideve::memory::single(ram.rdram(), record + 0x24) = 40;
        dideve::memory::single(ram.rdram(), record + 0x28) = far_side;
        dideve::memory::single(ram.rdram(), record + 0x54) = 1;
        dideve::memory::single(ram.rdram(), record + 0x58) = 1;
        ram.write_string(image + 0x0E, "SCORE.WMS");
        ram.write_word(image + 0x2C, 64);
        ram.write_word(image + 0x30, 32);
        hud.cur_node = node;
        sprite_before_texrect(ram.rdram(), head_word, hud, play_select, SpriteSwitches{}, false);
    }

    // The list as the game starts it, the hooks' commands, the end; the
    // task prologue then turns the extended commands on and the renderer
    // runs it.
    void run(const std::function<void()>& hooks) {
        ram.write_words(list, std::array<uint32_t, 2>{0xDB060000, 0});
        ram.write_word(head_word, list + 8);
        hooks();
        const uint32_t end = ram.read_word(head_word);
        ram.write_words(end, std::array<uint32_t, 2>{0xDF000000, 0});
        ram.write_word(task, 1);
        ram.write_word(task + 0x30, list);
        ram.write_word(task + 0x34, end + 8 - list);
        display_list_prologue(ram.rdram(), task, PrologueSwitches{});
        h.run(list & 0x7FFFFFFF);
    }
};

TEST_F(HudCommands, TheRendererPlacesHudRectanglesAtTheWindowsEdges) {
    run([&] { sprite(4, 0); });
    EXPECT_EQ(h.interpreter.extendedOpcode, 0x64U);
    EXPECT_EQ(h.rdp().rectAlign.leftOrigin, 0);
    EXPECT_EQ(h.rdp().rectAlign.rightOrigin, 0);
    EXPECT_EQ(h.rdp().rectAlign.leftOffset, 0);

    // Right edge: the sprite moves left by 512 pixels (2048 quarter pixels)
    // so that it keeps its distance from the window's right edge.
    run([&] { sprite(0x34, 300); });
    EXPECT_EQ(h.rdp().rectAlign.leftOrigin, 1024);
    EXPECT_EQ(h.rdp().rectAlign.rightOrigin, 1024);
    EXPECT_EQ(static_cast<int16_t>(h.rdp().rectAlign.leftOffset), -2048);
    EXPECT_EQ(static_cast<int16_t>(h.rdp().rectAlign.rightOffset), -2048);

    run([&] { sprite(0x10, 0); });
    EXPECT_EQ(h.rdp().rectAlign.leftOrigin, 2048) << "back to the game's own placement";
}

// The camera's flags name the projection's group, the world's the model
// view's; neither pushes, so each replaces its stack's top group.
TEST_F(HudCommands, TheRendererGroupsTheCameraAndTheWorldUnderTheirIds) {
    ram.write_words(camera, std::array<uint32_t, 6>{});
    run([&] { camera_tag(ram.rdram(), head_word, camera, tags, TagSwitches{}); });
    // The first cut of the run, the first camera load of the frame.
    ASSERT_EQ(h.rsp().projectionGroupsSize, 1);
    EXPECT_EQ(h.rsp().projectionGroups[0].matrixId, 0xB1000000U | 1U << 4);
    ASSERT_EQ(h.rsp().modelViewGroupsSize, 1);
    EXPECT_EQ(h.rsp().modelViewGroups[0].matrixId, 0xB3000001U);
}

} // namespace
