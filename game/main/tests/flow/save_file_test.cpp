// The game's save file end to end: the accessors run as a process, the
// controller thread and the pak library serve their requests over an
// in-memory pak, and the file is checked byte for byte as the pak holds it.
#include "save_file_pak.hpp"

#include <boot/names.hpp>
#include <main_segment/mode_neighbours.hpp>
#include <main_segment/neighbours.hpp>
#include <main_segment/season_functions.hpp>

#include <memory_pak.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using main_test::call_game;
using Bytes = std::vector<uint8_t>;

constexpr uint32_t size = pak_test::file_size;
constexpr uint32_t first = 0x80500000;
constexpr uint32_t second = 0x80510000;
constexpr uint32_t key = 0x80520000;
constexpr uint32_t default_option_items = 0x8028BE98;
constexpr uint32_t default_rule_halfword = 0x8028BE94;
constexpr uint32_t not_found = 0xFFFFFFFF;

// Test bytes that depend on position and seed. The | 1 makes every byte odd, so none can pass for
// a 0 or for the 0xEE fill used below. The i >> 8 term keeps the pattern from repeating every 256
// bytes: with seed 1, byte 0 is 31 and byte 256 is 33.
Bytes pattern(uint32_t count, uint32_t seed) {
    Bytes bytes(count);
    for (uint32_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>((i * 7 + seed * 31 + (i >> 8)) | 1);
    return bytes;
}

// Takes the file by value and returns the changed copy, so a background can be used again. The
// part overwrites and never extends the file, so offset plus its length must stay within it.
Bytes with(Bytes file, uint32_t offset, const Bytes& part) {
    std::copy(part.begin(), part.end(), file.begin() + offset);
    return file;
}

Bytes slice(const Bytes& file, uint32_t offset, uint32_t count) {
    return {file.begin() + offset, file.begin() + offset + count};
}

class SaveFile : public testing::Test {
protected:
    void SetUp() override { pak_test::prepare(console); }
    void TearDown() override { pak_test::finish(); }

    // The lambda runs inside the game process, so the return value comes out through `result`,
    // which is set by the time run_with_pak returns.
    uint32_t call(dideve_func_t* function, std::vector<uint32_t> arguments) {
        uint32_t result = 0;
        pak_test::run_with_pak(console, [&](uint8_t* rdram, dideve_context* ctx) {
            result = call_game(rdram, ctx, function, std::move(arguments));
        });
        return result;
    }

    main_test::MainConsole console;
};

TEST_F(SaveFile, ANewFileHoldsTheOptionsTheHalfwordAndFourEmptySeasonSlots) {
    pak_test::insert_pak(console);
    const Bytes options = pattern(20, 1);
    console.ram().write_bytes(default_option_items, options);
    // Two different bytes, so that a swapped order would show; the file holds the halfword high
    // byte first, as 0xBE, 0xEF.
    console.ram().write_half(default_rule_halfword, 0xBEEF);
    EXPECT_EQ(call(func_802649A8, {0}), 0u) << "no file yet";

    ASSERT_EQ(call(func_80263C90, {0}), 0u);
    Bytes expected(size, 0);
    expected = with(expected, 0, options);
    expected = with(expected, 0x14, {0xBE, 0xEF});
    for (uint32_t slot = 0; slot < 4; ++slot)
        expected = with(expected, 0xF00 + 0x774 * slot, {0xFF, 0xFF});
    // The four slots fill 0xF00 to 0x2CCF (4 * 0x774 = 0x1DD0), and the second copy of the
    // halfword comes right behind them.
    expected = with(expected, 0x2CD0, {0xBE, 0xEF});
    EXPECT_EQ(pak_test::file_on_pak(console), expected);
    EXPECT_EQ(call(func_802649A8, {0}), 1u);
}

// Each part goes to its own place in the file and comes back from it; the
// rest of the file is left as it was.
TEST_F(SaveFile, EachPartIsWrittenAtItsPlaceAndReadBack) {
    struct Part {
        uint32_t offset;
        uint32_t size;
    };
    struct Case {
        const char* name;
        dideve_func_t* write;
        dideve_func_t* read;
        std::vector<Part> parts; // at `first`, then at `second`
    };
    // The first table ends at 0x20 + 0x8E0 = 0x900, where the player records begin. The seasons
    // end at 0xF00 + 0x1DD0 = 0x2CD0, where their 8 bytes stand just ahead of the second table at
    // 0x2CD8.
    const Case cases[] = {
        {"options", func_802641F0, func_802642AC, {{0x0000, 20}}},
        {"halfword", func_802640E4, func_8026417C, {{0x0014, 2}}},
        {"first table", func_80263FF8, func_80263F2C, {{0x0016, 8}, {0x0020, 0x8E0}}},
        {"seasons", func_80263E40, func_80263D74, {{0x2CD0, 8}, {0x0F00, 0x1DD0}}},
        {"second table", func_80264590, func_80264490, {{0x2CD8, 0x4DE0}}},
    };
    const Bytes background = pattern(size, 9);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        pak_test::insert_pak(console, background);
        Bytes expected = background;
        const uint32_t addresses[] = {first + 1, second + 3}; // any alignment
        for (size_t i = 0; i < test.parts.size(); ++i) {
            // A seed for each part, so two parts written to each other's place would not match.
            const Bytes part = pattern(test.parts[i].size, 40 + static_cast<uint32_t>(i));
            console.ram().write_bytes(addresses[i], part);
            expected = with(expected, test.parts[i].offset, part);
        }
        ASSERT_EQ(call(test.write, {0, addresses[0], addresses[1]}), 0u);
        EXPECT_EQ(pak_test::file_on_pak(console), expected);

        // The pak gets the background back because the buffers still hold the bytes just written;
        // otherwise a read that did nothing would pass.
        pak_test::insert_pak(console, background);
        ASSERT_EQ(call(test.read, {0, addresses[0], addresses[1]}), 0u);
        for (size_t i = 0; i < test.parts.size(); ++i)
            EXPECT_EQ(console.ram().read_bytes(addresses[i], test.parts[i].size),
                      slice(background, test.parts[i].offset, test.parts[i].size));
        EXPECT_EQ(pak_test::file_on_pak(console), background) << "a read writes nothing";
    }
}

TEST_F(SaveFile, PlayerRecordsGoToTheirSlotAndAreReadAllTogether) {
    const Bytes background = pattern(size, 3);
    pak_test::insert_pak(console, background);
    const Bytes record = pattern(60, 5);
    const Bytes companion = pattern(36, 6);
    console.ram().write_bytes(first, record);
    console.ram().write_bytes(second, companion);
    // Record and companion come first here, then the port and the slot, while the reads below take
    // the port first. Slot 15 gives 0x900 + 15 * 60 = 0xC84 and 0xCC0 + 15 * 36 = 0xEDC.
    ASSERT_EQ(call(func_80264340, {first, second, 0, 15}), 0u);
    const Bytes expected = with(with(background, 0x0C84, record), 0x0EDC, companion);
    EXPECT_EQ(pak_test::file_on_pak(console), expected) << "slot 15 is the last of each table";

    EXPECT_EQ(call(func_80264750, {0, first, second}), 0u);
    EXPECT_EQ(console.ram().read_bytes(first, 960), slice(expected, 0x0900, 960));
    EXPECT_EQ(console.ram().read_bytes(second, 576), slice(expected, 0x0CC0, 576));
    // Cleared because the call above has already put the same 960 bytes here.
    console.ram().write_bytes(first, Bytes(960, 0));
    EXPECT_EQ(call(func_802646B0, {0, first}), 0u);
    EXPECT_EQ(console.ram().read_bytes(first, 960), slice(expected, 0x0900, 960));
}

// The key is the record's first ten characters, compared as a string: what
// follows a terminator or the tenth character does not count.
TEST_F(SaveFile, AKeyFindsTheFirstSlotWhoseRecordStartsWithIt) {
    Bytes file = pattern(size, 4);
    auto set_key = [&](uint32_t slot, const std::string& text) {
        Bytes bytes(text.begin(), text.end());
        file = with(file, 0x0900 + 60 * slot, bytes);
    };
    // The explicit length keeps the terminator and the four characters behind it in the slot,
    // which a search for SMITH has to ignore.
    set_key(3, std::string("SMITH\0xyzw", 10));
    set_key(5, "JONES-ABCDEFG");
    // The same first ten characters as slot 5, JONES-ABCD, so a search for JONES-ABCDQQ has to
    // return the lower slot. JONES-ABCE differs at the tenth and finds nothing.
    set_key(9, "JONES-ABCDXYZ");
    pak_test::insert_pak(console, file);
    struct Case {
        std::string key;
        uint32_t slot;
    };
    for (const Case& test :
         {Case{"JONES-ABCDQQ", 5}, Case{"SMITH", 3}, Case{"BROWN", not_found}, Case{"JONES-ABCE", not_found}}) {
        SCOPED_TRACE(test.key);
        console.ram().write_string(key, test.key);
        console.ram().write_bytes(first, Bytes(60, 0xEE));
        console.ram().write_bytes(second, Bytes(36, 0xEE));
        EXPECT_EQ(call(func_80264834, {key, 0, first, second}), test.slot);
        // A search without a match must leave both buffers alone; a hit fills them with the record
        // and the companion of the same slot number.
        if (test.slot == not_found) {
            EXPECT_EQ(console.ram().read_bytes(first, 60), Bytes(60, 0xEE));
            EXPECT_EQ(console.ram().read_bytes(second, 36), Bytes(36, 0xEE));
        } else {
            EXPECT_EQ(console.ram().read_bytes(first, 60), slice(file, 0x0900 + 60 * test.slot, 60));
            EXPECT_EQ(console.ram().read_bytes(second, 36), slice(file, 0x0CC0 + 36 * test.slot, 36));
        }
    }
    memory_pak::remove_image();
    console.ram().write_string(key, "SMITH");
    EXPECT_EQ(call(func_80264834, {key, 0, first, second}), not_found) << "no pak: no slot";
}

// Without a pak, without the file, or with a pak that takes no writes,
// every access fails with a code, the caller's memory is left as it was and
// the pak keeps what it held.
TEST_F(SaveFile, AFailedAccessReportsItsCodeAndChangesNothing) {
    const Bytes background = pattern(size, 11);
    dideve_func_t* const writers[] = {func_802641F0, func_802640E4, func_80263FF8, func_80263E40, func_80264590};
    dideve_func_t* const readers[] = {func_802642AC, func_8026417C, func_80263F2C, func_80263D74,
                                      func_80264490, func_802646B0, func_80264750};
    struct Case {
        const char* name;
        bool pak;
        bool file;
        bool failing_writes;
    };
    for (const Case& test : {Case{"no pak", false, false, false}, Case{"no file", true, false, false},
                             Case{"writes fail", true, true, true}}) {
        SCOPED_TRACE(test.name);
        if (test.pak)
            pak_test::insert_pak(console, test.file ? background : Bytes{});
        else
            memory_pak::remove_image();
        memory_pak::fail_writes(test.failing_writes);
        const Bytes image = memory_pak::image();
        for (dideve_func_t* function : writers) {
            // 0x4DE0 and 0x1DD0 are the largest parts moved at `first` and at `second` in these
            // tests, so the fills cover what each function reads or writes.
            console.ram().write_bytes(first, pattern(0x4DE0, 21));
            console.ram().write_bytes(second, pattern(0x1DD0, 22));
            EXPECT_NE(call(function, {0, first, second}), 0u);
        }
        // Reads still work on a pak that only refuses writes, so they are tried just in the cases
        // without a pak or a file.
        if (!test.failing_writes) {
            for (dideve_func_t* function : readers) {
                console.ram().write_bytes(first, Bytes(0x4DE0, 0xEE));
                console.ram().write_bytes(second, Bytes(0x1DD0, 0xEE));
                EXPECT_NE(call(function, {0, first, second}), 0u);
                EXPECT_EQ(console.ram().read_bytes(first, 0x4DE0), Bytes(0x4DE0, 0xEE));
                EXPECT_EQ(console.ram().read_bytes(second, 0x1DD0), Bytes(0x1DD0, 0xEE));
            }
        }
        // Called apart from the other writers because its arguments come in another order, with
        // the port third.
        EXPECT_NE(call(func_80264340, {first, second, 0, 2}), 0u);
        memory_pak::fail_writes(false);
        // The failed writes must have made no file where there was none, and an existing one must
        // still be found; the image comparison then covers every byte of the pak.
        EXPECT_EQ(call(func_802649A8, {0}), test.file ? 1u : 0u);
        EXPECT_EQ(memory_pak::image(), image);
    }
}

// Ports with a Controller Pak on record are left alone; the others are
// probed again, which rewrites their state.
TEST_F(SaveFile, PortsWithoutAPakOnRecordAreProbedAgain) {
    pak_test::insert_pak(console);
    Bytes flags;
    pak_test::run_with_pak(console, [&](uint8_t* rdram, dideve_context* ctx) {
        // As the controllers' start left them, then marked to show a probe.
        const Bytes marked{0x42, 0x40, 0x43, 0x41};
        for (uint32_t port = 0; port < 4; ++port)
            dideve::memory::byte(rdram, boot::port_flags + port) = marked[port];
        // The kept marks 0x42 and 0x43 have bit 0x02 set, the probed ones 0x40 and 0x41 do not.
        // Bit 0x40 is what shows a rewrite, since the probe leaves plain 1 and 0.
        call_game(rdram, ctx, func_802649D4, {});
        for (uint32_t port = 0; port < 4; ++port)
            flags.push_back(dideve::memory::byte(rdram, boot::port_flags + port));
    });
    EXPECT_EQ(flags, (Bytes{0x42, 1, 0x43, 0})) << "port 1 has a controller without a pak, port 3 nothing";
}

// The fields lie without gaps, so the name starts at 0x802B8A4E, off a word boundary, and is read
// as bytes. The first word, 0x7AB8, equals the end of the second table in the file, 0x2CD8 +
// 0x4DE0.
TEST_F(SaveFile, TheNoteDescriptorNamesTheGamesFile) {
    // Filled when the test's console was prepared: the codes and the name
    // in the pak's character codes (letters from 0x1A, space 0x0F).
    EXPECT_EQ(console.ram().read_word(0x802B8A40), 0x7AB8u);
    EXPECT_EQ(console.ram().read_word(0x802B8A44), 0x4E514F45u);
    EXPECT_EQ(console.ram().read_half(0x802B8A48), 0x3031u);
    EXPECT_EQ(console.ram().read_bytes(0x802B8A4A, 4), Bytes(4, 0));
    const Bytes name{0x2A, 0x2E, 0x1A, 0x2B, 0x27, 0x0F, 0x2C, 0x1A, 0x2F, 0x1E, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(console.ram().read_bytes(0x802B8A4E, 16), name);
}

} // namespace
