// The season and tournament load and save screen headless on the process
// manager with scripted input, over the game's file on the Controller Pak
// in the first port: the screen started as a process, each input held for
// two frames, and the file put on the pak before the run and read back
// after it.
#pragma once

#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_fakes.hpp"
#include "menu_scene.hpp"
#include "pak_dialog_pages.hpp"
#include "pak_slot.hpp"
#include "save_file_pak.hpp"
#include "screen_hooks.hpp"
#include "season_pak_fakes.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/mode_functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace slot_screen_test {

using namespace main_test;

inline constexpr uint32_t process_name = 0x806F0100;
inline constexpr uint32_t screen_arguments = 0x806F0300; // direction, port, heap used up
inline constexpr uint32_t player = 1;
inline constexpr uint32_t port = 0;
inline constexpr uint32_t status_owner = 0x7001;
inline constexpr uint32_t cursor_tag = 0x6001;
inline constexpr uint32_t down = 2;
inline constexpr uint32_t up = 1;
inline constexpr uint32_t confirm = 1;
inline constexpr uint32_t back = 2;
inline constexpr uint32_t load = 0;
inline constexpr uint32_t save = 1;

// Pak file sections.
inline constexpr uint32_t tournament_header = 0x16;
inline constexpr uint32_t tournament_slots = 0x20;
inline constexpr uint32_t season_slots = 0xF00;
inline constexpr uint32_t season_header = 0x2CD0;
inline constexpr uint32_t tournament_slot_size = 0x238;
inline constexpr uint32_t season_slot_size = 0x774;

// Rule halfwords: the tournament's (record 2) and the season's (record 3).
inline constexpr uint32_t tournament_rules = 0x802B87E2;
inline constexpr uint32_t season_rules = 0x802B87E4;

inline void slot_screen(uint8_t* rdram, dideve_context* ctx) {
    using dideve::memory::word;
    // With the third argument word set, the heap is used up first.
    for (uint32_t size : {0x10000u, 0x1000u, 0x100u, 0x10u}) {
        while (word(rdram, screen_arguments + 8) != 0) {
            ctx->r4 = size;
            malloc_dideve(rdram, ctx);
            if (ctx->r2 == 0)
                break;
        }
    }
    ctx->r4 = word(rdram, screen_arguments);
    ctx->r5 = word(rdram, screen_arguments + 4);
    ctx->r6 = player;
    func_802679B8(rdram, ctx);
    note("result " + std::to_string(static_cast<uint32_t>(ctx->r2)));
}

// The heap's report of a failed allocation, which the test only lets pass.
inline void quiet_report(uint8_t*, dideve_context*) {}

class SlotScreen : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        engine_test::reset_engine();
        menu_test::reset_menu();
        season_test::reset_season();
        pak_test::prepare(console);
        // The cursor's picture, and the overwrite question's backing, selector
        // and answer pictures.
        menu_test::plant_menu_data(
            console, {{0x0A00058F, 16, 16}, {0x0A00043A, 16, 16}, {0x0A000590, 16, 16}, {0x0A000591, 16, 16}});
        ram().write_word(0x80294260, 0x0A000590);
        ram().write_word(0x80294264, 0x0A000590);
        for (uint32_t k = 0; k < 22; ++k)
            ram().write_word(0x802841B8 + 4 * k, 0x0A000591);
        console.call(func_8025A19C);
        ram().write_string(process_name, "TEST");
        ram().write_word(boot::ticks_per_frame, 1);
        ram().write_byte(boot::pak_usable + port, 1);
        pak_dialog_test::plant(ram(), player);
        const std::pair<uint32_t, const char*> formats[] = {
            {0x802AC920, "READING"}, {0x802AC938, "LOADED"}, {0x802AC950, "WRITING"}, {0x802AC964, "SAVED"},
            {0x802AC97C, "LOAD"},    {0x802AC99C, "SAVE"},   {0x802AC9BC, "EMPTY"}};
        for (const auto& [address, text] : formats)
            ram().write_string(address, std::string("\x1b%dc\x1b%dc") + text);
        ram().write_string(0x802AC9D0, "\x1b%dc\x1b%dc%s %s %d");
        ram().write_string(0x802AC900, "\x1b%dc\x1b%dc%s");
        for (uint32_t team = 0; team < 32; ++team) {
            ram().write_string(0x80720000 + 100 * team + 0x30, "CITY" + std::to_string(team));
            ram().write_string(0x80720000 + 100 * team + 0x10, "TEAM" + std::to_string(team));
        }
    }

    void TearDown() override { pak_test::finish(); }

    velmor_test::ConsoleView& ram() { return console.ram(); }
    uint8_t* rdram() { return console.rdram(); }

    // Runs the screen with a script of inputs; each input is held for two
    // frames and released for one. The screen's result, or -1 when it has
    // not returned after the script and `settle` frames more.
    int64_t run_screen(uint32_t direction, std::vector<std::pair<uint32_t, uint32_t>> inputs, uint32_t settle = 130,
                       std::function<void()> during = {}) {
        journal().events.clear();
        dialog.clear();
        if (pak_in)
            pak_test::insert_pak(console, file);
        ram().write_word(screen_arguments, direction);
        ram().write_word(screen_arguments + 4, port);
        console.run([&](Scheduler& scheduler) {
            scheduler.call(func_802740D4, {process_name, 0x4321, console.address_of(pak_test::controllers_process), 0},
                           {0, 0, 0});
            menu_test::frames(scheduler, 1);
            // The pak stops taking writes only once the controllers' start
            // has found it.
            pak_slot::fail_writes(failing_writes);
            scheduler.call(func_802740D4, {process_name, 0x1234, console.address_of(slot_screen), 0}, {0, 0, 0});
            menu_test::frames(scheduler, 6);
            for (auto [held, pressed] : inputs) {
                menu_test::set_switches(rdram(), player, held, pressed);
                menu_test::frames(scheduler, 2);
                menu_test::set_switches(rdram(), player, 0, 0);
                menu_test::frames(scheduler, 1);
                dialog.look(rdram(), pressed);
            }
            if (during)
                during();
            menu_test::frames(scheduler, settle);
            pak_test::stop_controllers_process(rdram());
            menu_test::frames(scheduler, 2);
        });
        pak_slot::fail_writes(false);
        failing_writes = false;
        if (read_back) {
            if (const std::vector<uint8_t> on_pak = pak_test::file_on_pak(console); !on_pak.empty())
                file = on_pak;
        }
        for (const std::string& event : journal().events)
            if (event.find("result ") != std::string::npos)
                return std::stoll(event.substr(event.find("result ") + 7));
        return -1;
    }

    std::vector<std::string> status_lines() {
        std::vector<std::string> lines;
        for (const auto& text : menu_test::texts_of(rdram(), status_owner))
            lines.push_back(text.string);
        return lines;
    }

    std::vector<uint8_t> file_bytes(uint32_t offset, uint32_t size) {
        return {file.begin() + offset, file.begin() + offset + size};
    }
    void set_file_bytes(uint32_t offset, const std::vector<uint8_t>& bytes) {
        std::copy(bytes.begin(), bytes.end(), file.begin() + offset);
    }

    // The game's file, put on the pak before each run of the screen (unless
    // the pak is to stay out) and read back after it.
    std::vector<uint8_t> file = std::vector<uint8_t>(pak_test::file_size, 0);
    bool pak_in = true;
    // Set for a run in which the pak takes no writes.
    bool failing_writes = false;
    // Off when the run leaves no heap for the pak's requests.
    bool read_back = true;

    MainConsole console{{slot_screen, quiet_report, pak_test::controllers_process}};
    pak_dialog_test::Pages dialog{player};
};

} // namespace slot_screen_test
