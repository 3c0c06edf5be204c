// The formation picker headless on the process manager: a formation written
// into the edited play (starts rounded from field units, roles, flags,
// codes, the lead and the count of leads), the formation each side and
// kind starts from, the defense's replace question, the choice stepped by
// the user port with its bar and header; and a snapshot while it waits
// resumes into the same choice.
#include "formation_scene.hpp"
#include "play_editor_scene.hpp"
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"

#include <main_segment/flow_functions.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <game_code.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace {

using namespace screen_test;
using namespace play_editor_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

// The buttons take one byte per port in the press word, so port 3 uses the topmost byte: down,
// 0x02, arrives as 0x02000000.
constexpr uint32_t port = 3;
// Offsets into the edited play used below: starts and paths from 0x14, two bytes of flags per
// figure from 0xF4, role bytes from 0x102, code bytes from 0x109, the kind at 0x110 and the
// formation index at 0x111.
constexpr uint32_t buffer = ovl_b::play_edit_buffer;
constexpr uint32_t up = 0x01;
constexpr uint32_t down = 0x02;
constexpr uint32_t left = 0x04;
constexpr uint32_t confirm = 0x10;
const auto& figures = formation_figures;
const auto& roles = formation_roles;

uint32_t written_formation(uint8_t* rdram) { return byte(rdram, buffer + 0x111); }
// Each figure has 32 bytes, eight points of four: x, y and a halfword of flags. Point 0 is the
// start, so figure 2 starts at 0x14 + 64 = 0x54.
uint8_t start_x(uint8_t* rdram, uint32_t k) { return byte(rdram, buffer + 0x14 + 32 * k); }
uint8_t start_y(uint8_t* rdram, uint32_t k) { return byte(rdram, buffer + 0x15 + 32 * k); }

class FormationPicker : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        start_play_editor(console);
        plant_formations(console, port);
    }
    // A play of kind `kind`, figure 2 with a path when `path`, the stored
    // formation `stored`, and leftovers the formation must clear.
    void plant_play(uint8_t kind, bool path, uint8_t stored = 0) {
        PlayBuilder play(rdram());
        for (uint32_t k = 0; k < 7; ++k) {
            // Role 9, a stray point 3 and code 0x77 differ from what a formation writes, so a
            // field the picker fails to set or clear shows up in the checks.
            play.role(k, 9).point(k, 3, 30, 30, 0x0F0F);
            byte(rdram(), buffer + 0x109 + k) = 0x77;
        }
        // Point 1 of a single figure is enough to make the play count as drawn, which changes
        // where the defense starts and whether it asks first.
        if (path)
            play.point(2, 1, 12, 12, 0);
        byte(rdram(), buffer + 0x110) = kind;
        byte(rdram(), buffer + 0x111) = stored;
        // Cleared last, so that a 1 after the pick can only come from the picker.
        word(rdram(), ovl_b::play_changed) = 0;
    }
    // With `defaults` at 1 the starting formation is written without waiting for the user; with 0
    // the picker opens, unless the play's kind rules it out. Side 1 is the defense. `presses` maps
    // a tick to the buttons pressed on it.
    void pick(uint32_t defaults, uint32_t side, std::map<uint32_t, uint32_t> presses = {}) {
        word(rdram(), main_segment::player_presses) = 0;
        // The map is captured by copy because the callback is stored in the fixture and must not
        // refer to this call's parameter.
        each_tick = [this, presses](uint32_t tick) {
            press_for_tick(rdram(), presses, tick, port);
            // The screen is sampled on tick 2 only, so a test that reads the bar or header has to
            // keep the picker open past that tick.
            if (tick == 2) {
                bar = menu_test::sprites_tagged(rdram(), 0xC07);
                header = menu_test::texts_of(rdram(), 0x1060);
            }
        };
        run_call(ovl_b_func_8030BD34, {defaults, side});
    }
    std::vector<menu_test::Sprite> bar;
    std::vector<menu_test::Text> header;
};

TEST_F(FormationPicker, AFormationIsWrittenIntoThePlay) {
    for (uint32_t side : {0u, 1u}) {
        plant_play(0, false);
        pick(1, side);
        // Figure 0 is left out: its x is 20 plus the formation's index, which the other tests use
        // to tell the formations apart.
        for (uint32_t k = 1; k < 7; ++k) {
            EXPECT_EQ(start_x(rdram(), k), figures[k].x) << "side " << side << " figure " << k;
            EXPECT_EQ(start_y(rdram(), k), side == 1 ? figures[k].defense_y : figures[k].offense_y)
                << "side " << side << " figure " << k;
        }
        for (uint32_t k = 0; k < 7; ++k) {
            EXPECT_EQ(half(rdram(), buffer + 0x16 + 32 * k), 0x0080) << "the start's flags";
            for (uint32_t point = 1; point < 8; ++point)
                EXPECT_EQ(word(rdram(), buffer + 0x14 + 32 * k + 4 * point), 0u) << "the path is cleared";
            // The play keeps a role in one byte, so only the low byte of the planted role can be
            // expected back.
            EXPECT_EQ(byte(rdram(), buffer + 0x102 + k), roles[k] & 0xFF);
            // Figure 5, the lead here, carries 0x0100 on top of the 0x0040 that all seven figures
            // get.
            EXPECT_EQ(half(rdram(), buffer + 0xF4 + 2 * k), k == 5 ? 0x0140 : 0x0040);
            // Codes are 3 + k, so figure 2 gets 5. Figure 6 has no match and keeps the planted
            // 0x77.
            EXPECT_EQ(byte(rdram(), buffer + 0x109 + k), k == 6 ? 0x77 : 3 + k) << "a missing code keeps its index";
        }
        EXPECT_EQ(byte(rdram(), buffer + 0x12), 5) << "the lead";
        EXPECT_EQ(word(rdram(), ovl_b::play_lead_count), 4u);
        EXPECT_EQ(word(rdram(), ovl_b::play_changed), 1u);
    }
}

TEST_F(FormationPicker, EachSideAndKindStartsFromItsFormation) {
    struct Case {
        const char* name;
        uint32_t side;
        uint8_t kind;
        bool path;
        uint8_t stored;
        uint32_t formation;
    };
    const Case cases[] = {
        {"a new defense play", 1, 0, false, 4, 0},
        {"a defense play with a path keeps its formation", 1, 0, true, 4, 4},
        {"a stored index past the six starts on the last", 1, 0, true, 9, 5},
        {"offense", 0, 0, true, 4, 2},
        {"any side but 1 is offense", 5, 0, false, 0, 2},
        {"goal line", 0, 0x20, false, 0, 7},
        {"short yardage", 0, 0x10, false, 0, 8},
    };
    for (const Case& test : cases) {
        plant_play(test.kind, test.path, test.stored);
        pick(1, test.side);
        EXPECT_EQ(written_formation(rdram()), test.formation) << test.name;
        // The index byte alone would not prove that the formation's data was copied; figure 0's x
        // does, for example 24 for formation 4.
        EXPECT_EQ(start_x(rdram(), 0), 20 + test.formation) << test.name;
    }
    EXPECT_TRUE(bar.empty()) << "defaults only show no picker";
}

TEST_F(FormationPicker, TheSpecialKindsFixAStartAndShowNoPicker) {
    // Each entry is a kind, then the figure whose start is fixed and the y it must get: kind 0x20
    // puts figure 3 at y 2.
    const std::pair<uint8_t, std::pair<uint32_t, uint8_t>> cases[] = {{0x20, {3, 2}}, {0x10, {6, 0}}};
    for (const auto& [kind, fixed] : cases) {
        plant_play(kind, false);
        // No presses are given, so the call has to return without waiting for a confirm.
        pick(0, 0);
        EXPECT_EQ(start_y(rdram(), fixed.first), fixed.second) << std::hex << kind;
        EXPECT_TRUE(bar.empty()) << std::hex << kind;
    }
}

TEST_F(FormationPicker, TheUserStepsThroughTheSidesFormations) {
    struct Case {
        const char* name;
        uint32_t side;
        std::map<uint32_t, uint32_t> presses;
        uint32_t formation;
    };
    // Offense starts on 2 and has seven formations to step through, 0 to 6: five downs go 3, 4, 5,
    // 6, 0. Defense has six, so up from 0 gives 5. In the last case the step is taken before the
    // confirm, 2 to 1.
    const Case cases[] = {
        {"down twice", 0, {{1, down}, {3, down}, {5, confirm}}, 4},
        {"up from 0 wraps to the defense's last", 1, {{1, up}, {3, confirm}}, 5},
        {"down from the offense's last wraps",
         0,
         {{1, down}, {2, down}, {3, down}, {4, down}, {5, down}, {7, confirm}},
         0},
        {"left does nothing", 0, {{1, left}, {3, confirm}}, 2},
        {"a direction with the confirm counts", 0, {{1, up | confirm}}, 1},
    };
    for (const Case& test : cases) {
        plant_play(0, false);
        pick(0, test.side, test.presses);
        EXPECT_EQ(written_formation(rdram()), test.formation) << test.name;
        EXPECT_EQ(start_x(rdram(), 0), 20 + test.formation) << test.name;
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0xC07).empty()) << test.name;
        EXPECT_TRUE(menu_test::texts_of(rdram(), 0x1060).empty()) << test.name;
    }
}

TEST_F(FormationPicker, ThePickerShowsItsBarOnTheFormationAndItsHeader) {
    struct Case {
        uint32_t side;
        float back_y, bar_y, box_y, line_y;
        uint32_t bar_image;
    };
    const Case cases[] = {{0, 187.0f, 156.0f, 240.0f, 250.0f, 0x0A0001B0},
                          {1, 317.0f, 316.0f, 40.0f, 50.0f, 0x0A00015D}};
    for (const Case& test : cases) {
        plant_play(0, false);
        // The confirm waits until tick 4 so that the sample on tick 2 sees the open picker.
        pick(0, test.side, {{4, confirm}});
        ASSERT_EQ(bar.size(), 4u);
        for (const menu_test::Sprite& sprite : bar) {
            EXPECT_EQ(sprite.x, 362.0f);
            // The bar and the box are recognised by their pictures, as the order of the sprites is
            // not relied on; the remaining ones must stand at `back_y`.
            if (sprite.image == test.bar_image)
                EXPECT_EQ(sprite.y, test.bar_y) << "on the starting formation";
            else if (sprite.image == 0x0A0001F0)
                EXPECT_EQ(sprite.y, test.box_y);
            else
                EXPECT_EQ(sprite.y, test.back_y);
        }
        ASSERT_EQ(header.size(), 2u);
        EXPECT_EQ(header[0].string, "PICK A");
        EXPECT_EQ(header[0].y, test.line_y);
        EXPECT_EQ(header[1].string, "FORMATION");
        EXPECT_EQ(header[1].y, test.line_y - 16.0f);
    }
}

TEST_F(FormationPicker, TheDefenseAsksBeforeReplacingDrawnPaths) {
    plant_play(0, true, 3);
    // 0x112 bytes reach through the formation index at 0x111, so the comparison also covers the
    // kind and the stored formation.
    std::vector<uint8_t> before(0x112);
    for (uint32_t i = 0; i < before.size(); ++i)
        before[i] = byte(rdram(), buffer + i);
    // The question opens on its declining choice, so a confirm alone leaves the play as it was.
    pick(0, 1, {{1, confirm}});
    for (uint32_t i = 0; i < before.size(); ++i)
        ASSERT_EQ(byte(rdram(), buffer + i), before[i]) << "declined: byte " << i << " stays";
    EXPECT_EQ(word(rdram(), ovl_b::play_changed), 0u);

    // Up moves to the accepting choice and the first confirm takes it; the later down and confirm
    // then belong to the picker, which goes from 3 to 4.
    pick(0, 1, {{1, up}, {3, confirm}, {6, down}, {8, confirm}});
    EXPECT_EQ(written_formation(rdram()), 4u) << "from its formation 3, one down";
}

// A snapshot while the picker waits resumes into the same choice.
const main_test::Scenario waiting_picker{
    [](main_test::MainConsole& console) {
        start_play_editor(console);
        plant_formations(console, port);
        PlayBuilder play(console.rdram());
        // The routine's address is followed by its arguments: defaults 0 and side 0, the offense
        // with the picker shown.
        console.ram().write_words(0x806E0400, std::vector<uint32_t>{0x8030BD34, 0, 0, 0, 0, 0});
    },
    {{0, 0x806E0400}},
    [](uint32_t pass) {
        // Two downs lead from formation 2 to 4. The word expected at 0x110 is therefore
        // 0x00040000: kind 0, then formation 4.
        const uint32_t pressed = pass == 10 ? down : pass == 20 ? down : pass == 40 ? confirm : 0;
        return std::pair<uint32_t, uint32_t>{0, pressed << (8 * port)};
    },
    nullptr,
    {buffer + 0x110, 0x00040000},
};

// Passes 15 and 19 lie between the downs at 10 and 20, so one step is already made and the other
// still to come; 60 leaves time after the confirm at 40.
TEST(FormationPickerResume, ResumesWhileThePickerWaits) { main_test::expect_resumed_run(waiting_picker, 15, 19, 60); }

} // namespace
