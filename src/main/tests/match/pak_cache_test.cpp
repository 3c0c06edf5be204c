// The test cartridge starts the game as a cartridge does: its pak file
// system has read no index page yet, so the first pak access reads one, and
// a state loaded back, which drops what the game had cached of the pak,
// leaves the same words as a run that was never saved.
#include "console_view.hpp"
#include "flow.hpp"

#include <boot/console_library_names.hpp>

#include <gtest/gtest.h>

namespace {

using namespace match_test;

std::string cache_empty(uint8_t* rdram) {
    const int32_t channel = signed_at(rdram, boot::inode_cache_channel);
    const uint8_t bank = dideve::memory::byte(rdram, boot::inode_cache_bank);
    if (channel == -1 && bank == 0xFA)
        return {};
    return "the pak's index-page cache holds channel " + std::to_string(channel) + ", bank " + std::to_string(bank);
}

TEST(WholeGame, StartsWithNoPakIndexPageCached) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("pak-cache", {{"the boot process runs with no pak index page cached",
                                         [](uint8_t* rdram) { return runs(rdram, first_process_entry); },
                                         {},
                                         3000,
                                         cache_empty}}),
                testing::ExitedWithCode(0), "the boot process runs with no pak index page cached at controller read");
}

} // namespace
