// A save state taken while the menus wait: an options strip scrolls toward
// its selected option while a screen waits for the wipe it is closing. The
// processes are put back passes later and resume through their recorded
// sites; from there on every pass sees the console RAM of a run that was
// never interrupted.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_fakes.hpp"
#include "menu_scene.hpp"
#include "process_snapshot.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using namespace main_segment;

constexpr uint32_t process_name = 0x806F0100;
constexpr uint32_t names = 0x806F0200;
constexpr uint32_t actions = 0x806F0240;
constexpr uint32_t record = strip_records + strip::size;

// Right is held in passes 8 and 9 only.
uint32_t direction_in_pass(uint32_t pass) { return pass >= 8 && pass < 10 ? 8 : 0; }

GameRun play(std::optional<uint32_t> snapshot_at, std::optional<uint32_t> restore_at, uint32_t passes) {
    GameRun run;
    run.snapshot_at = snapshot_at;
    run.restore_at = restore_at;
    MainConsole console;
    boot_test::reset_fakes();
    engine_test::reset_engine();
    menu_test::reset_menu();
    std::vector<menu_test::Picture> pictures;
    for (uint32_t image : {0x0A00058Eu, 0x0A00058Fu, 0x0A0003B0u, 0x0A000200u})
        pictures.push_back({image, 100, 40});
    menu_test::plant_menu_data(console, pictures);
    velmor_test::ConsoleView& ram = console.ram();
    ram.write_string(process_name, "TEST");
    ram.write_word(boot::ticks_per_frame, 1);
    ram.write_word(boot::retrace_rate, 60);
    ram.write_string(strip_format, "\x1b%dc\x1b%dc%s");
    ram.write_string(strip_more_label, "MORE");
    dideve::memory::single(console.rdram(), strip_visible_limit) = 414.0f;
    ram.write_words(wipe_pictures, std::vector<uint32_t>{0x0A000200, 0x0A000200, 0x0A000200});
    for (uint32_t i = 0; i < 4; ++i) {
        ram.write_string(0x806F0400 + 0x20 * i, std::string(19, 'A' + static_cast<char>(i)) + "!");
        ram.write_word(names + 4 * i, 0x806F0400 + 0x20 * i);
        ram.write_word(actions + 4 * i, 0x8025A194);
    }
    ram.write_words(record, std::vector<uint32_t>{names, 4, 0x777, 0x4444, 0, actions});
    ram.write_word(selected_option, 1);
    console.call(func_8025A19C);

    // A frame-done message starts a pass of its own within the same
    // retrace; only each retrace's first pass counts.
    std::optional<uint32_t> last_pass;
    engine_test::engine().on_pass = [&run, &last_pass](uint8_t* rdram, dideve_context* ctx) {
        const uint32_t pass = dideve::memory::word(rdram, retrace_count);
        if (pass == last_pass)
            return;
        last_pass = pass;
        menu_test::set_switches(rdram, 1, direction_in_pass(pass), 0);
        // No pictures are built: their records would carry the host's clock,
        // which differs between the two runs.
        dideve::memory::word(rdram, display_enabled) = 0;
        const bool restored = run.restored;
        snapshot_pass(run, rdram, ctx);
        // The restored RAM counts the snapshot's retrace again.
        if (run.restored != restored)
            last_pass = run.snapshot_at;
    };
    console.run([&](Scheduler& scheduler) {
        scheduler.call(func_802740D4, {process_name, strip_id, 0x8025B2C0, record}, {40, 100, 1});
        scheduler.call(func_802740D4, {process_name, 0x1235, 0x80261CB4, 0}, {0, 0, 0});
        menu_test::frames(scheduler, passes);
    });
    engine_test::engine().on_pass = nullptr;
    return run;
}

TEST(MenusResume, AScrollingStripAndAClosingWipeResumeThroughTheirSitesAndReplayEveryPass) {
    const GameRun reference = play(std::nullopt, std::nullopt, 30);
    ASSERT_EQ(reference.frames.size(), 31u);
    ASSERT_NE(reference.frames[13].ram_digest, reference.frames[12].ram_digest) << "the strip and the wipe change RAM every pass";

    const GameRun resumed = play(12, 15, 33);
    ASSERT_EQ(resumed.saved_processes.size(), 3u) << "the strip, the screen and the wipe process";
    for (const quarn::ThreadImage& image : resumed.saved_processes) {
        ASSERT_GE(image.depth, 2u);
        EXPECT_EQ(image.entries[image.depth - 1].site, 1698u) << "parked in process_sleep";
    }
    std::vector<uint32_t> order;
    for (const Frame& frame : resumed.frames)
        order.push_back(frame.number);
    std::vector<uint32_t> expected_order;
    for (uint32_t pass = 0; pass <= 15; ++pass)
        expected_order.push_back(pass);
    for (uint32_t pass = 13; pass <= 30; ++pass)
        expected_order.push_back(pass);
    ASSERT_EQ(order, expected_order);
    for (const Frame& frame : resumed.frames)
        EXPECT_TRUE(frame.ram_digest == reference.frames[frame.number].ram_digest) << "pass " << frame.number;
}

} // namespace
