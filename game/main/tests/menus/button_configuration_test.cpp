// The button configuration screen headless on the process manager, driven
// by scripted direction and button status words: what a press does to the
// three actions' button sets (read back from the glyph rows), the map
// rewritten on Start, and the screen inside the chain of controller screens
// started from the controller options.
#include "dropdown_scene.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using namespace dropdown_test;

// A button's number throughout this test is its index in this list, so 0x8000 is button 0, 0x0010
// is button 4 and 0x0001 is button 8. The maps and the glyph table use the same order.
constexpr std::array<uint32_t, 9> masks{0x8000, 0x4000, 0x2000, 0x0020, 0x0010, 0x0008, 0x0004, 0x0002, 0x0001};
constexpr uint32_t glyphs = 0x0A000600;
// Each action has its own tag, which SetUp writes to the table at 0x8028BEB0. This is what lets
// row() tell the glyphs of one action from those of another.
constexpr uint32_t row_tags[3] = {0x5E00, 0x5E01, 0x5E02};
constexpr uint32_t tags[4] = {0x5C00, 0x5C01, 0x5C02, 0x5C03};
constexpr uint32_t owners[4] = {0x6C00, 0x6C01, 0x6C02, 0x6C03};
constexpr uint32_t chain_id = 0x6712;
constexpr Cue menu_cue{Bank::menu, 0x11, 0xFF};
constexpr Cue toggle_cue{Bank::menu, 0x1B, 0xB4};
constexpr Cue start_cue{Bank::menu, 0x1C, 0xFF};
// Action 0x10 on button 0; 0x20 on buttons 1 and 4; 0x40 on 2, 3 and 8;
// button 5 gives a bit of no action.
const std::vector<uint32_t> start_map{0x10, 0x20, 0x40, 0x40, 0x20, 0x08, 0, 0, 0x40};

std::vector<menu_test::Picture> pictures() {
    std::vector<menu_test::Picture> found{{0x481, 16, 16}};
    for (uint32_t k = 0; k < 9; ++k)
        found.push_back({glyphs + k, 8, 8});
    for (uint32_t image :
         {0x0A000446u, 0x0A000447u, 0x0A000448u, 0x0A00044Cu, 0x0A000444u, 0x0A000445u, 0x0A000460u, 0x0A000470u})
        found.push_back({image, 16, 16});
    return found;
}

// A map is nine words, one per button, so the maps lie 36 bytes apart: controller 2's starts 72
// bytes after controller 0's.
uint32_t map_address(uint32_t controller) { return boot::custom_mappings + 36 * controller; }

class ButtonConfiguration : public testing::Test {
protected:
    // Writes the tables the screens read before any process starts. All four controllers get the
    // same map, and every port flag is set so that the select lets any port be chosen.
    void SetUp() override {
        ram().write_words(boot::button_masks, masks);
        ram().write_words(boot::port_players, std::vector<uint32_t>{0, 1, 2, 3});
        for (uint32_t c = 0; c < 4; ++c) {
            ram().write_words(map_address(c), start_map);
            ram().write_word(0x8028BEBC + 4 * c, tags[c]);
            ram().write_word(0x8028BECC + 4 * c, owners[c]);
            ram().write_word(0x8028BEDC + 8 * c, 0x0A000460);
            ram().write_word(0x8028BEDC + 8 * c + 4, 0x0A000470);
            ram().write_byte(boot::port_flags + c, 1);
        }
        // Consecutive picture ids let row() turn a sprite back into a button number by
        // subtraction: 0x0A000604 is button 4.
        for (uint32_t k = 0; k < 9; ++k)
            ram().write_word(0x8028BEFC + 4 * k, glyphs + k);
        for (uint32_t row = 0; row < 3; ++row)
            ram().write_word(0x8028BEB0 + 4 * row, row_tags[row]);
        ram().write_words(0x802AC354, std::vector<uint32_t>{150, 90, 30});
        for (uint32_t format :
             {0x802AC360u, 0x802AC38Cu, 0x802AC3B4u, 0x802AC3E0u, 0x802AC3F4u, 0x802AC408u, 0x802AC204u, 0x802AC280u,
              0x802AC2B0u, 0x802AC2CCu, 0x802AC2E4u, 0x802AC2F8u, 0x802AC334u, 0x802AC310u})
            ram().write_string(format, "\x1b%dc\x1b%dcTEXT");
        for (uint32_t name : {0x802AC29Cu, 0x802AC2A8u, 0x802AC328u})
            ram().write_string(name, "CHAIN");
        ram().write_word(0x8028BE80, scene.string("CONFIGURE"));
        ram().write_word(0x8028BE84, scene.string("DEFAULTS"));
    }

    velmor_test::ConsoleView& ram() { return scene.ram(); }
    // The buttons an action's glyph row shows.
    std::set<uint32_t> row(uint32_t action) {
        std::set<uint32_t> buttons;
        // Reads the drawn sprites, not the screen's own variables, so an expectation on rows()
        // also covers the redraw after a press. The set drops drawing order.
        for (const auto& sprite : menu_test::sprites_tagged(scene.rdram(), row_tags[action]))
            buttons.insert(sprite.image - glyphs);
        return buttons;
    }
    std::vector<std::set<uint32_t>> rows() { return {row(0), row(1), row(2)}; }
    // A frame with this status word on controller c (1), then the
    // direction as it was.
    void status(Scheduler& scheduler, uint32_t word, uint32_t frames = 1) {
        // The word stays in RAM until the next call. Two calls with the same word therefore mean a
        // button held down, and a release needs an explicit call with 0.
        ram().write_word(boot::last_buttons + 4 * player, word);
        menu_test::frames(scheduler, frames);
    }
    std::vector<float> marker_ys() {
        std::vector<float> ys;
        // Other sprites may share the controller's tag, such as the select's port rows, so the
        // markers are picked out by their depth of 39.
        for (const auto& sprite : menu_test::sprites_tagged(scene.rdram(), tags[player]))
            if (sprite.z == 39.0f)
                ys.push_back(sprite.y);
        return ys;
    }
    // A nonzero result is read as a process with the chain's id still being there. The tests use
    // it to tell whether the select or configuration is alive or has been backed out of.
    bool chain(Scheduler& scheduler) { return scheduler.call(func_80274DD4, {chain_id, 0xFFFFFFFF}) != 0; }

    DropDownConsole scene{pictures()};
};

using Rows = std::vector<std::set<uint32_t>>;

// Plays one long session on a directly started screen: first the presses, with the map unchanged,
// then Start and the handover to the controller select.
TEST_F(ButtonConfiguration, PressesMoveButtonsBetweenActionsWithinTheirLimitsAndStartRewritesTheMap) {
    scene.console.run([&](Scheduler& scheduler) {
        // Controller 1 drives the screen for controller 2's map.
        scheduler.call(func_802740D4, {0x802AC2A8, chain_id, 0x8025FE14, player}, {2, 280, 90});
        scene.input(scheduler, 0, 0, 6);
        // Follows from start_map: 0x10 stands at index 0, 0x20 at 1 and 4, and 0x40 at 2, 3 and 8.
        // Button 5's 0x08 matches no action, so it appears in no row.
        EXPECT_EQ(rows(), (Rows{{0}, {1, 4}, {2, 3, 8}}));
        EXPECT_EQ(marker_ys(), (std::vector<float>{240.0f, 240.0f}));
        const auto labels = menu_test::texts_of(scene.rdram(), owners[player]);
        ASSERT_EQ(labels.size(), 6u) << "three titles, three action labels";
        EXPECT_EQ(labels[3].x, 344.0f);
        EXPECT_EQ(labels[5].y, 122.0f);

        // The steps form one session. Each begins with the sets, direction and status word the
        // step before left, so inserting or reordering one changes what the later ones must
        // expect.
        struct Step {
            const char* what;
            uint32_t direction; // held from this step on
            uint32_t status;    // the controller's button status word
            Rows after;
            std::vector<Cue> cues;
        };
        // An action keeps between one and three buttons. Pressing 0x4000 moves button 1 to the
        // first action and leaves {4} in the second, after which button 4 can no longer be taken.
        // The status word counts as a whole: 0xC000 equals no single mask and does nothing, while
        // the change from it to 0x4000 counts as a press of button 1. For the same reason 0x1010
        // is not taken as Start.
        const std::vector<Step> steps{
            {"the only button of the action", 0, 0x8000, {{0}, {1, 4}, {2, 3, 8}}, {}},
            {"released", 0, 0, {{0}, {1, 4}, {2, 3, 8}}, {}},
            {"one of two of another action moves", 0, 0x4000, {{0, 1}, {4}, {2, 3, 8}}, {toggle_cue}},
            {"held, it does not repeat", 0, 0x4000, {{0, 1}, {4}, {2, 3, 8}}, {}},
            {"released again", 0, 0, {{0, 1}, {4}, {2, 3, 8}}, {}},
            {"pressed again, it leaves every action", 0, 0x4000, {{0}, {4}, {2, 3, 8}}, {toggle_cue}},
            {"two buttons together", 0, 0xC000, {{0}, {4}, {2, 3, 8}}, {}},
            {"one of them released counts as a press", 0, 0x4000, {{0, 1}, {4}, {2, 3, 8}}, {toggle_cue}},
            {"up on the first action is silent", 1, 0x4000, {{0, 1}, {4}, {2, 3, 8}}, {}},
            {"down to the second", 2, 0x4000, {{0, 1}, {4}, {2, 3, 8}}, {menu_cue}},
            {"the only button of another action", 2, 0x0010, {{0, 1}, {4}, {2, 3, 8}}, {}},
            {"back to the first action", 1, 0x0010, {{0, 1}, {4}, {2, 3, 8}}, {menu_cue}},
            {"a third button", 1, 0x2000, {{0, 1, 2}, {4}, {3, 8}}, {toggle_cue}},
            {"a fourth does nothing", 1, 0x0020, {{0, 1, 2}, {4}, {3, 8}}, {}},
            {"a button that is not among the five", 1, 0x0008, {{0, 1, 2}, {4}, {3, 8}}, {}},
            {"removing one of three", 1, 0x8000, {{1, 2}, {4}, {3, 8}}, {toggle_cue}},
            {"start with another button", 1, 0x1010, {{1, 2}, {4}, {3, 8}}, {}},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            // Switches and status word are both in place before the frame runs, so the screen sees
            // them in the same pass. Keeping the direction at 2 over two steps moves only once.
            menu_test::set_switches(scene.rdram(), player, step.direction, 0);
            status(scheduler, step.status);
            EXPECT_EQ(rows(), step.after);
            // Reading the cues also clears them, so each step is compared with its own sounds
            // only. An empty list proves that a refused press is silent.
            EXPECT_EQ(scene.cues(), step.cues);
            EXPECT_EQ(ram().read_words(map_address(2), 9), start_map) << "the map waits for Start";
        }
        EXPECT_EQ(marker_ys(), (std::vector<float>{240.0f, 240.0f}));
        // Down selects the second action and both markers drop by 60, the same distance as from
        // 150 to 90 in the table at 0x802AC354.
        menu_test::set_switches(scene.rdram(), player, 2, 0);
        status(scheduler, 0);
        EXPECT_EQ(marker_ys(), (std::vector<float>{180.0f, 180.0f}));
        EXPECT_EQ(scene.cues(), std::vector<Cue>{menu_cue});

        // Start has to be the whole status word. The eight frames leave time for the map to be
        // written, the screen to end and the next select to draw; the single cue shows that
        // holding Start does not repeat it.
        status(scheduler, 0x1000, 8);
        EXPECT_EQ(scene.cues(), std::vector<Cue>{start_cue});
        // Buttons 1 and 2 give 0x10, 4 gives 0x20, 3 and 8 give 0x40; the rest nothing.
        EXPECT_EQ(ram().read_words(map_address(2), 9),
                  (std::vector<uint32_t>{0, 0x10, 0x10, 0x40, 0x20, 0, 0, 0, 0x40}));
        // Controller 1 only drives the screen, so its own map must stay as it was even though its
        // buttons made the changes.
        EXPECT_EQ(ram().read_words(map_address(1), 9), start_map) << "only controller 2's map";
        EXPECT_EQ(rows(), (Rows{{}, {}, {}}));
        EXPECT_TRUE(menu_test::texts_of(scene.rdram(), owners[player]).size() == 4u) << "the next select's port rows";
        EXPECT_TRUE(chain(scheduler)) << "the select carries the id on";
        EXPECT_EQ(ram().read_word(0x8028BF30), player) << "the select opens on the driving controller's port";
    });
}

// Checks that the choice of port 3 means controller 3. With the swapped assignment set here index
// 3 would name controller 2, so a map written before the plain assignment is in force would end up
// in the wrong place.
TEST_F(ButtonConfiguration, RunsInTheChainFromTheOptionsUnderThePlainAssignment) {
    ram().write_words(boot::port_players, std::vector<uint32_t>{1, 0, 3, 2});
    scene.console.run([&](Scheduler& scheduler) {
        scene.start(scheduler, 0x8025E1EC);
        scene.input(scheduler, 0, 0, 3);
        scene.input(scheduler, 0, 1, 8);
        // Port 3 in the select, then into its configuration.
        for (int i = 0; i < 2; ++i) {
            // The select opens on port 1, and each move needs the direction released before it
            // counts again: two downs with releases lead from 1 to 3.
            scene.input(scheduler, 2);
            scene.input(scheduler, 0);
        }
        scene.input(scheduler, 0, 1, 10);
        EXPECT_EQ(rows(), (Rows{{0}, {1, 4}, {2, 3, 8}})) << "controller 3's map under the plain assignment";
        EXPECT_EQ(menu_test::texts_of(scene.rdram(), owners[player]).size(), 4u + 6u) << "the port rows stay";
        // Button 4 joins the first action from the second.
        status(scheduler, 0x0010);
        // The whole map is rebuilt from the three sets, so button 4 changes from 0x20 to 0x10 and
        // button 5, which is in no set, loses its 0x08.
        status(scheduler, 0x1000, 10);
        EXPECT_EQ(ram().read_words(map_address(3), 9),
                  (std::vector<uint32_t>{0x10, 0x20, 0x40, 0x40, 0x10, 0, 0, 0, 0x40}));
        // Finishing the configuration returns to the select, not to the options, so the plain
        // assignment has to stay in force here.
        EXPECT_TRUE(chain(scheduler));
        EXPECT_EQ(ram().read_word(0x8028BF30), player);
        EXPECT_EQ(ram().read_words(boot::port_players, 4), (std::vector<uint32_t>{0, 1, 2, 3}));
        // The status word is cleared first so that Start is no longer held while the select is
        // being backed out of. Leaving the select is what brings the swapped assignment back.
        status(scheduler, 0);
        scene.input(scheduler, 0, 2, 3);
        EXPECT_FALSE(chain(scheduler));
        EXPECT_EQ(ram().read_words(boot::port_players, 4), (std::vector<uint32_t>{1, 0, 3, 2}));
        // Controller 2 is the telling case: it is the one index 3 names under the assignment that
        // was just restored.
        for (uint32_t c : {0u, 1u, 2u})
            EXPECT_EQ(ram().read_words(map_address(c), 9), start_map) << c;
        // The first back only left the select; the options drop-down needs a second one to close.
        scene.input(scheduler, 0, 2, 2);
        EXPECT_FALSE(scene.running());
    });
}

} // namespace
