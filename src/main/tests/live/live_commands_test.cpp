// Each live command's effect: on the development input, on console RAM, on
// the graphics configuration, on SDL's event queue, and on the rest of the
// program through the neighbour table.
#include "../dev_tools.hpp"

#include <quarn/live_commands.hpp>

#include <divederirid/renderer.hpp>
#include <boot/names.hpp>
#include <velmor_test/console_ram.hpp>

#include <SDL.h>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using quarn_test::neighbourhood;

namespace {

// Wires one LiveCommands object to recorders, so that a test sends text through run() and compares
// what comes out. Members are built in the order they are declared and later ones are handed
// earlier ones: clock to threads, input and monitor, then input and monitor to commands.
class LiveCommandsTest : public testing::Test {
protected:
    // The recorder outlives a single test, so calls or port states left by one would show up in
    // the next. HoldRefreshLetsTheFramesRunAgain, for one, leaves port 0 connected.
    void SetUp() override { neighbourhood().reset(); }

    // The calls and the log of one line.
    std::pair<std::vector<std::string>, std::string> run(const std::string& line, quarn::LiveCommands& on) {
        testing::internal::CaptureStderr();
        on.live_command(line, ++lines);
        const std::string log = testing::internal::GetCapturedStderr();
        // take() also empties the recorder: in HoldOnRefreshOff the second run returns its own
        // call and none of the first run's.
        return {neighbourhood().take(), log};
    }
    std::pair<std::vector<std::string>, std::string> run(const std::string& line) { return run(line, commands); }

    quarn_test::ManualClock clock;
    quarn_test::ToolThreads threads{clock};
    quarn::DevInput input{
        {std::nullopt, "live.txt"}, quarn_test::recording_neighbours(), clock, [](const std::string&) {}};
    quarn::Monitor monitor{{}, clock, threads.starter(), stderr};
    quarn::LiveCommands commands{input, monitor, quarn_test::recording_neighbours()};
    velmor_test::ConsoleRam ram;
    size_t lines = 0;
};

// Sends the rows through one LiveCommands object and compares the full list of calls and the exact
// log. No calls and an empty log mean the line was dropped silently, as "RESIZE 0 720" is.
TEST_F(LiveCommandsTest, CommandsReachTheirNeighbours) {
    struct Case {
        const char* line;
        std::vector<std::string> calls;
        const char* log;
    };
    // Many rows pin what a missing or odd argument does. MARK alone saves (1) under an empty name,
    // while load gives 2. PADLAYOUT counts ports from 1 in the line and the log but from 0 in the
    // call, so 2 becomes 1, and a missing port is taken as 1. PAD needs both a sign and digits.
    // REPLAY with an unknown word opens. PROMPT loses one space after the command word, so a
    // second one stays in the title. Lantern logs a word it doesn't know but calls nothing.
    const Case cases[] = {
        {"ROSTERROOM", {"roster_room_open"}, ""},
        {"CONFIG general fps_counter true", {"dev_set_option [general] [fps_counter] [true]"}, ""},
        {"CONFIG fullscreen", {"dev_set_option [fullscreen] [] []"}, ""},
        {"PROMPT Quit?|Leave the game now|Yes|No", {"open_choice_prompt [Quit?] [Leave the game now] [Yes] [No]"}, ""},
        {"PROMPT  Spaced title|text", {"open_choice_prompt [ Spaced title] [text] [] []"}, ""},
        {"PROMPT", {"open_choice_prompt [] [] [] []"}, ""},
        {"QUIT", {"quit"}, ""},
        {"QUITPROMPT", {"open_quit_game_prompt"}, ""},
        {"PARTY", {"request_quarn_party"}, ""},
        {"MARK load before-kick", {"savestate_mark 2 before-kick"}, ""},
        {"MARK save drive", {"savestate_mark 1 drive"}, ""},
        {"MARK", {"savestate_mark 1 "}, ""},
        {"SAVESTATE", {"savestate_request 1"}, ""},
        {"LOADSTATE", {"savestate_request 2"}, ""},
        {"RESTART", {"request_restart"}, ""},
        {"RESIZE 1280 720 center", {"request_window_size 1280 720 centre"}, ""},
        {"RESIZE 1280 720", {"request_window_size 1280 720"}, ""},
        {"RESIZE 0 720", {}, ""},
        {"RESIZE wide 720", {}, ""},
        {"REPLAY", {"replay_open"}, ""},
        {"REPLAY save", {"replay_save"}, ""},
        {"REPLAY close", {"replay_close"}, ""},
        {"REPLAY rewind", {"replay_open"}, ""},
        {"DSTAP 1 0.25 0.5", {"ds_tap 1 0.25 0.5"}, ""},
        {"DSTAP", {"ds_tap 0 0 0"}, ""},
        {"EXPORTROM", {"export_rom_now"}, ""},
        {"EXPORTSCREEN", {"export_screen"}, ""},
        {"HINT passing", {"hints_preview [passing]"}, ""},
        {"SEND ps5 192.168.1.5", {"send_to_ps5 [192.168.1.5]"}, ""},
        {"SEND ps5-beta 10.0.0.2", {"send_to_ps5 [10.0.0.2] beta"}, ""},
        {"SEND iphone", {"send_to_iphone"}, ""},
        {"SEND android", {"send_to_android"}, ""},
        {"SEND ipa", {"save_iphone_ipa"}, ""},
        {"SEND toaster", {}, ""},
        {"MENU controls", {"dev_open_menu [controls]"}, ""},
        {"MENU", {"dev_open_menu []"}, ""},
        {"PAD +2", {"dev_virtual_pad +2"}, ""},
        {"PAD -1", {"dev_virtual_pad -1"}, ""},
        {"PAD +", {}, ""},
        {"PAD 2", {}, ""},
        {"PAD +two", {}, ""},
        {"TALL eye 1.5", {"tall_set eye 1.5"}, ""},
        {"TALL zoom", {"tall_set zoom 0"}, ""},
        {"PADLAYOUT 2 3", {"port_layout_set 1 3"}, "[input] PADLAYOUT 2 3\n"},
        {"PADLAYOUT", {"port_layout_set 0 0"}, "[input] PADLAYOUT 1 0\n"},
        {"DSSTACK 2", {"ds_stack_request 2"}, ""},
        {"DSSTACK", {"ds_stack_request 0"}, ""},
        {"BOARD", {"board_flip 1"}, "[input] BOARD 1\n"},
        {"BOARD 0", {"board_flip 0"}, "[input] BOARD 0\n"},
        {"PLAYART slant 3 12", {"play_art_live [ slant 3 12]"}, ""},
        {"Lantern ram 2", {"lantern_render_to_ram 2"}, "[input] Lantern ram 2\n"},
        {"Lantern filter", {"lantern_fast_filter 1"}, "[input] Lantern filter 1\n"},
        {"Lantern skip 0", {"lantern_present_skip 0"}, "[input] Lantern skip 0\n"},
        {"Lantern pfirst 1", {"lantern_picture_first 1"}, "[input] Lantern pfirst 1\n"},
        {"Lantern uievery 4", {"lantern_ui_every 4"}, "[input] Lantern uievery 4\n"},
        {"Lantern nonsense 3", {}, "[input] Lantern nonsense 3\n"},
        {"GFX dsmax=3", {"ds_res_max 3"}, "[dev] gfx dsmax=3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto [calls, log] = run(c.line);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(log, c.log);
    }
    // Lines that are no command are tried as input events, so a row that slipped past its command
    // could have left an event here.
    EXPECT_TRUE(input.events().empty()) << "no command became an event";
}

TEST_F(LiveCommandsTest, OtherLinesAreEventsStartingNow) {
    clock.advance(1500ms);
    // Port 2, A and B together, for 2 seconds: with the clock at 1.5 s this becomes port index 1,
    // from 1.5 to 3.5.
    EXPECT_EQ(run("P2:A+B 2").first, std::vector<std::string>{});
    // Command words are exact: this one is an unknown button.
    const auto [calls, log] = run("quit");
    EXPECT_EQ(calls, std::vector<std::string>{});
    EXPECT_EQ(log, "[input] unknown button 'quit'\n");
    const std::vector<quarn::InputEvent> events = input.events();
    // The line with the unknown button is reported but still leaves an event, hence two.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].port, 1);
    EXPECT_EQ(events[0].buttons, 0xC000);
    EXPECT_DOUBLE_EQ(events[0].start, 1.5);
    EXPECT_DOUBLE_EQ(events[0].end, 3.5);
    // No length was given, so the event lasts the default 0.15 s.
    EXPECT_DOUBLE_EQ(events[1].end, 1.65);

    EXPECT_EQ(run("").second, "");
    EXPECT_EQ(run("STICK").second, "[input] live line 4 skipped: 'STICK' is no command and no event\n");
    EXPECT_EQ(input.events().size(), 2u);
}

// Turning the hold on saves a mark named hold (1) and a refresh loads that same mark (2), so each
// refresh returns to the state saved at the start. The calls are compared in order:
// savestate_quiet comes before the save.
TEST_F(LiveCommandsTest, HoldOnRefreshOff) {
    const auto [on_calls, on_log] = run("HOLD on 30");
    EXPECT_EQ(on_calls, (std::vector<std::string>{"release_status", "savestate_quiet true", "savestate_mark 1 hold"}));
    EXPECT_EQ(on_log, "[dev] HOLD on (30 frames)\n");
    EXPECT_TRUE(input.holding());
    EXPECT_EQ(input.hold_frames(), 30);

    const auto [refresh_calls, refresh_log] = run("HOLD refresh");
    EXPECT_EQ(refresh_calls, std::vector<std::string>{"savestate_mark 2 hold"});
    EXPECT_EQ(refresh_log, "[dev] HOLD refresh (30 frames)\n");

    const auto [off_calls, off_log] = run("HOLD off");
    EXPECT_EQ(off_calls, std::vector<std::string>{"savestate_quiet false"});
    EXPECT_EQ(off_log, "[dev] HOLD off (30 frames)\n");
    EXPECT_FALSE(input.holding());

    // The hold is off by now, so a refresh must not load the mark left from before.
    EXPECT_EQ(run("HOLD refresh").first, std::vector<std::string>{}) << "nothing to refresh";
    EXPECT_EQ(run("HOLD on 0").second, "[dev] HOLD on (30 frames)\n") << "the last count stays";
    EXPECT_EQ(run("HOLD").second, "[dev] HOLD  (30 frames)\n");
}

// A refreshed hold runs the same frames again: the reads it lets through
// start over.
TEST_F(LiveCommandsTest, HoldRefreshLetsTheFramesRunAgain) {
    neighbourhood().ports[0].connected = true;
    run("HOLD on 2");
    uint16_t buttons = 0;
    float x = 0;
    float y = 0;
    EXPECT_TRUE(input.get_input(0, &buttons, &x, &y));
    EXPECT_TRUE(input.get_input(0, &buttons, &x, &y));
    // The two reads above used up the count of 2; the next two get through because the refresh
    // starts it over.
    run("HOLD refresh");
    EXPECT_TRUE(input.get_input(0, &buttons, &x, &y));
    EXPECT_TRUE(input.get_input(0, &buttons, &x, &y));
    // The count is used up again here, so the last read gets through only because the hold has
    // ended.
    run("HOLD off");
    EXPECT_TRUE(input.get_input(0, &buttons, &x, &y));
}

// hang_until_ms() tells three states apart by value: 0 for no hang, -1 for one without end,
// otherwise the clock time at which it ends. A negative length counts as no length.
TEST_F(LiveCommandsTest, HangForSecondsOrForGoodUntilTurnedOff) {
    run("HANG");
    EXPECT_EQ(input.hang_until_ms(), -1);
    run("HANG -2");
    EXPECT_EQ(input.hang_until_ms(), -1);
    run("HANG 2.5");
    // The manual clock stands still between the command and this check, so the sum is exact.
    EXPECT_EQ(input.hang_until_ms(), clock.now_ms() + 2500);
    run("HANG off");
    EXPECT_EQ(input.hang_until_ms(), 0);
}

TEST_F(LiveCommandsTest, PeekPrintsRowsOfEightWords) {
    run("PEEK 0x80000400 9");
    EXPECT_EQ(run("PEEK 0x80000400 9").second, "") << "console RAM is not known yet";
    monitor.set_rdram(ram.rdram());
    for (uint32_t i = 0; i < 9; i++) {
        // Word i repeats the digit i + 1, so a misplaced word shows. The ninth, 99999999, starts
        // the second row, 8 x 4 = 0x20 bytes after the first.
        ram.write_word(boot::section_ram + 4 * i, 0x11111111u * (i + 1));
    }
    EXPECT_EQ(run("PEEK 0x80000400 9").second,
              "[peek] 80000400: 11111111 22222222 33333333 44444444 55555555 66666666 77777777 88888888\n"
              "[peek] 80000420: 99999999\n");
    ram.write_word(0x807FFFFC, 0xCAFEF00D);
    struct Case {
        const char* line;
        const char* log;
    };
    // The first two addresses are 0x80000400 in decimal and, because of the leading 0, in octal. A
    // count that is no number becomes 1. 0x807FFFFC is the last word of RAM: one word fits, two
    // don't. The count 2^64 - 1 wraps even in 64 bits: times 4 it is 2^64 - 4, an end 4 bytes
    // below the start. 0x80000402 lies in RAM but is no multiple of 4. The line numbers include
    // the runs above, so adding one shifts them.
    const Case cases[] = {
        {"PEEK 2147484672", "[peek] 80000400: 11111111\n"},
        {"PEEK 020000002000 2", "[peek] 80000400: 11111111 22222222\n"},
        {"PEEK 0x80000404 lots", "[peek] 80000404: 22222222\n"},
        {"PEEK 0x80000400 0", ""},
        {"PEEK 0x807FFFFC", "[peek] 807FFFFC: CAFEF00D\n"},
        {"PEEK 0x807FFFFC 2", "[dev] PEEK on line 9 refused: 2 word(s) from 807FFFFC are not all in console RAM\n"},
        {"PEEK 0x7FFFFFFC", "[dev] PEEK on line 10 refused: 1 word(s) from 7FFFFFFC are not all in console RAM\n"},
        // 4 x 0x3FFFFF00 wraps to 0xFFFFFC00 in 32 bits: the end would look
        // like 0x80000000.
        {"PEEK 0x80000400 0x3FFFFF00",
         "[dev] PEEK on line 11 refused: 1073741568 word(s) from 80000400 are not all in console RAM\n"},
        {"PEEK 0x80000400 0xFFFFFFFFFFFFFFFF",
         "[dev] PEEK on line 12 refused: 18446744073709551615 word(s) from 80000400 are not all in console RAM\n"},
        {"PEEK 0x80000402", "[dev] PEEK on line 13 refused: 1 word(s) from 80000402 are not all in console RAM\n"},
        {"PEEK", "[dev] PEEK on line 14 needs an address\n"},
        {"PEEK -0x80000400", "[dev] PEEK on line 15 needs an address\n"},
        {"PEEK 0x80000400x", "[dev] PEEK on line 16 needs an address\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(run(c.line).second, c.log);
    }
}

TEST_F(LiveCommandsTest, PokeWritesWhatTheGameReads) {
    EXPECT_EQ(run("POKE16 0x80000002 0xBEEF").second, "") << "console RAM is not known yet";
    monitor.set_rdram(ram.rdram());
    ram.write_word(0x80000000, 0x01020304);
    EXPECT_EQ(run("POKE16 0x80000002 0xBEEF").second, "[dev] POKE16 80000002 = BEEF\n");
    EXPECT_EQ(ram.read_half(0x80000002), 0xBEEF);
    // Offset 2 is the low half of the big-endian word, so 0x01020304 becomes 0x0102BEEF and the
    // upper half stays.
    EXPECT_EQ(ram.read_word(0x80000000), 0x0102BEEFu);
    // The log shows the value as given, 1AB, while the byte takes its low 8 bits, AB.
    EXPECT_EQ(run("POKE8 0x80000001 0x1AB").second, "[dev] POKE8 80000001 = 1AB\n");
    EXPECT_EQ(ram.read_byte(0x80000001), 0xAB);
    EXPECT_EQ(ram.read_word(0x80000000), 0x01ABBEEFu);
    EXPECT_EQ(run("POKE32 0x807FFFFC 305419896").second, "[dev] POKE32 807FFFFC = 12345678\n");
    EXPECT_EQ(ram.read_word(0x807FFFFC), 0x12345678u);

    struct Case {
        const char* line;
        const char* log;
    };
    // An address is refused when it isn't aligned to the size of the write or lies outside RAM;
    // 0x80800000 is the first byte past the end. A value of 0x100000000 needs 33 bits, so the line
    // is turned down instead of the value being cut to 0.
    const Case cases[] = {
        {"POKE32 0x807FFFFE 1", "[dev] POKE32 on line 5 refused: 807FFFFE is not a 4-byte place in console RAM\n"},
        {"POKE16 0x80000001 1", "[dev] POKE16 on line 6 refused: 80000001 is not a 2-byte place in console RAM\n"},
        {"POKE8 0x80800000 1", "[dev] POKE8 on line 7 refused: 80800000 is not a 1-byte place in console RAM\n"},
        {"POKE8 0x1000000000000000 1",
         "[dev] POKE8 on line 8 refused: 1000000000000000 is not a 1-byte place in console RAM\n"},
        {"POKE32 0x80000000 0x100000000", "[dev] POKE32 on line 9 needs an address and a 32-bit value\n"},
        {"POKE8 0x80000000", "[dev] POKE8 on line 10 needs an address and a 32-bit value\n"},
        {"POKE8 here 1", "[dev] POKE8 on line 11 needs an address and a 32-bit value\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(run(c.line).second, c.log);
    }
    // Refused lines must not have written. The 33-bit value was aimed at this word, and cut to 32
    // bits it would have left 0.
    EXPECT_EQ(ram.read_word(0x80000000), 0x01ABBEEFu);
    EXPECT_EQ(ram.read_word(0x807FFFFC), 0x12345678u);
}

TEST_F(LiveCommandsTest, GraphicsOptionsChangeOneFieldEach) {
    using namespace divederirid::renderer;
    // The configuration is shared by the whole process, so it is put back at the end. The checks
    // in between are EXPECT, which carry on after a failure; a failing ASSERT would return before
    // the restore.
    const GraphicsConfig saved = get_graphics_config();
    set_graphics_config(GraphicsConfig{});

    // Pairs are handled from left to right with a log line each; foo has no "=" and is dropped
    // silently.
    const auto [calls, log] = run("GFX res=2x msaa=4 foo");
    EXPECT_EQ(log, "[dev] gfx res=2x\n[dev] gfx msaa=4\n");
    EXPECT_EQ(get_graphics_config().res_option, Resolution::Original2x);
    EXPECT_EQ(get_graphics_config().msaa_option, Antialiasing::MSAA4X);

    struct Case {
        const char* line;
        int (*field)(const GraphicsConfig& config);
        int value;
    };
    const auto ar = [](const GraphicsConfig& config) { return static_cast<int>(config.ar_option); };
    const auto hr = [](const GraphicsConfig& config) { return static_cast<int>(config.hr_option); };
    const auto rr = [](const GraphicsConfig& config) { return static_cast<int>(config.rr_option); };
    const auto rr_manual = [](const GraphicsConfig& config) { return static_cast<int>(config.rr_manual_value); };
    const auto res = [](const GraphicsConfig& config) { return static_cast<int>(config.res_option); };
    const auto msaa = [](const GraphicsConfig& config) { return static_cast<int>(config.msaa_option); };
    // The configuration isn't reset between rows, so their order matters. hr=Original follows
    // hr=Full, so its 0 shows a real change from 2. msaa=8 follows msaa=2, so its 0 shows that
    // this value doesn't simply keep the earlier 1.
    const Case cases[] = {
        {"GFX ar=Original", ar, 0},   {"GFX ar=Expand", ar, 1},  {"GFX hr=Full", hr, 2},
        {"GFX hr=Original", hr, 0},   {"GFX hr=Clamp", hr, 1},   {"GFX rr=Manual", rr, 2},
        {"GFX rr=Original", rr, 0},   {"GFX rr=Display", rr, 1}, {"GFX rr_manual=75", rr_manual, 75},
        {"GFX res=Original", res, 0}, {"GFX res=Auto", res, 2},  {"GFX msaa=2", msaa, 1},
        {"GFX msaa=8", msaa, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        run(c.line);
        EXPECT_EQ(c.field(get_graphics_config()), c.value);
    }
    EXPECT_EQ(run("GFX wm=1").second, "[dev] unknown gfx key 'wm'\n");
    EXPECT_EQ(get_graphics_config().wm_option, WindowMode::Windowed);
    set_graphics_config(saved);
}

// Key codes come from the keyboard's layout, which SDL's video part keeps.
TEST_F(LiveCommandsTest, KeyPushesAPressAndARelease) {
    // SDL picks its video driver during initialisation, so the hint has to come first. The dummy
    // driver needs no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Starting the video part may queue events of its own, which would mix with the command's.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    run("KEY Return");
    SDL_Event events[4];
    // SDL_GETEVENT takes the events out of the queue, which is why the same call can expect 0
    // after the unknown key. Room for four lets a surplus event show in the count.
    ASSERT_EQ(SDL_PeepEvents(events, 4, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYUP), 2);
    for (int i = 0; i < 2; i++) {
        const SDL_KeyboardEvent& key = events[i].key;
        EXPECT_EQ(key.type, i == 0 ? SDL_KEYDOWN : SDL_KEYUP);
        EXPECT_EQ(key.state, i == 0 ? SDL_PRESSED : SDL_RELEASED);
        EXPECT_EQ(key.repeat, 0);
        EXPECT_EQ(key.windowID, 0u);
        EXPECT_EQ(key.keysym.scancode, SDL_SCANCODE_RETURN);
        EXPECT_EQ(key.keysym.sym, SDLK_RETURN);
        EXPECT_EQ(key.keysym.mod, KMOD_NONE);
    }
    EXPECT_EQ(run("KEY Jump").second, "[input] unknown key 'Jump'\n");
    EXPECT_EQ(SDL_PeepEvents(events, 4, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYUP), 0);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
}

} // namespace
