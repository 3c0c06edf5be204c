// The options strip on the real process manager, driven by scripted
// controller input: its panel opens and closes 40 pixels a frame, the
// option names are laid out and cropped to the window, the selection moves
// and scrolls, confirming starts the option's process and waits for it, and
// the strip closes on back or on left past its first option.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_fakes.hpp"
#include "menu_scene.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace main_test;
using namespace main_segment;

constexpr uint32_t process_name = 0x806F0100;
constexpr uint32_t names = 0x806F0200;
constexpr uint32_t actions = 0x806F0240;
constexpr uint32_t owner = 0x777;
constexpr uint32_t arrow_tag = 0x4444;
constexpr uint32_t arguments = 0x806F0300;
constexpr int32_t strip_x = 40;
constexpr int32_t strip_y = 100;
// Left edge of the window in which the options are shown; a scrolled option comes to rest here, at
// 40 + 25 = 65.
constexpr float left = 65.0f; // X + 25

// An option's process: notes its arguments, asks for a redraw, and ends two
// frames later.
void option_process(uint8_t* rdram, dideve_context* ctx) {
    // The process receives the address of a block of three words: the player, the left edge and Y.
    const uint32_t block = static_cast<uint32_t>(ctx->r4);
    note("option " + std::to_string(dideve::memory::word(rdram, block)) + " " +
         std::to_string(dideve::memory::word(rdram, block + 4)) + " " +
         std::to_string(dideve::memory::word(rdram, block + 8)));
    dideve::memory::word(rdram, strip_redraw) = 1;
    ctx->r4 = 2;
    // The sleep keeps the option running for a while, so that a test can try input during the
    // wait.
    process_sleep(rdram, ctx);
    // The strip sets this word when it starts an option and takes no input until it is cleared, so
    // the process has to clear it before it ends.
    dideve::memory::word(rdram, option_running) = 0;
}

// Fixture that plants four options, their images and the formats, then drives the strip frame by
// frame. The tests read the results back from the sprites, the journal and the strip's words in
// RAM.
class OptionsStrip : public testing::Test {
protected:
    void SetUp() override {
        // The fakes live outside the fixture, so whatever an earlier test left in them is cleared
        // before anything is planted.
        boot_test::reset_fakes();
        engine_test::reset_engine();
        menu_test::reset_menu();
        menu_test::plant_menu_data(console, {{0x0A00058E, 8, 8}, {0x0A00058F, 8, 8}, {0x0A0003B0, 100, 40}});
        ram().write_string(process_name, "TEST");
        ram().write_word(boot::ticks_per_frame, 1);
        ram().write_string(strip_format, "\x1b%dc\x1b%dc%s");
        ram().write_string(strip_more_label, "MORE");
        dideve::memory::single(rdram(), strip_visible_limit) = 414.0f;
        // Four options of 20 characters: each 120 pixels wide.
        for (uint32_t i = 0; i < 4; ++i) {
            // Each string takes 21 bytes with its terminator and so fits the 0x20 spacing; longer
            // names would run into the next one.
            ram().write_string(0x806F0400 + 0x20 * i, std::string(19, 'A' + static_cast<char>(i)) + "!");
            ram().write_word(names + 4 * i, 0x806F0400 + 0x20 * i);
            // The actions array holds console addresses, so the host function's address is asked
            // of the console it was handed to when the fixture was built.
            ram().write_word(actions + 4 * i, console.address_of(option_process));
        }
        console.call(func_8025A19C);
    }

    uint8_t* rdram() { return console.rdram(); }
    velmor_test::ConsoleView& ram() { return console.ram(); }

    uint32_t plant_record(uint32_t record) {
        // The words are the names array, the option count, the owner of the texts, the tag of the
        // arrows, a zero and the actions array. The names and actions run in parallel, one entry
        // per option.
        ram().write_words(record, std::vector<uint32_t>{names, 4, owner, arrow_tag, 0, actions});
        return record;
    }

    void start_strip(Scheduler& scheduler, uint32_t record) {
        ram().write_words(arguments, std::vector<uint32_t>{record, strip_x, strip_y, 1});
        // The record goes in the fourth register argument and X, Y and the player follow on the
        // stack. The player must be 1 because the input helper sets that player's switches.
        scheduler.call(func_802740D4, {process_name, strip_id, 0x8025B2C0, record}, {strip_x, strip_y, 1});
    }

    // One frame with these inputs for player 1.
    void input(Scheduler& scheduler, uint32_t direction, uint32_t pressed = 0, uint32_t frames = 1) {
        menu_test::set_switches(rdram(), 1, direction, pressed);
        menu_test::frames(scheduler, frames);
        // Only the pressed buttons are let go; the direction stays held into the next call. A test
        // must pass direction 0 for a frame before the same direction counts as a new move.
        menu_test::set_switches(rdram(), 1, direction, 0);
    }

    std::vector<menu_test::Text> options() {
        // The label is the first text of the owner, so dropping it makes the indices match the
        // option numbers. With no strip open the list is empty and nothing is erased.
        std::vector<menu_test::Text> found = menu_test::texts_of(rdram(), owner);
        if (!found.empty())
            found.erase(found.begin()); // the continuation label
        return found;
    }
    std::vector<float> option_xs() {
        std::vector<float> xs;
        for (const auto& text : options())
            xs.push_back(dideve::memory::single(rdram(), text.sprite + sprite::x));
        return xs;
    }
    uint32_t colour(const menu_test::Text& text) { return ram().read_word(text.sprite + sprite::colour); }
    // Offset 0 is the left cut and offset 4 the right bound, both signed and measured in pixels
    // from the sprite's own left edge.
    int16_t crop(const menu_test::Text& text, uint32_t offset) {
        return static_cast<int16_t>(ram().read_half(text.sprite + sprite::crop + offset));
    }
    bool exists(Scheduler& scheduler, uint32_t id) { return scheduler.call(func_80274DD4, {id, 0xFFFFFFFF}) != 0; }

    MainConsole console{{option_process}};
};

TEST_F(OptionsStrip, ThePanelUncoversFortyPixelsAFrameAndASecondStartWhileItMovesDoesNothing) {
    ram().write_words(arguments, std::vector<uint32_t>{strip_x, strip_y, 0, 0});
    console.run([&](Scheduler& scheduler) {
        scheduler.call(func_802740D4, {process_name, strip_panel_id, 0x8025BD10, strip_x}, {strip_y, 0, 0});
        std::vector<int16_t> crops;
        for (int frame = 0; frame < 3; ++frame) {
            menu_test::frames(scheduler, 1);
            crops.push_back(static_cast<int16_t>(ram().read_half(ram().read_word(strip_panel_sprite) + sprite::crop)));
            // The panel's state reads 2 while it moves, 1 when open and 0 when closed.
            EXPECT_EQ(scheduler.call(func_8025BF00, {}), 2u);
            scheduler.call(func_802740D4, {process_name, strip_panel_id, 0x8025BD10, strip_x}, {strip_y, 0, 0});
        }
        // The panel image is 100 wide, so the cut goes 60, 20 and then stops at 0 where another 40
        // would make it -20.
        EXPECT_EQ(crops, (std::vector<int16_t>{60, 20, 0}));
        // The state still reads 2 in the frame in which the cut reaches 0, so one more frame is
        // needed before it counts as open.
        menu_test::frames(scheduler, 1);
        EXPECT_EQ(scheduler.call(func_8025BF00, {}), 1u);
        const auto panels = menu_test::sprites_tagged(rdram(), 0x5F50);
        ASSERT_EQ(panels.size(), 1u) << "the starts made while it moved did nothing";
        EXPECT_EQ(panels[0].x, 40.0f);
        EXPECT_EQ(panels[0].z, 99.0f);

        // The same start that opens a closed panel closes an open one. The cut then grows 40, 80
        // and stops at the full width of 100.
        scheduler.call(func_802740D4, {process_name, strip_panel_id, 0x8025BD10, strip_x}, {strip_y, 0, 0});
        crops.clear();
        for (int frame = 0; frame < 3; ++frame) {
            menu_test::frames(scheduler, 1);
            crops.push_back(static_cast<int16_t>(ram().read_half(ram().read_word(strip_panel_sprite) + sprite::crop)));
        }
        EXPECT_EQ(crops, (std::vector<int16_t>{40, 80, 100}));
        menu_test::frames(scheduler, 1);
        EXPECT_EQ(scheduler.call(func_8025BF00, {}), 0u);
        // Closing ends with the sprite itself removed, not just cropped away.
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0x5F50).empty());
    });
}

TEST_F(OptionsStrip, TheSelectionMovesScrollsStartsAnOptionAndTheStripClosesOnBack) {
    // The second record is used because down does not confirm on it.
    const uint32_t record = plant_record(strip_records + strip::size);
    console.run([&](Scheduler& scheduler) {
        start_strip(scheduler, record);
        menu_test::frames(scheduler, 6);
        ASSERT_EQ(scheduler.call(func_8025BF00, {}), 1u);
        const auto opened = options();
        ASSERT_EQ(opened.size(), 4u);
        // The width is read from the sprite so that the positions follow the text as laid out. At
        // 120 pixels the options start at 65, 185, 305 and 425, and the last is past the limit of
        // 414.
        const float width =
            static_cast<float>(static_cast<int16_t>(ram().read_half(opened[0].sprite + sprite::image_width)));
        EXPECT_EQ(option_xs(), (std::vector<float>{left, left + width, left + 2 * width, left + 3 * width}));
        EXPECT_EQ(colour(opened[0]), 0xFFFFFF00u);
        EXPECT_EQ(colour(opened[1]), 0xFFA3A300u);
        EXPECT_TRUE(opened[3].hidden) << "past the window's right edge";
        // The third option starts at 305, so 414 - 305 = 109 of its 120 pixels stay visible.
        EXPECT_EQ(crop(opened[2], 4), static_cast<int16_t>(414.0f - (left + 2 * width))) << "cut at the right edge";
        const auto arrows = menu_test::sprites_tagged(rdram(), arrow_tag);
        ASSERT_EQ(arrows.size(), 2u);
        for (const auto& arrow : arrows)
            EXPECT_EQ(arrow.hidden, arrow.image == 0x0A00058E) << "no left arrow on the first option";

        // Right onto a visible option moves only the highlight.
        input(scheduler, 8);
        // Option 1 ends at 305, inside the window, so the row need not scroll.
        EXPECT_EQ(ram().read_word(selected_option), 1u);
        EXPECT_EQ(option_xs()[0], left);
        EXPECT_EQ(colour(options()[1]), 0xFFFFFF00u);
        EXPECT_EQ(colour(options()[0]), 0xFFA3A300u);
        input(scheduler, 8, 0, 3);
        EXPECT_EQ(ram().read_word(selected_option), 1u) << "holding moves once";

        // Right onto a partly visible option scrolls it to the left edge, 10 a frame.
        input(scheduler, 0);
        input(scheduler, 8);
        EXPECT_EQ(ram().read_word(selected_option), 2u);
        // The selection changes at once but the row has not moved yet; scrolling begins in the
        // next frame.
        EXPECT_EQ(option_xs()[2], left + 2 * width);
        input(scheduler, 8, 0, 1);
        EXPECT_EQ(option_xs()[2], left + 2 * width - 10.0f);
        // From 305 to 65 is 240 pixels, or 24 frames at 10 a frame. The 40 frames leave room to
        // spare and show that the row stops at the edge although right is still held.
        input(scheduler, 8, 0, 40);
        EXPECT_EQ(option_xs()[2], left);
        EXPECT_TRUE(options()[0].hidden);
        // Option 1 now spans -55 to 65, so the cut takes its full 120 pixels.
        EXPECT_EQ(crop(options()[1], 0), static_cast<int16_t>(width)) << "cut at the left edge";

        // Confirm starts the option's process with player, left edge and Y.
        input(scheduler, 0, 1);
        EXPECT_EQ(ram().read_word(option_running), 1u);
        input(scheduler, 0);
        ASSERT_FALSE(journal().events.empty()) << "the option's process runs from the next frame";
        // The journal puts a prefix before each note, so the comparison starts after the first
        // space. The numbers are player 1, left edge 65 and Y 100.
        EXPECT_EQ(journal().events.back().substr(journal().events.back().find(' ') + 1), "option 1 65 100");
        input(scheduler, 8, 0, 1);
        EXPECT_EQ(ram().read_word(selected_option), 2u) << "no input while the option runs";
        EXPECT_EQ(ram().read_word(strip_redraw), 0u) << "the strip redrew for it";
        // Three more frames outlast the option's sleep of two, after which it has cleared the
        // running word.
        input(scheduler, 8, 0, 3);
        EXPECT_EQ(ram().read_word(option_running), 0u);

        input(scheduler, 0, 2);
        // Back does not end the strip at once: its process still exists in this frame and is gone
        // after the five frames below.
        EXPECT_TRUE(exists(scheduler, strip_id));
        input(scheduler, 0, 0, 5);
        EXPECT_FALSE(exists(scheduler, strip_id));
    });
    EXPECT_TRUE(menu_test::texts_of(rdram(), owner).empty());
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), arrow_tag).empty());
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0x5F50).empty());
    // The selection was 2 when the strip closed, so this 0 shows that closing resets it.
    EXPECT_EQ(ram().read_word(selected_option), 0u);
    EXPECT_EQ(ram().read_word(panel_state), 0u);
}

TEST_F(OptionsStrip, AStripOpensAtItsSelectedOptionAndLeftPastTheFirstClosesIt) {
    const uint32_t record = plant_record(strip_records + 2 * strip::size);
    // The selection is planted before the start, so the strip has to open with option 2 already at
    // the left edge.
    ram().write_word(selected_option, 2);
    console.run([&](Scheduler& scheduler) {
        start_strip(scheduler, record);
        menu_test::frames(scheduler, 6);
        EXPECT_EQ(option_xs()[2], left) << "aligned at once";
        EXPECT_TRUE(options()[0].hidden);
        // Each move scrolls the option back to the left edge first.
        input(scheduler, 4, 0, 15);
        EXPECT_EQ(option_xs()[1], left);
        input(scheduler, 0);
        input(scheduler, 4, 0, 15);
        EXPECT_EQ(ram().read_word(selected_option), 0u);
        EXPECT_EQ(option_xs()[0], left);
        // Left has to be released on the first option, since only a new press closes the strip.
        input(scheduler, 0);
        EXPECT_TRUE(exists(scheduler, strip_id));
        input(scheduler, 4, 0, 6);
        EXPECT_FALSE(exists(scheduler, strip_id)) << "left on the first option closes the strip";
    });
}

TEST_F(OptionsStrip, DownConfirmsOnlyOnTheThreeRecordsThatTakeIt) {
    for (uint32_t record : {strip_records, strip_records + strip::size}) {
        plant_record(record);
        // Both passes share one console and one journal, so the events of the first record must
        // not count for the second.
        journal().events.clear();
        console.run([&](Scheduler& scheduler) {
            start_strip(scheduler, record);
            menu_test::frames(scheduler, 6);
            input(scheduler, 2);
            // These frames let a started option run to its end, so that the back press in the next
            // line reaches the strip and not a wait.
            input(scheduler, 0, 0, 4);
            input(scheduler, 0, 2, 6);
        });
        // The same presses start an option on the first record and nothing on the second, so the
        // difference lies in the record alone.
        EXPECT_EQ(journal().events.size(), record == strip_records ? 1u : 0u) << std::hex << record;
    }
}

// A record without options (its name and action arrays absent) opens an
// empty strip: down on a record that takes it as a confirmation, right and
// confirm start nothing, and back closes it.
TEST_F(OptionsStrip, AStripWithoutOptionsStartsNothingAndClosesOnBack) {
    const uint32_t record = strip_records;
    ram().write_words(record, std::vector<uint32_t>{0, 0, owner, arrow_tag, 0, 0});
    console.run([&](Scheduler& scheduler) {
        start_strip(scheduler, record);
        menu_test::frames(scheduler, 6);
        ASSERT_TRUE(exists(scheduler, strip_id));
        input(scheduler, 2);
        input(scheduler, 0);
        input(scheduler, 8);
        // A wrongly started process would run from the next frame, so four frames are given for it
        // to show up in the journal.
        input(scheduler, 0, 1, 4);
        EXPECT_EQ(ram().read_word(option_running), 0u);
        EXPECT_EQ(ram().read_word(selected_option), 0u);
        // The message is evaluated only if the check fails, and then the journal has an entry, so
        // reading its front is valid.
        EXPECT_TRUE(journal().events.empty()) << journal().events.front();
        input(scheduler, 0, 2);
        input(scheduler, 0, 0, 5);
        EXPECT_FALSE(exists(scheduler, strip_id));
    });
}

} // namespace
