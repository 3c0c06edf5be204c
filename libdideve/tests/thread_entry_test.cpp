/*
 * Checks that a thread started while no game is current does not call its entry function, which
 * would set a flag.
 */
#include <velmor_test/console_ram.hpp>
#include <velmor_test/synthetic_sections.hpp>

#include <dideve/current_game.hpp>
#include <dideve/thread_entry.hpp>

#include <gtest/gtest.h>

namespace {

bool entry_ran = false;
void entry(uint8_t*, dideve_context*) { entry_ran = true; }

TEST(ThreadEntry, BeforeAnyGameStartedNothingRuns) {
    {
        std::lock_guard lock(dideve::current_game_mutex);
        dideve::current_game.reset();
    }
    velmor_test::SyntheticSections sections;
    // Offset 0 puts entry at 0x80000400, the address run below, so the unset flag does not come
    // from an unregistered address.
    sections.add_section(0x1000, 0x80000400, 0x10, {{0x0, entry}});
    sections.install();
    sections.load(0x1000, 0x80000400, 0x10);
    velmor_test::ConsoleRam ram;
    run_thread_function(ram.rdram(), static_cast<int32_t>(0x80000400), static_cast<int32_t>(0x80010000), 0);
    EXPECT_FALSE(entry_ran);
}

} // namespace
