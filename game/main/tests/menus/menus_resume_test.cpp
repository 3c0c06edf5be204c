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
// Tables of four words each, holding the options' label addresses and their action functions; the
// label strings themselves start at 0x806F0400.
constexpr uint32_t names = 0x806F0200;
constexpr uint32_t actions = 0x806F0240;
// The second slot of the strip records, one record past the start of the table.
constexpr uint32_t record = strip_records + strip::size;

// Right is held in passes 8 and 9 only.
uint32_t direction_in_pass(uint32_t pass) { return pass >= 8 && pass < 10 ? 8 : 0; }

// Plays the scene once from a freshly built console and returns what was recorded. Without a
// snapshot and a restore pass it gives the uninterrupted reference; both kinds of run share this
// setup, so their RAM can be compared pass by pass.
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
    ram.write_word(boot::tick_rate, 60);
    ram.write_string(strip_format, "\x1b%dc\x1b%dc%s");
    ram.write_string(strip_more_label, "MORE");
    dideve::memory::single(console.rdram(), strip_visible_limit) = 414.0f;
    ram.write_words(wipe_pictures, std::vector<uint32_t>{0x0A000200, 0x0A000200, 0x0A000200});
    for (uint32_t i = 0; i < 4; ++i) {
        // Nineteen equal letters and an exclamation mark make 20 characters, which fit the 0x20
        // bytes between labels with their terminator.
        ram.write_string(0x806F0400 + 0x20 * i, std::string(19, 'A' + static_cast<char>(i)) + "!");
        ram.write_word(names + 4 * i, 0x806F0400 + 0x20 * i);
        ram.write_word(actions + 4 * i, 0x8025A194);
    }
    // Six words: the label table and its count of 4 come first, and the action table comes last.
    ram.write_words(record, std::vector<uint32_t>{names, 4, 0x777, 0x4444, 0, actions});
    ram.write_word(selected_option, 1);
    console.call(func_8025A19C);

    // The switches depend on the pass number alone, so both runs get the same input. The press in
    // passes 8 and 9 comes before the snapshot and sets the strip scrolling in time for it.
    engine_test::engine().on_pass = pass_hook(
        run, [](uint8_t* rdram, uint32_t pass) { menu_test::set_switches(rdram, 1, direction_in_pass(pass), 0); });
    console.run([&](Scheduler& scheduler) {
        scheduler.call(func_802740D4, {process_name, strip_id, 0x8025B2C0, record}, {40, 100, 1});
        scheduler.call(func_802740D4, {process_name, 0x1235, 0x80261CB4, 0}, {0, 0, 0});
        menu_test::frames(scheduler, passes);
    });
    // The hook was built around the local run, so it is taken out before this function returns.
    engine_test::engine().on_pass = nullptr;
    return run;
}

TEST(MenusResume, AScrollingStripAndAClosingWipeResumeThroughTheirSitesAndReplayEveryPass) {
    // Thirty passes give 31 recorded frames, the starting state included.
    const GameRun reference = play(std::nullopt, std::nullopt, 30);
    ASSERT_EQ(reference.frames.size(), 31u);
    ASSERT_NE(reference.frames[13].ram_digest, reference.frames[12].ram_digest)
        << "the strip and the wipe change RAM every pass";

    // State saved at pass 12 is put back at pass 15, which repeats three passes. The run therefore
    // needs 33 to cover the 30 of the reference.
    const GameRun resumed = play(12, 15, 33);
    ASSERT_EQ(resumed.saved_processes.size(), 3u) << "the strip, the screen and the wipe process";
    for (const resumable::ThreadImage& image : resumed.saved_processes) {
        // At least two levels must have been recorded, the sleep and a caller above it, so that
        // resuming has to rebuild a nested call. The innermost entry is the last.
        ASSERT_GE(image.depth, 2u);
        EXPECT_EQ(image.entries[image.depth - 1].site, 1698u) << "parked in process_sleep";
    }
    expect_resumed_passes(reference, resumed, 30);
}

} // namespace
