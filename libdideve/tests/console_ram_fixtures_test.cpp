// The console RAM fixtures that game-code tests plant their data with must
// follow the console's address rules on both kinds of memory.
#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Takes the common view, so plain and reserved memory go through exactly the same checks.
void check_big_endian_views(velmor_test::ConsoleView& ram) {
    ram.write_word(0x80000300, 0x11223344);
    EXPECT_EQ(ram.read_bytes(0x80000300, 4), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44}));
    // The half at offset 2 is the low end of the word, as on a big-endian machine.
    EXPECT_EQ(ram.read_half(0x80000302), 0x3344);
    ram.write_half(0x80000300, 0xABCD);
    EXPECT_EQ(ram.read_word(0x80000300), 0xABCD3344u);
    ram.write_byte(0x80000303, 0x99);
    // Words lie in host order, so a byte address is mirrored within its word: 0x303 lands at host
    // offset 0x300.
    EXPECT_EQ(ram.rdram()[0x300], 0x99) << "console byte 3 is host byte 0";

    // These are the last two words of the first 8 MiB.
    ram.write_words(0x807FFFF8, std::vector<uint32_t>{1, 2});
    EXPECT_EQ(ram.read_words(0x807FFFF8, 2), (std::vector<uint32_t>{1, 2}));
    // The odd address forces a byte-by-byte copy. Six letters fill 0x401 to 0x406, and the
    // terminator follows at 0x407.
    ram.write_string(0x80000401, "Ostrel");
    EXPECT_EQ(ram.read_string(0x80000401), "Ostrel");
    EXPECT_EQ(ram.read_byte(0x80000407), 0);
}

TEST(ConsoleRamFixtures, PlainAndReservedMemoryFollowTheConsolesAddressRules) {
    velmor_test::ConsoleRam plain;
    check_big_endian_views(plain);
    velmor_test::ReservedConsoleRam reserved;
    check_big_endian_views(reserved);
    // The last word below 0xA0000000, 512 MiB above 0x80000000.
    reserved.write_word(0x9FFFFFFC, 7);
    EXPECT_EQ(reserved.read_word(0x9FFFFFFC), 7u) << "512 MiB are writable";
}

TEST(RegisterFiles, CallContextsCarrySignExtendedArgumentsAndTheFrClearPlace) {
    const dideve_context ctx = velmor_test::make_call_context({0x80001000, 5}, 0x801FFF00);
    EXPECT_EQ(ctx.r4, 0xFFFFFFFF80001000ull);
    EXPECT_EQ(ctx.r5, 5u);
    EXPECT_EQ(ctx.r29, 0xFFFFFFFF801FFF00ull);
    // With FR clear, odd float registers are the upper halves of the even ones, so f_odd starts at
    // the high half of f0.
    EXPECT_EQ(ctx.f_odd, &ctx.f0.u32h);
}

} // namespace
