// Console RAM with the game's words for the save-state engine, its services
// recording the status line into a fresh app folder, and the engine's
// process-wide state back at its start for every test. The tick runs on the
// test's own thread: the plain tests need no console threads.
#pragma once

#include "../support/status_log.hpp"

#include <saves/redo_play.hpp>
#include <saves/requests.hpp>
#include <saves/savestate.hpp>
#include <saves/snapshot.hpp>
#include <main_segment/names.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace saves_test {

// The game's words, by the game's names.
using main_segment::game_phase;
using main_segment::process_list;
inline constexpr uint32_t process_entry = 0x24;
inline constexpr uint32_t process_thread = 0x30;

// Rows of the tests' site registry (tests/threads/game/call_sites.tsv), by
// the function that holds them.
inline constexpr uint32_t step_row = 68;    // func_80000420 calls func_80000440
inline constexpr uint32_t sleep_row = 69;   // func_80000440 calls process_sleep
inline constexpr uint32_t deeper_row = 70;  // func_80000480 calls func_800004A0
inline constexpr uint32_t via_row = 71;     // func_800004A0 calls through an address
inline constexpr uint32_t receive_row = 72; // func_800004C0 waits in a receive
inline constexpr uint32_t park_row = 1698;  // process_sleep stops its thread
inline constexpr uint32_t stepping_entry = dideve::memory::console_base + 0x420;
inline constexpr uint32_t deeper_entry = dideve::memory::console_base + 0x480;

// A word of console RAM the tests change to see a state come back.
inline constexpr uint32_t marker = dideve::memory::console_base + 0x300000;
// The process keep_a_process_running adds.
inline constexpr uint32_t running_process = dideve::memory::console_base + 0x200000;

class EngineTest : public testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    uint8_t* rdram() { return ram_.rdram(); }
    velmor_test::ConsoleRam& ram() { return ram_; }
    const std::filesystem::path& app_folder() const { return folder_; }
    std::filesystem::path states() const { return folder_ / "savestates"; }

    void tick() { quarn_savestate_tick(rdram(), &ctx_); }
    // Ticks until no request is pending, at most `passes` times; the number
    // of passes taken.
    int tick_until_idle(int passes = 10000);

    // A process at `process` in the game's list, its thread parked with the
    // recorded chain `sites` (no sleeper when `sites` is empty).
    int32_t add_process(uint32_t process, uint32_t entry, std::vector<SiteEntry> sites);
    void post(int32_t slot, uint32_t kind);
    // A game process that keeps running, so that no snapshot is possible,
    // until it parks.
    void keep_a_process_running();
    void park_the_process();
    // Forgets the sleepers and live records of the processes added.
    void forget_threads();

    void install_services() { quarn::set_savestate_services(services_); }

    dideve_context ctx_{};
    quarn::SaveStateServices services_;

private:
    velmor_test::ConsoleRam ram_;
    std::filesystem::path folder_;
    std::vector<int32_t> threads_;
};

SiteEntry site(uint32_t row, uint32_t target = 0);

} // namespace saves_test
