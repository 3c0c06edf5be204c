// A new user's playbook: three pages of plays in order, a fourth page from
// play 0 again and the six default bytes, written into its 42 bytes only.
#include "main_console.hpp"

#include <ovl_b/functions.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using dideve::memory::word;

TEST(UserPlaybook, ANewUsersPlaybookHasThreePagesInOrderAFourthFromZeroAndTheDefaults) {
    main_test::MainConsole console;
    uint8_t* rdram = console.rdram();
    console.load_overlay(main_test::Overlay::front_end);
    for (uint32_t j = 0; j < 6; ++j)
        word(rdram, 0x802841A0 + 4 * j) = 0x100 + 40 + j;
    const uint32_t block = 0x806E6000;
    console.ram().write_bytes(block - 4, Bytes(50, 0xEE));
    console.call_on_console_thread(ovl_b_func_80302188, {block});
    Bytes expected;
    for (uint8_t i = 0; i < 27; ++i)
        expected.push_back(i);
    for (uint8_t i = 0; i < 9; ++i)
        expected.push_back(i);
    for (uint8_t j = 0; j < 6; ++j)
        expected.push_back(static_cast<uint8_t>(40 + j));
    EXPECT_EQ(console.ram().read_bytes(block, 42), expected);
    EXPECT_EQ(console.ram().read_bytes(block - 4, 4), Bytes(4, 0xEE));
    EXPECT_EQ(console.ram().read_bytes(block + 42, 4), Bytes(4, 0xEE));
}

} // namespace
