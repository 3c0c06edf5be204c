// The Controller Pak choice screen headless on the process manager with
// scripted input: the title by mode and game type, the port cursor and the
// state lines of each port's pak, and the save-slot screen it opens over the
// in-memory pak file.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_fakes.hpp"
#include "menu_scene.hpp"
#include "pak_dialog_pages.hpp"
#include "save_file_pak.hpp"
#include "season_pak_fakes.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <main_segment/pak_screens.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using season_test::season;

constexpr uint32_t process_name = 0x806F0100;
constexpr uint32_t screen_arguments = 0x806F0300; // mode, opening port
constexpr uint32_t sprite_owner = 0x6000;
constexpr uint32_t fixed_owner = 0x7000;
constexpr uint32_t state_owner = 0x7001;
constexpr uint32_t icons = 0x0A000400;
constexpr uint32_t cursors = 0x0A000410;
constexpr uint32_t idle_timer = 0x8028BB60;

constexpr uint32_t bright = 0xFFFFFF00;
constexpr uint32_t dim = 0xFFA3A300;
constexpr uint32_t left = 4;
constexpr uint32_t right = 8;
constexpr uint32_t down = 2;
constexpr uint32_t confirm = 1;
constexpr uint32_t back = 2;

float column_x(uint32_t port) { return 100.0f + 100.0f * static_cast<float>(port); }

void choice_screen(uint8_t* rdram, dideve_context* ctx) {
    using dideve::memory::word;
    // Port 0 a Controller Pak, 1 a Rumble Pak, 2 a controller alone, 3
    // nothing, as if the controllers had just been looked at.
    for (auto [port, state] : {std::pair{0u, 3}, {1u, 5}, {2u, 1}, {3u, 0}})
        dideve::memory::byte(rdram, boot::port_flags + port) = static_cast<uint8_t>(state);
    ctx->r4 = word(rdram, screen_arguments);
    ctx->r5 = word(rdram, screen_arguments + 4);
    func_802673BC(rdram, ctx);
    note("left");
}

class PakChoiceScreen : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        engine_test::reset_engine();
        menu_test::reset_menu();
        season_test::reset_season();
        std::vector<menu_test::Picture> pictures{{0x0A000444, 16, 16}, {0x0A000445, 24, 16}, {0x0A00058F, 16, 16}};
        for (uint32_t i = 0; i < 4; ++i) {
            pictures.push_back({icons + i, 32, 32});
            pictures.push_back({cursors + i, 32, 32});
            dideve::memory::single(rdram(), 0x80294380 + 4 * i) = column_x(i);
            ram().write_word(0x80294390 + 4 * i, icons + i);
            ram().write_word(0x802943A0 + 4 * i, cursors + i);
        }
        menu_test::plant_menu_data(console, pictures);
        console.call(func_8025A19C);
        ram().write_string(process_name, "TEST");
        ram().write_word(boot::ticks_per_frame, 1);
        const std::pair<uint32_t, const char*> formats[] = {
            {0x802AC870, "SAVE SEASON"}, {0x802AC888, "SAVE CUP"}, {0x802AC89C, "LOAD SEASON"},
            {0x802AC8B4, "LOAD CUP"},    {0x802AC9EC, "STATE"},    {0x802ACA0C, "NOTHING"},
            {0x802ACA24, "PAK"},         {0x802ACA44, "NO PAK"},   {0x802AC920, "READING"},
            {0x802AC97C, "LOAD"},        {0x802AC99C, "SAVE"},     {0x802AC9BC, "EMPTY"}};
        for (const auto& [address, text] : formats)
            ram().write_string(address, std::string("\x1b%dc\x1b%dc") + text);
        ram().write_string(0x802AC8C8, "\x1b%dc\x1b%dcPLAYER %d");
        ram().write_string(0x802AC8E8, "\x1b%dc\x1b%dc%d");
        ram().write_string(0x802AC900, "\x1b%dc\x1b%dc%s");
        ram().write_string(0x802AC90C, "MOVE");
        ram().write_string(0x802AC918, "BACK");
        ram().write_string(0x802AC9D0, "\x1b%dc\x1b%dc%s %s %d");
        for (uint32_t port = 0; port < 4; ++port)
            ram().write_byte(boot::pak_usable + port, 1);
        pak_test::prepare(console);
    }
    void TearDown() override { pak_test::finish(); }

    velmor_test::ConsoleView& ram() { return console.ram(); }
    uint8_t* rdram() { return console.rdram(); }

    // Runs the screen with a script of inputs, each held one frame and
    // released one; `look` runs before the first input and after each.
    bool run_screen(uint32_t mode, uint32_t opener, std::vector<std::pair<uint32_t, uint32_t>> inputs,
                    std::function<void()> look = {}) {
        journal().events.clear();
        ram().write_word(screen_arguments, mode);
        ram().write_word(screen_arguments + 4, opener);
        console.run([&](Scheduler& scheduler) {
            scheduler.call(func_802740D4, {process_name, 0x4321, console.address_of(pak_test::controllers_process), 0},
                           {0, 0, 0});
            menu_test::frames(scheduler, 1);
            scheduler.call(func_802740D4, {process_name, 0x1234, console.address_of(choice_screen), 0}, {0, 0, 0});
            menu_test::frames(scheduler, 2);
            if (look)
                look();
            for (auto [held, pressed] : inputs) {
                menu_test::set_switches(rdram(), opener, held, pressed);
                menu_test::frames(scheduler, 1);
                menu_test::set_switches(rdram(), opener, 0, 0);
                menu_test::frames(scheduler, 1);
                if (look)
                    look();
            }
            menu_test::frames(scheduler, 3);
            pak_test::stop_controllers_process(rdram());
            menu_test::frames(scheduler, 2);
        });
        return !journal().events.empty();
    }

    std::vector<std::string> lines(uint32_t owner) {
        std::vector<std::string> found;
        for (const auto& text : menu_test::texts_of(rdram(), owner))
            found.push_back(text.string);
        return found;
    }

    int32_t cursor_port() {
        for (const auto& sprite : menu_test::sprites_tagged(rdram(), sprite_owner))
            if (sprite.image >= cursors && sprite.image < cursors + 4)
                return static_cast<int32_t>(sprite.image - cursors);
        return -1;
    }

    std::vector<uint32_t> number_colours() {
        std::vector<uint32_t> colours;
        for (const auto& text : menu_test::texts_of(rdram(), fixed_owner))
            if (text.string.size() == 1)
                colours.push_back(ram().read_word(text.sprite + main_segment::sprite::colour));
        return colours;
    }

    MainConsole console{{choice_screen, pak_test::controllers_process}};
};

// The title names the mode for the season and the tournament and is left
// out for every other game type; the opening player's number stands below
// it; back leaves and takes everything the screen showed away.
TEST_F(PakChoiceScreen, TheTitleFollowsTheModeAndTheGameType) {
    struct Case {
        uint32_t game_type_word;
        uint32_t mode;
        std::vector<std::string> fixed;
    };
    const std::vector<std::string> numbers{"1", "2", "3", "4"};
    for (const Case& test : {Case{1, 0, {"SAVE SEASON", "PLAYER 3"}}, Case{2, 0, {"SAVE CUP", "PLAYER 3"}},
                             Case{1, 1, {"LOAD SEASON", "PLAYER 3"}}, Case{2, 1, {"LOAD CUP", "PLAYER 3"}},
                             Case{0, 0, {"PLAYER 3"}}, Case{3, 1, {"PLAYER 3"}}}) {
        SCOPED_TRACE(std::to_string(test.game_type_word) + " " + std::to_string(test.mode));
        ram().write_word(main_segment::game_mode, test.game_type_word);
        std::vector<std::string> shown;
        EXPECT_TRUE(run_screen(test.mode, 2, {{0, back}}, [&] {
            if (shown.empty())
                shown = lines(fixed_owner);
        }));
        std::vector<std::string> expected = test.fixed;
        expected.insert(expected.end(), numbers.begin(), numbers.end());
        expected.insert(expected.end(), {"MOVE", "BACK"});
        EXPECT_EQ(shown, expected);
        EXPECT_TRUE(lines(fixed_owner).empty());
        EXPECT_TRUE(lines(state_owner).empty());
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), sprite_owner).empty());
        EXPECT_TRUE(season().calls.empty()) << "no pak is touched";
    }
}

// The two hints along the bottom carry their button pictures outside them:
// after the left text and before the right one, 5 points away.
TEST_F(PakChoiceScreen, TheHintPicturesStandBesideTheirTexts) {
    float move_end = 0;
    float back_start = 0;
    std::vector<float> pictures;
    EXPECT_TRUE(run_screen(0, 0, {{0, back}}, [&] {
        if (!pictures.empty())
            return;
        for (const auto& text : menu_test::texts_of(rdram(), fixed_owner)) {
            // The width of the image the text is drawn into.
            if (text.string == "MOVE")
                move_end =
                    text.x + static_cast<int16_t>(ram().read_half(text.sprite + main_segment::sprite::image_width));
            if (text.string == "BACK")
                back_start = text.x;
        }
        for (const auto& sprite : menu_test::sprites_tagged(rdram(), sprite_owner))
            if (sprite.image == 0x0A000444 || sprite.image == 0x0A000445)
                pictures.push_back(sprite.x);
    }));
    EXPECT_EQ(pictures, (std::vector<float>{move_end + 5.0f, back_start - 24.0f - 5.0f}));
}

// The cursor starts under the opening port and stays within the four
// ports; every change of the direction starts the idle timer over, also
// left on port 0. The state line names what the cursor's port holds: a
// Rumble Pak and a bare controller are no Controller Pak.
TEST_F(PakChoiceScreen, TheCursorMovesAcrossThePortsAndShowsTheStateOfEach) {
    std::vector<int32_t> ports;
    std::vector<std::string> states;
    std::vector<uint32_t> idle;
    std::vector<std::vector<uint32_t>> colours;
    EXPECT_TRUE(
        run_screen(1, 1, {{left, 0}, {left, 0}, {right, 0}, {right, 0}, {right, 0}, {right, 0}, {0, back}}, [&] {
            ports.push_back(cursor_port());
            const auto state = lines(state_owner);
            states.push_back(state.size() == 2 && state[0] == "STATE" ? state[1] : "");
            idle.push_back(ram().read_word(idle_timer));
            ram().write_word(idle_timer, 0);
            colours.push_back(number_colours());
        }));
    EXPECT_EQ(ports, (std::vector<int32_t>{1, 0, 0, 1, 2, 3, 3, -1}));
    EXPECT_EQ(states, (std::vector<std::string>{"NO PAK", "PAK", "PAK", "NO PAK", "NO PAK", "NOTHING", "NOTHING", ""}));
    EXPECT_EQ(std::vector<uint32_t>(idle.begin() + 1, idle.end() - 1), std::vector<uint32_t>(6, 60));
    EXPECT_EQ(colours[0], (std::vector<uint32_t>{dim, bright, dim, dim}));
    EXPECT_EQ(colours[5], (std::vector<uint32_t>{dim, dim, dim, bright}));
}

// Confirming opens the save-slot screen for the cursor's port whatever it
// holds: port 3 holds nothing, so its read finds no file system there and
// waits in the pak status dialog (port 0's pak has the game's file, so the
// dialog is port 3's); going on without the pak ends the
// slot screen and comes back to the choice, which then leaves on back.
TEST_F(PakChoiceScreen, ConfirmingOpensTheSaveSlotsOfTheCursorsPort) {
    ram().write_word(main_segment::game_mode, 1); // the tournament's slots
    pak_test::insert_pak(console, std::vector<uint8_t>(pak_test::file_size, 0));
    pak_dialog_test::plant(ram(), 0);
    pak_dialog_test::Pages dialog{0};
    std::vector<std::string> states;
    EXPECT_TRUE(run_screen(0, 0,
                           {{right, 0},
                            {right, 0},
                            {right, 0},
                            {0, confirm},
                            {0, 0},
                            {0, 0},
                            {down, 0},
                            {0, confirm},
                            {0, 0},
                            {0, 0},
                            {0, back}},
                           [&] {
                               dialog.look(rdram(), 0);
                               const auto state = lines(state_owner);
                               states.push_back(state.empty() ? "" : state.back());
                           }));
    EXPECT_EQ(dialog.seen, (std::vector<std::string>{"NOFIL"})) << "port 3 holds nothing";
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[states.size() - 2], "NOTHING") << "the state lines are drawn again after the slot screen";
}

} // namespace
