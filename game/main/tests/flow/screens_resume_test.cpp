// Save states taken while the flow's screens wait: the countdown, the flash
// spawner and its flashes, the code entry with its sparkles and the
// computer's copy, a question box, the pause menu asking its quit question,
// and a player joining a match through the side selection. The processes
// are put back passes later and resume through their recorded sites; from
// there on every pass sees the console RAM of a run that was never
// interrupted.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_scene.hpp"
#include "process_snapshot.hpp"
#include "resumed_runs.hpp"
#include "quiz_data.hpp"
#include "resume_game/resume_processes.hpp"
#include "screen_data.hpp"
#include "screen_fixture.hpp"
#include "screen_hooks.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using dideve::memory::byte;
using dideve::memory::single;
using dideve::memory::word;
using screen_test::picture;

constexpr uint32_t blocks = 0x806EB000;

uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }

// Port 0 enters icons (1, 2, 3) and up from pass 10; port 1 answers yes at
// pass 40.
std::pair<uint32_t, uint32_t> code_and_answer(uint32_t pass) {
    const uint8_t port_0[] = {0x70, 0, 0x60, 0, 0x40, 0, 0x01, 0};
    uint32_t held = pass >= 10 && pass < 18 ? port_0[pass - 10] : 0;
    if (pass >= 30)
        held |= 1u << 8; // up
    const uint32_t pressed = pass == 40 ? 0x10u << 8 : 0;
    return {held, pressed};
}

const Scenario animations_codes_and_question{
    [](MainConsole& console) {
        velmor_test::ConsoleView& ram = console.ram();
        uint8_t* rdram = console.rdram();
        ram.write_string(0x802AB564, "\x1b%dc\x1b%dc%d");
        for (uint32_t k = 0; k < 10; ++k)
            word(rdram, 0x80283EF4 + 4 * k) = picture(10 + k);
        for (uint32_t r = 0; r < 21; ++r)
            single(rdram, 0x802AB194 + 8 * r) = static_cast<float>(r);
        ram.write_words(blocks, std::vector<uint32_t>{1, 3, 256, 54});
        ram.write_words(blocks + 0x20, std::vector<uint32_t>{300, 200});
        ram.write_words(blocks + 0x40, std::vector<uint32_t>{0x80264A20, 1, 1, bits(200.0f), bits(100.5f), bits(3.0f)});
        ram.write_string(0x802AC558, "\x1b%dc\x1b%dcSURE?");
        word(rdram, 0x80294260) = picture(5);
        word(rdram, 0x80294264) = picture(6);
        for (uint32_t k = 0; k < 11; ++k)
            word(rdram, 0x802841B8 + 4 * k) = picture(20 + k);
        // One code, always copied by the computer of the other team.
        ram.write_string(blocks + 0x80, "BIG HEADS");
        ram.write_words(0x80282F70 + 28 * 5, std::vector<uint32_t>{0x312, 1, 0, 0x80282F00, 6, blocks + 0x80, 0});
        ram.write_string(0x802AAF68, "\x1b%dc\x1b%dc%s");
        for (uint32_t player = 0; player < 4; ++player) {
            for (uint32_t slot = 0; slot < 3; ++slot)
                single(rdram, 0x80283634 + 12 * player + 4 * slot) = 50.0f + 120.0f * player + 20.0f * slot;
            word(rdram, main_segment::slot_status + 4 * player) = blocks + 0x100 + 60 * player;
        }
        for (uint32_t value = 0; value < 6; ++value)
            word(rdram, 0x8028361C + 4 * value) = picture(value);
        word(rdram, main_segment::human_slots) = 0b0011;
    },
    {{0x8024F21C, blocks}, {0x8024F7D4, blocks + 0x20}, {0x8024B784, blocks + 0x60}, {0, blocks + 0x40}},
    code_and_answer,
    nullptr,
    {0x80282F00, 0b0101}, // the code, entered by player 0 and copied for player 2
};

TEST(ScreensResume, AnimationsCodesAndAQuestionResumeWhileWaiting) {
    expect_resumed_run(animations_codes_and_question, 12, 16, 90);
}

TEST(ScreensResume, SparklesTheComputersCopyAndTheAnswerAnimationResume) {
    expect_resumed_run(animations_codes_and_question, 44, 47, 100);
}

// Port 1 selects "quit" and confirms at pass 22, then answers yes: up at
// pass 60 and confirm at pass 64.
std::pair<uint32_t, uint32_t> quit_after_question(uint32_t pass) {
    uint32_t held = pass == 20 || pass >= 60 ? 1u << 8 : 0;
    const uint32_t pressed = pass == 22 || pass == 64 ? 0x10u << 8 : 0;
    return {held, pressed};
}

const Scenario pause_menu_quit{
    [](MainConsole& console) {
        velmor_test::ConsoleView& ram = console.ram();
        uint8_t* rdram = console.rdram();
        word(rdram, main_segment::pause_enabled) = 1;
        word(rdram, main_segment::game_phase) = 2;
        word(rdram, main_segment::game_mode) = 2;
        for (uint32_t item = 0; item < 3; ++item) {
            single(rdram, 0x8028BF90 + 12 * item) = 100.0f;
            single(rdram, 0x8028BF90 + 12 * item + 4) = 200.0f - 30.0f * item;
            single(rdram, 0x8028BF90 + 12 * item + 8) = 80.0f;
        }
        ram.write_string(0x802AC4E0, "RESUME");
        ram.write_string(0x802AC4D8, "OPTS");
        ram.write_string(0x802AC4CC, "QUIT");
        ram.write_string(0x802AC4EC, "\x1b%dc\x1b%dc%s");
        ram.write_string(0x802AC558, "\x1b%dc\x1b%dcSURE?");
        word(rdram, 0x80294260) = picture(5);
        word(rdram, 0x80294264) = picture(6);
        for (uint32_t k = 0; k < 11; ++k)
            word(rdram, 0x802841B8 + 4 * k) = picture(20 + k);
        word(rdram, blocks) = 1;
    },
    {{0x80262D90, blocks}},
    quit_after_question,
    nullptr,
    {0x8028BFC4, 1}, // the quit word
};

TEST(ScreensResume, ThePauseMenusQuestionResumes) { expect_resumed_run(pause_menu_quit, 50, 54, 140); }

TEST(ScreensResume, ThePauseMenusAnswerAnimationAndFadeResume) { expect_resumed_run(pause_menu_quit, 80, 83, 140); }

// Port 2 moves left at pass 10 and confirms at pass 30.
std::pair<uint32_t, uint32_t> join_left(uint32_t pass) { return {pass == 10 ? 4u << 16 : 0, 0}; }
void join_confirm(uint8_t* rdram, uint32_t pass) {
    word(rdram, boot::last_buttons + 8) = pass >= 30 && pass < 34 ? 0x8000 : 0;
}

const Scenario joining{
    [](MainConsole& console) {
        velmor_test::ConsoleView& ram = console.ram();
        uint8_t* rdram = console.rdram();
        word(rdram, main_segment::game_phase) = 2;
        word(rdram, main_segment::pause_enabled) = 1;
        single(rdram, 0x80294290) = 128.0f;
        single(rdram, 0x80294294) = 256.0f;
        single(rdram, 0x80294298) = 384.0f;
        single(rdram, 0x802942C4) = 250.0f;
        single(rdram, 0x802942C8) = 180.0f;
        ram.write_words(0x802942B0, std::vector<uint32_t>{0, 2, 1, 1});
        ram.write_words(0x802942A0, std::vector<uint32_t>{0, 0xFFFFFFFF, 1, 0xFFFFFFFF});
        word(rdram, 0x8029429C) = 0b0101;
        word(rdram, main_segment::human_slots) = 0b0011;
        for (uint32_t port = 0; port < 4; ++port) {
            word(rdram, 0x80294280 + 4 * port) = picture(1 + port);
            byte(rdram, boot::port_flags + port) = 1;
            word(rdram, boot::port_players + 4 * port) = port;
            word(rdram, main_segment::slot_status + 4 * port) = blocks + 0x100 + 60 * port;
        }
        ram.write_string(0x802AC76C, "\x1b%dc\x1b%dc%s");
        ram.write_string(0x802AC78C, "SIDE");
    },
    {{0x8026646C, blocks + 0x60}},
    join_left,
    join_confirm,
    {main_segment::human_slots, 0b0111}, // port 2 joined the left team
};

TEST(ScreensResume, APlayerJoiningAMatchResumesInTheSideSelection) { expect_resumed_run(joining, 20, 24, 60); }

// The versus screen with its announcer and code entry; nobody presses.
std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

const Scenario versus_screen{
    [](MainConsole& console) {
        screen_test::plant_versus_screen(console);
        console.ram().write_words(blocks, std::vector<uint32_t>{0x8024C264, 0, 0, 0, 0, 0});
    },
    {{0, blocks}},
    no_input,
    nullptr,
    {0x802EADA4, 0x46494E41}, // "FINA": the last bank's name, copied at the end
};

TEST(ScreensResume, TheVersusScreenResumesWhileTheAnnouncerCalls) { expect_resumed_run(versus_screen, 60, 64, 260); }

// Port 0's sign-in card: three pages, each ended by a press at its
// fifteenth tick.
std::pair<uint32_t, uint32_t> page_presses(uint32_t pass) { return {pass % 20 >= 17 ? 0x10u : 0, 0}; }

const Scenario sign_in_card{
    [](MainConsole& console) {
        screen_test::plant_record_cards(console);
        word(console.rdram(), main_segment::human_slots) = 0xF;
        console.ram().write_words(blocks, std::vector<uint32_t>{0x80251A54, 0, 100, 0, 0, 0});
    },
    {{0, blocks}},
    page_presses,
    nullptr,
    {main_segment::record_table, 0}, // freed at the end
};

TEST(ScreensResume, TheSignInCardResumesBetweenItsPages) { expect_resumed_run(sign_in_card, 30, 33, 90); }

// The post-match quiz with port 0 answering: down twice from pass 30, the
// button at pass 60; the third answer is right.
std::pair<uint32_t, uint32_t> quiz_answer(uint32_t pass) {
    const uint32_t pressed = pass == 30 || pass == 32 ? 0x02u : pass == 60 ? 0x10u : 0u;
    return {0, pressed};
}

const Scenario quiz{
    [](MainConsole& console) {
        screen_test::plant_quiz_screen(console);
        screen_test::set_quiz_question(console, "WHICH ONE?", {"RED", "GREEN", "BLUE", "GOLD"}, 2, 3);
        word(console.rdram(), 0x802B2DC0) = 0b01; // answering
        word(console.rdram(), 0x80283BEC) = 0b01; // qualified
        word(console.rdram(), blocks) = 0x80253228;
    },
    {{0, blocks}},
    quiz_answer,
    nullptr,
    {0x802B2DC4, 0b01}, // port 0 answered right
};

TEST(ScreensResume, TheQuizsAnswerProcessesAndCountdownResumeWhileWaiting) { expect_resumed_run(quiz, 40, 44, 100); }

TEST(ScreensResume, TheQuizsResultMarkAndFlashingAnswerResume) { expect_resumed_run(quiz, 80, 83, 110); }

// The running match's statistics at the end of a match, a button from pass
// 50 on; no question can be had, so the screen fades out.
std::pair<uint32_t, uint32_t> statistics_button(uint32_t pass) { return {pass >= 50 ? 0x10u : 0u, 0}; }

const Scenario match_statistics{
    [](MainConsole& console) {
        velmor_test::ConsoleView& ram = console.ram();
        uint8_t* rdram = console.rdram();
        ram.write_string(0x802AB564, "%d %x %d");
        ram.write_string(0x802AB570, "%d %x %d %d");
        ram.write_string(0x802AB580, "%d %x %d %x %x %d");
        ram.write_string(0x802AB554, "%d %x %d:%d");
        ram.write_string(0x802AB598, "%d %x %s");
        ram.write_string(0x802E9438, "HOME");
        ram.write_string(0x802E949C, "AWAY");
        word(rdram, 0x802EA420) = 2;
        word(rdram, 0x802EA424) = 3;
        word(rdram, 0x802EA43C) = 7;
        word(rdram, 0x802CA7D0 + 144 + 84) = 3;
        word(rdram, main_segment::game_mode) = 1;
        word(rdram, blocks) = 0x8024DB64;
    },
    {{0, blocks}},
    statistics_button,
    nullptr,
    {main_segment::wipe_state, 2},
};

TEST(ScreensResume, TheTeamStatisticsResumeInTheirPauseAndTheirWait) {
    expect_resumed_run(match_statistics, 20, 24, 70);
    expect_resumed_run(match_statistics, 40, 43, 70);
}

} // namespace
