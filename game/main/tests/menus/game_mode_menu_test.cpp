// The game mode menu headless on the real process manager, driven by
// scripted controller input: what it draws (read back from console RAM),
// the cursor with its wrap-round, the previews, the confirmation flash and
// the wait for a submenu, the league-pack hook's points, backing out, a
// start with a submenu open and the restart process.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_fakes.hpp"
#include "menu_scene.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using namespace main_segment;
using menu_test::calls_starting;
using menu_test::menu;

// Scratch address in console RAM where SetUp writes the name string handed to each process the
// tests start.
constexpr uint32_t process_name = 0x806F0100;
// Ids the menu is to give the preview processes, one per entry. SetUp plants them in
// mode_process_ids, and a test can then ask the process manager whether a given entry's preview is
// running.
constexpr uint32_t entry_ids[4] = {0x6A00, 0x6A01, 0x6A02, 0x6A03};
// The image ids lie 0x10 apart because some stand for runs of consecutive ids: two backgrounds,
// four highlights and eight flash pictures, all built as base plus index.
constexpr uint32_t background_image = 0x0A000300;
constexpr uint32_t entry_image = 0x0A000310;
constexpr uint32_t highlight_image = 0x0A000320;
constexpr uint32_t flash_image = 0x0A000330;
// Counted from zero, so the player line is expected to read PLAYER 2.
constexpr uint32_t player = 1;

// The screen's process: runs the menu and notes its return.
void menu_screen(uint8_t* rdram, dideve_context* ctx) {
    // The menu takes the player in r4, the first argument register, so it is set here whatever
    // argument the process was created with.
    ctx->r4 = player;
    func_80256AA0(rdram, ctx);
    // Reached when the menu function itself returns, so this event in the journal tells a test
    // that the player has left the menu.
    note("menu returned");
}

// An entry's process: previews its mode until the cursor leaves it; once
// its submenu is open, closes it three frames later.
void entry_process(uint8_t* rdram, dideve_context* ctx) {
    using dideve::memory::word;
    // Kept from the start of the process: the loop below compares the live word with it to notice
    // that the cursor has moved on.
    const uint32_t mode = word(rdram, game_mode);
    note("entry " + std::to_string(mode));
    while (word(rdram, game_mode) == mode && (word(rdram, submenu_open) & 1) == 0) {
        // r4 is an argument register that a call may overwrite, so the sleep length of one frame
        // is loaded again on each turn.
        ctx->r4 = 1;
        process_sleep(rdram, ctx);
    }
    // The loop ends for either of two reasons. With the submenu bit still clear it was the cursor
    // leaving, and the process ends without noting a submenu; with the bit set the submenu path
    // runs even if the mode word changed too.
    if ((word(rdram, submenu_open) & 1) == 0)
        return;
    note("submenu " + std::to_string(mode));
    ctx->r4 = 3;
    process_sleep(rdram, ctx);
    // Clearing the word stands for the player closing the submenu; the menu waits for this before
    // it shows itself again.
    word(rdram, submenu_open) = 0;
}

// Both coordinates differ from entry to entry, so an expectation fails if the menu reads the wrong
// record. Entry 2, for example, sits at x 200 and y 140.
float entry_x(uint32_t i) { return 100.0f + 50.0f * static_cast<float>(i); }
float entry_y(uint32_t i) { return 200.0f - 30.0f * static_cast<float>(i); }

// Plants a complete set of menu data in console RAM before each test, then offers helpers that
// start the menu, feed it switches and read its texts and sprites back. Tests set words such as
// game_mode or submenu_open before start_menu, since the menu looks at them as it starts.
class GameModeMenu : public testing::Test {
protected:
    // The fakes are shared between tests, so they are reset before anything is planted; otherwise
    // journal events or a league hook from an earlier test would show up here.
    void SetUp() override {
        boot_test::reset_fakes();
        engine_test::reset_engine();
        menu_test::reset_menu();
        std::vector<menu_test::Picture> pictures;
        // Every image a record or table below names gets a picture, and so does the confirm icon,
        // which the button legend draws beside SELECT.
        for (uint32_t image : {background_image, background_image + 1, highlight_image, highlight_image + 1,
                               highlight_image + 2, highlight_image + 3, entry_image, legend::confirm_icon})
            pictures.push_back({image, 32, 16});
        for (uint32_t i = 0; i < 8; ++i)
            pictures.push_back({flash_image + i, 16, 16});
        menu_test::plant_menu_data(console, pictures);
        ram().write_string(process_name, "TEST");
        ram().write_word(boot::ticks_per_frame, 1);
        ram().write_word(boot::tick_rate, 60);
        // The table holds the flash pictures in rising order, which lets the confirm test compare
        // the pictures it saw with a simple count from flash_image.
        for (uint32_t i = 0; i < 8; ++i)
            ram().write_word(mode_confirm_flash + 4 * i, flash_image + i);
        for (uint32_t i = 0; i < 2; ++i)
            write_record(glyph_sprite_records + mode_record::size * i, background_image + i, 0.0f, 0.0f, 90.0f, 0x5F00);
        for (uint32_t i = 0; i < 4; ++i) {
            // Depth 20 is the base for three expected values: entry texts at 18, the highlight at
            // 19 and the confirm flash at 18.9. The tag 0x5F10 + i is shared by an entry's picture
            // and its highlight.
            write_record(mode_entries + mode_record::size * i, entry_image, entry_x(i), entry_y(i), 20.0f, 0x5F10 + i);
            ram().write_word(mode_highlights + 4 * i, highlight_image + i);
            ram().write_string(0x806F0200 + 0x10 * i, std::string("MODE") + static_cast<char>('A' + i));
            ram().write_word(mode_names + 4 * i, 0x806F0200 + 0x10 * i);
            // The table needs a console address for a host function, so entry_process has to be
            // among the functions given to the console member below.
            ram().write_word(mode_processes + 4 * i, console.address_of(entry_process));
            ram().write_word(mode_process_ids + 4 * i, entry_ids[i]);
        }
        // The title and the two lower lines are placed from this one anchor. With y at 300, the
        // title is expected at 297, the player line at 270 and the warning at 255.
        dideve::memory::single(rdram(), mode_text_anchor) = 256.0f;
        dideve::memory::single(rdram(), mode_text_anchor + 4) = 300.0f;
        dideve::memory::single(rdram(), mode_text_anchor + 8) = 10.0f;
        // The two leading escape sequences each consume a number when the text is formatted and do
        // not appear in the strings read back.
        ram().write_string(mode_title_format, "\x1b%dc\x1b%dcGAME MODE");
        ram().write_string(mode_player_format, "\x1b%dc\x1b%dcPLAYER %d");
        ram().write_string(mode_warning_format, "\x1b%dc\x1b%dcNO PAK");
        ram().write_string(legend::select_caption, "SELECT");
    }

    uint8_t* rdram() { return console.rdram(); }
    velmor_test::ConsoleView& ram() { return console.ram(); }

    // Writes one five-word record: the image, three floats for the position and the tag, at
    // offsets 0, 4, 8, 12 and 16. The background and the entry tables share this layout.
    void write_record(uint32_t address, uint32_t image, float x, float y, float z, uint32_t tag) {
        ram().write_word(address, image);
        dideve::memory::single(rdram(), address + 4) = x;
        dideve::memory::single(rdram(), address + 8) = y;
        dideve::memory::single(rdram(), address + 12) = z;
        ram().write_word(address + 16, tag);
    }

    // The id 0x1234 is what later checks pass to exists() to see whether the menu's process is
    // still alive.
    void start_menu(Scheduler& scheduler) {
        scheduler.call(func_802740D4, {process_name, 0x1234, console.address_of(menu_screen), 0}, {0, 0, 0});
    }

    // The buttons stay pressed for all the frames run and are then released, but the direction
    // stays held. A test must therefore call this with direction 0 before the same direction can
    // count as a new press.
    void input(Scheduler& scheduler, uint32_t direction, uint32_t pressed = 0, uint32_t frames = 1) {
        menu_test::set_switches(rdram(), player, direction, pressed);
        menu_test::frames(scheduler, frames);
        menu_test::set_switches(rdram(), player, direction, 0);
    }

    std::vector<menu_test::Text> texts() { return menu_test::texts_of(rdram(), mode_owner); }
    // Text 0 is the title, so the four entries are texts 1 to 4. The at() call throws when fewer
    // were drawn, rather than reading past the end.
    std::vector<uint32_t> entry_colours() {
        std::vector<uint32_t> colours;
        const auto all = texts();
        for (size_t i = 1; i <= 4; ++i)
            colours.push_back(ram().read_word(all.at(i).sprite + sprite::colour));
        return colours;
    }
    // The highlight carries the tag of the entry it marks, so all four tags are searched and the
    // entry's own picture is told apart by its image. With no highlight drawn a default Sprite
    // comes back.
    menu_test::Sprite highlight() {
        for (uint32_t tag = 0x5F10; tag < 0x5F14; ++tag)
            for (const auto& found : menu_test::sprites_tagged(rdram(), tag))
                if (found.image != entry_image)
                    return found;
        return {};
    }
    // Events are stored as a frame number, a space and the text, as in "28 flash done". Cutting
    // after the first space lets a test compare the order of events without fixing their timing.
    std::vector<std::string> events_without_frames() {
        std::vector<std::string> events;
        for (const std::string& event : journal().events)
            events.push_back(event.substr(event.find(' ') + 1));
        return events;
    }
    // The hook's points but the confirm test, which comes every frame.
    static std::vector<std::string> league_points() {
        std::vector<std::string> points = calls_starting("league");
        points.erase(std::remove(points.begin(), points.end(), "league 3"), points.end());
        return points;
    }
    // The process manager's lookup returns zero when no process has the id.
    bool exists(Scheduler& scheduler, uint32_t id) { return scheduler.call(func_80274DD4, {id, 0xFFFFFFFF}) != 0; }

    // Lists the host functions that console code may enter as processes; address_of is used on
    // both of them.
    MainConsole console{{menu_screen, entry_process}};
};

TEST_F(GameModeMenu, ItDrawsItsEntriesTitlePlayerLineAndWarningAndPreviewsTheSelectedMode) {
    // Mode 2 rather than 0 shows that the menu starts on the stored mode, and pause_enabled starts
    // at 1 so that the 0 read at the end must have been written during the run.
    ram().write_word(game_mode, 2);
    ram().write_word(pause_enabled, 1);
    console.run([&](Scheduler& scheduler) {
        start_menu(scheduler);
        menu_test::frames(scheduler, 2);
        EXPECT_EQ(ram().read_word(menu_player), player);
        EXPECT_EQ(ram().read_word(menu_fonts_registered), 1u);
        EXPECT_TRUE(exists(scheduler, idle_countdown_id));
        const auto drawn = texts();
        // One title, four entries, the player line and the warning, in that order; the indices
        // used below depend on it.
        ASSERT_EQ(drawn.size(), 7u);
        EXPECT_EQ(drawn[0].string, "GAME MODE");
        EXPECT_EQ(drawn[0].x, 256.0f);
        EXPECT_EQ(drawn[0].y, 297.0f);
        for (uint32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(drawn[1 + i].string, std::string("MODE") + static_cast<char>('A' + i));
            EXPECT_EQ(drawn[1 + i].x, entry_x(i));
            // Each text is set one unit below its record's y in value terms plus one, so entry 2
            // at y 140 has its text at 141, and its depth is two less than the record's.
            EXPECT_EQ(drawn[1 + i].y, entry_y(i) + 1.0f);
            EXPECT_EQ(drawn[1 + i].z, 18.0f);
        }
        // Index 3 is entry 2, because the title comes first.
        EXPECT_EQ(ram().read_word(drawn[3].sprite + sprite::colour), 0xFFFFFFFFu) << "the selected entry";
        EXPECT_EQ(drawn[5].string, "PLAYER 2");
        EXPECT_EQ(drawn[5].y, 270.0f);
        EXPECT_EQ(drawn[6].string, "NO PAK") << "no port reports a pak";
        EXPECT_EQ(drawn[6].y, 255.0f);
        EXPECT_EQ(menu_test::sprites_tagged(rdram(), 0x5F00).size(), 2u);
        const auto lit = highlight();
        EXPECT_EQ(lit.image, highlight_image + 2);
        EXPECT_EQ(lit.x, entry_x(2));
        EXPECT_EQ(lit.z, 19.0f);
        EXPECT_EQ(menu_test::texts_of(rdram(), legend_owner).at(0).string, "SELECT") << "legend 1";
        EXPECT_TRUE(exists(scheduler, entry_ids[2]));
    });
    EXPECT_EQ(events_without_frames(), (std::vector<std::string>{"entry 2"}));
    EXPECT_EQ(league_points(), (std::vector<std::string>{"league 0"}));
    EXPECT_EQ(calls_starting("league 3").size(), 2u) << "once a frame";
    EXPECT_EQ(ram().read_word(pause_enabled), 0u) << "the menu takes pausing away";
}

TEST_F(GameModeMenu, WithAPakInOnePortThereIsNoWarning) {
    // The third port is flagged here. One such port is enough to drop the warning, which leaves
    // six texts instead of seven.
    ram().write_byte(boot::port_flags + 2, 3);
    console.run([&](Scheduler& scheduler) {
        start_menu(scheduler);
        menu_test::frames(scheduler, 1);
    });
    EXPECT_EQ(texts().size(), 6u);
}

TEST_F(GameModeMenu, TheCursorMovesOncePerPressWrapsRoundAndEachEntryPreviewsItself) {
    console.run([&](Scheduler& scheduler) {
        start_menu(scheduler);
        menu_test::frames(scheduler, 1);
        // Direction 2 moves down and 1 moves up. Three frames with the direction held must give a
        // single step, from mode 0 to 1.
        input(scheduler, 2, 0, 3);
        EXPECT_EQ(ram().read_word(game_mode), 1u) << "held: one move";
        EXPECT_EQ(entry_colours(), (std::vector<uint32_t>{0xFF666666, 0xFFFFFFFF, 0xFF666666, 0xFF666666}));
        EXPECT_EQ(highlight().image, highlight_image + 1);
        // Releasing the direction between presses is what lets the next one register. The two
        // upward presses then go from 1 to 0 and from 0 round to 3.
        input(scheduler, 0);
        input(scheduler, 1);
        input(scheduler, 0);
        input(scheduler, 1);
        EXPECT_EQ(ram().read_word(game_mode), 3u) << "up from the first entry";
        EXPECT_EQ(highlight().x, entry_x(3));
        input(scheduler, 0);
        input(scheduler, 2);
        EXPECT_EQ(ram().read_word(game_mode), 0u) << "down from the last entry";
        // The switches go straight from 2 to 5 without a release, so this is a changed direction
        // that must still leave the cursor alone.
        input(scheduler, 5);
        EXPECT_EQ(ram().read_word(game_mode), 0u) << "a diagonal is no move";
        // The value 3 is confirm (1) and back (2) pressed at once; neither the flash nor the
        // return may follow.
        input(scheduler, 0, 3, 2);
        EXPECT_EQ(ram().read_word(submenu_open), 0u) << "confirm and back together do nothing";
        EXPECT_TRUE(exists(scheduler, 0x1234));
        menu_test::frames(scheduler, 2);
    });
    EXPECT_EQ(events_without_frames(),
              (std::vector<std::string>{"entry 0", "entry 1", "entry 0", "entry 3", "entry 0"}));
    // Each move: the move hook, then the recolouring hook; a change that is
    // not a move recolours all the same.
    EXPECT_EQ(league_points(), (std::vector<std::string>{"league 0", "league 1", "league 2", "league 2", "league 1",
                                                         "league 2", "league 2", "league 1", "league 2", "league 2",
                                                         "league 1", "league 2", "league 2", "league 2"}));
}

TEST_F(GameModeMenu, ConfirmFlashesOpensTheSubmenuHidesTheMenuAndShowsItAgainWhenItCloses) {
    // The flash's pictures in turn, each swapped in (its id kept as it is).
    std::vector<uint32_t> shown;
    console.run([&](Scheduler& scheduler) {
        start_menu(scheduler);
        menu_test::frames(scheduler, 1);
        input(scheduler, 0, 1);
        ASSERT_EQ(menu_test::sprites_tagged(rdram(), mode_flash_tag).size(), 1u);
        EXPECT_EQ(menu_test::sprites_tagged(rdram(), mode_flash_tag)[0].z, 20.0f - 1.1f);
        // Eight pictures of three ticks each fill 24 frames. The picture is sampled before each
        // frame is run and stored only when it differs from the last, so the list ends up with one
        // item per picture.
        for (uint32_t frame = 0; frame < 3 * 8; ++frame) {
            const auto flash = menu_test::sprites_tagged(rdram(), mode_flash_tag);
            // The sprite keeps the id it was created with while its picture changes, so the
            // picture on show is read from the record's source_id.
            const uint32_t image = flash.empty() ? 0 : ram().read_word(flash[0].record + sprite::source_id);
            if (!flash.empty() && (shown.empty() || shown.back() != image))
                shown.push_back(image);
            menu_test::frames(scheduler, 1);
        }
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), mode_flash_tag).empty());
        // The submenu opens a few frames after the flash sprite has gone, and the menu hides its
        // texts in the frame after that.
        menu_test::frames(scheduler, 3);
        EXPECT_EQ(ram().read_word(submenu_open), 1u);
        menu_test::frames(scheduler, 1);
        for (const auto& text : texts()) {
            // The player line and the warning are left out of the check for hidden texts.
            if (text.string != "PLAYER 2" && text.string != "NO PAK") {
                EXPECT_TRUE(text.hidden) << text.string;
            }
        }
        EXPECT_TRUE(highlight().hidden);
        // Four frames cover the three that entry_process sleeps before it closes the submenu, and
        // one more for the menu to notice.
        menu_test::frames(scheduler, 4);
        EXPECT_EQ(ram().read_word(submenu_open), 0u);
        for (const auto& text : texts())
            EXPECT_FALSE(text.hidden) << text.string;
        EXPECT_FALSE(highlight().hidden);
    });
    std::vector<uint32_t> flash;
    for (uint32_t i = 0; i < 8; ++i)
        flash.push_back(flash_image + i);
    EXPECT_EQ(shown, flash);
    EXPECT_EQ(events_without_frames(), (std::vector<std::string>{"entry 0", "submenu 0"}));
}

TEST_F(GameModeMenu, TheLeagueHookCanDropAConfirmAndBackingOutReturnsOnceTheWipeIsOpen) {
    // At point 3 the hook can change the menu's registers: clearing r16 there makes the menu go on
    // as if confirm had not been pressed.
    menu().league = [](uint8_t*, dideve_context* ctx, uint32_t kind) {
        if (kind == 3)
            ctx->r16 = 0;
    };
    // A nonzero wipe state holds the menu back after the back button, until the test clears it.
    ram().write_word(wipe_state_copy, 1);
    console.run([&](Scheduler& scheduler) {
        start_menu(scheduler);
        menu_test::frames(scheduler, 1);
        input(scheduler, 0, 1, 3);
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), mode_flash_tag).empty()) << "the confirm was dropped";
        EXPECT_EQ(ram().read_word(submenu_open), 0u);
        // The hook is taken out before the back button is tried, so the second half runs with the
        // menu's own handling.
        menu().league = nullptr;
        input(scheduler, 0, 2, 4);
        // The sole event so far is the preview's "entry 0"; a second one would mean the menu had
        // already returned.
        EXPECT_TRUE(journal().events.size() == 1) << "waiting for the wipe";
        ram().write_word(wipe_state_copy, 0);
        menu_test::frames(scheduler, 3);
        EXPECT_EQ(journal().events.size(), 2u);
        EXPECT_FALSE(exists(scheduler, idle_countdown_id));
    });
    EXPECT_EQ(events_without_frames(), (std::vector<std::string>{"entry 0", "menu returned"}));
    EXPECT_EQ(ram().read_word(menu_fonts_registered), 0u);
    EXPECT_FALSE(texts().empty()) << "the menu leaves its texts";
}

TEST_F(GameModeMenu, AStartWithASubmenuOpenDrawsHiddenAndReturnsIntoItWithoutFlash) {
    ram().write_word(game_mode, 3);
    // The preview finds the bit set on its first test, so it skips its loop, notes the submenu at
    // once and closes it after three frames.
    ram().write_word(submenu_open, 1);
    console.run([&](Scheduler& scheduler) {
        start_menu(scheduler);
        menu_test::frames(scheduler, 1);
        EXPECT_TRUE(texts().at(0).hidden);
        EXPECT_TRUE(highlight().hidden);
        EXPECT_EQ(ram().read_word(display_enabled), 0u);
        // Five frames outlast that sleep, so the loop watches for a flash both while the submenu
        // is open and after it closes.
        for (uint32_t frame = 0; frame < 5; ++frame) {
            EXPECT_TRUE(menu_test::sprites_tagged(rdram(), mode_flash_tag).empty()) << "no flash";
            menu_test::frames(scheduler, 1);
        }
        EXPECT_FALSE(texts().at(0).hidden);
    });
    EXPECT_EQ(events_without_frames(), (std::vector<std::string>{"entry 3", "submenu 3"}));
}

// Another screen brings the player back: the restart process loads the
// front end, passes on the instant-open request, stops the running idle
// countdown (the menu starts its own), runs the menu, and when the player
// backs out clears the front end's words and starts the front end.
TEST_F(GameModeMenu, TheRestartProcessRunsTheMenuAndThenStartsTheFrontEnd) {
    // A nonzero value is planted so that the zeros at the end prove the words were cleared.
    for (uint32_t address : front_end_words)
        ram().write_word(address, 7);
    // Counts processes instead of using exists(), because two countdowns running side by side
    // would satisfy a plain lookup.
    const auto idle_countdowns = [&] {
        const auto records = process_records(rdram());
        return std::count_if(records.begin(), records.end(), [&](uint32_t record) {
            return ram().read_word(record + process::id) == idle_countdown_id;
        });
    };
    console.run([&](Scheduler& scheduler) {
        // Starts an idle countdown before the restart process, so there is one to stop; a count of
        // 1 afterwards means it was replaced and not doubled.
        scheduler.call(func_8025A40C, {});
        // The player goes in as the process argument, and the 1 among the further arguments is the
        // instant-open request checked below.
        scheduler.call(func_802740D4, {process_name, 0xC00, 0x8025A0C8, player}, {1, 0, 0});
        menu_test::frames(scheduler, 2);
        EXPECT_EQ(ram().read_word(game_phase), 1u);
        EXPECT_EQ(ram().read_word(instant_open), 1u);
        EXPECT_EQ(ram().read_word(menu_player), player);
        EXPECT_EQ(idle_countdowns(), 1);
        EXPECT_EQ(ram().read_word(loaded_overlay), 1u) << "the front end is loaded before the menu runs";
        EXPECT_TRUE(engine_test::engine().flow_calls.empty()) << "the front end has not started";
        input(scheduler, 0, 2, 3);
        EXPECT_FALSE(exists(scheduler, 0xC00));
    });
    EXPECT_EQ(engine_test::engine().flow_calls, (std::vector<std::string>{"front-end entry routine 0"}));
    for (uint32_t address : front_end_words)
        EXPECT_EQ(ram().read_word(address), 0u) << std::hex << address;
    // No "menu returned" appears, since that note belongs to menu_screen and here the restart
    // process calls the menu itself.
    EXPECT_EQ(events_without_frames(), (std::vector<std::string>{"entry 0"}));
}

} // namespace
