// The play record copy: all 274 bytes of a record go over, whether the
// addresses are word-aligned or not, and nothing beside the destination
// changes.
#include "main_console.hpp"

#include <ovl_b/functions.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using dideve::memory::byte;

constexpr uint32_t record_size = 274;
constexpr uint32_t area = 0x80400000;

TEST(PlayRecordCopy, EveryByteGoesOverAtAnyAlignment) {
    struct Case {
        uint32_t source;
        uint32_t destination;
    };
    const Case cases[] = {
        {area, area + 0x400},
        {area + 1, area + 0x400},
        {area, area + 0x403},
        {area + 2, area + 0x401},
    };
    for (const Case& test : cases) {
        main_test::MainConsole console;
        uint8_t* rdram = console.rdram();
        // A guard byte on each side of the destination shows the copy stops
        // at the record's end.
        for (uint32_t i = 0; i < record_size + 2; ++i)
            byte(rdram, test.destination - 1 + i) = 0xEE;
        std::vector<uint8_t> expected;
        for (uint32_t i = 0; i < record_size; ++i) {
            byte(rdram, test.source + i) = static_cast<uint8_t>(i * 7 + 3);
            expected.push_back(static_cast<uint8_t>(i * 7 + 3));
        }
        console.call_on_console_thread(ovl_b_func_80307410, {test.destination, test.source});
        std::vector<uint8_t> copied;
        for (uint32_t i = 0; i < record_size; ++i)
            copied.push_back(byte(rdram, test.destination + i));
        EXPECT_EQ(copied, expected) << std::hex << test.source << " to " << test.destination;
        EXPECT_EQ(byte(rdram, test.destination - 1), 0xEE);
        EXPECT_EQ(byte(rdram, test.destination + record_size), 0xEE);
    }
}

} // namespace
