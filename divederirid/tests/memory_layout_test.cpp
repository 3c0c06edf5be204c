/*
 * Checks that byte, halfword, word and double-word accesses to console memory agree on one layout,
 * in which each word is kept in host order and narrower accesses adjust their offset inside it.
 */
#include <divederirid/context.hpp>

#include <gtest/gtest.h>

#include <vector>

using namespace dideve::memory;

TEST(MemoryLayout, BytesAndHalfwordsFollowTheWordSwizzle) {
    std::vector<uint8_t> ram(16);
    word(ram.data(), 0x80000000) = 0x11223344;
    // Console byte 3 of the first word is host byte 0 (little-endian host).
    EXPECT_EQ(byte(ram.data(), 0x80000003), 0x44);
    EXPECT_EQ(byte(ram.data(), 0x80000000), 0x11);
    EXPECT_EQ(half(ram.data(), 0x80000002), 0x3344);
    EXPECT_EQ(half(ram.data(), 0x80000000), 0x1122);
    EXPECT_EQ(ram[0], 0x44);
}

TEST(MemoryLayout, SignExtendedRegisterAddressesReachTheSamePlace) {
    std::vector<uint8_t> ram(16);
    word(ram.data(), dideve::sign_extend(0x80000008)) = 7;
    EXPECT_EQ(word(ram.data(), 0x80000008), 7u);
    // The high half belongs at the lower address; one native 64-bit store would swap the two
    // words.
    write_double_word(ram.data(), 0x80000000, 0x0102030405060708ull);
    EXPECT_EQ(word(ram.data(), 0x80000000), 0x01020304u);
    EXPECT_EQ(word(ram.data(), 0x80000004), 0x05060708u);
    EXPECT_EQ(read_double_word(ram.data(), 0x80000000), 0x0102030405060708ull);
}
