// The game's file system on a synthetic ROM: set-up, opening by index,
// identifier and name, plain reads in DMA chunks, seeks, characters and lines.
#include "boot_test_console.hpp"
#include "fakes.hpp"
#include "library_data.hpp"
#include "lzo_streams.hpp"
#include "rom_image.hpp"

#include <boot/names.hpp>

#include <divederirid/message_queues.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using boot_test::BootConsole;
using boot_test::fakes;
using dideve::memory::word;

constexpr uint32_t heap_memory = 0x80400000;
constexpr uint32_t destination = 0x80500000;
constexpr uint32_t name_address = 0x80580000;

// The shifted index makes each block of 256 bytes differ from the one before, so a chunk copied
// twice or to the wrong place shows up. With seed 3, byte 0 is 3 and byte 256 is 3 ^ 1 = 2;
// without the shift both would be 3.
std::vector<uint8_t> pattern(size_t size, uint32_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((i * 7 + seed) ^ (i >> 8));
    return bytes;
}

std::vector<uint8_t> text(const std::string& value) { return {value.begin(), value.end()}; }

// Gives each test a fresh file system of four files. They are handed to the ROM out of name order,
// so an index means a slot of the sorted table (ALPHA 0, BETA 1, GAMMA 2, ZULU 3), while offsets
// keeps the order in which they were handed over.
class FileSystem : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        // 0x4124 bytes: more than 0x4000 and not a multiple of 16, so a read of the whole file has
        // an uneven tail.
        big = pattern(0x4001 + 0x123, 3);
        compressed_source = pattern(0x5000, 9);
        for (size_t i = 0; i < compressed_source.size(); i += 64)
            compressed_source[i] = 0; // some repeats for the compressor
        offsets = boot_test::load_file_system_rom({
            {"GAMMA.TXT", 5, text("one\ntwo\nthree"), 13},
            {"ALPHA.BIN", 5, big, static_cast<uint32_t>(big.size())},
            {"BETA.LZO", 1, boot_test::lzo_compress(compressed_source, false),
             static_cast<uint32_t>(compressed_source.size())},
            {"ZULU.LONG.NAME.23.CHARS", 5, text("zulu"), 4},
        });
        // Names are upper-cased with the character classes of the game's image.
        boot_test::plant_character_classes(console.rdram());
        console.call(heap_init, {heap_memory, 0x40000});
        // The start-up creates the transfer queue before the file system.
        osCreateMesgQueue(console.rdram(), static_cast<int32_t>(boot::dma_queue),
                          static_cast<int32_t>(boot::dma_queue_messages), 1);
        // A result other than 0 is a fatal failure, and googletest then skips the test body, so
        // the tests can count on a filled table.
        ASSERT_EQ(console.call_on_console_thread(fs_init, {boot_test::file_system_rom}), 0u);
    }

    // Returns the address of the open file's record, or 0 when nothing was opened. The name
    // travels by its address in console RAM, and each call overwrites the name written before.
    uint32_t open_named(const std::string& name) {
        console.ram().write_string(name_address, name);
        return console.call_on_console_thread(func_80001C2C, {name_address});
    }

    BootConsole console;
    std::vector<uint8_t> big;
    std::vector<uint8_t> compressed_source;
    std::vector<uint32_t> offsets; // GAMMA, ALPHA, BETA, ZULU
};

TEST_F(FileSystem, InitCopiesHeaderAndSortedTableThroughDmaRead) {
    EXPECT_EQ(console.call(func_80001A04), 4u);
    EXPECT_EQ(word(console.rdram(), boot::fs_header_rom), boot_test::file_system_rom);
    const uint32_t table = word(console.rdram(), boot::fs_table);
    EXPECT_EQ(console.ram().read_string(table), "ALPHA.BIN");
    // Entries are 40 bytes, so this is slot 2. GAMMA.TXT was handed to the ROM first, which shows
    // that the table is in name order.
    EXPECT_EQ(console.ram().read_string(table + 80), "GAMMA.TXT");
    ASSERT_EQ(fakes().code_dmas.size(), 2u);
    EXPECT_EQ(fakes().code_dmas[0].rom, boot_test::file_system_rom);
    EXPECT_EQ(fakes().code_dmas[0].size, 16u);
    // The done record carries the ROM address just after the bytes read, here the start plus the
    // 16 bytes of the header.
    EXPECT_EQ(fakes().dma_dones[0].rom, boot_test::file_system_rom + 16);
    EXPECT_EQ(fakes().code_dmas[1].size, 4u * 40);
    EXPECT_TRUE(fakes().prints.empty());
}

// The value of how decides which input counts: by_name uses file_name, the other two use number,
// and the input left over is ignored.
struct OpenCase {
    const char* name;
    enum { index, identifier, by_name } how;
    uint32_t number;
    std::string file_name;
    int expected; // slot in the sorted table, or -1 for no file
};

void PrintTo(const OpenCase& test, std::ostream* out) { *out << test.name; }

class FileOpen : public FileSystem, public testing::WithParamInterface<OpenCase> {};

TEST_P(FileOpen, OpensInRangeAndRefusesTheRest) {
    const OpenCase& test = GetParam();
    uint32_t file = 0;
    if (test.how == OpenCase::index)
        file = console.call_on_console_thread(func_80001AAC, {test.number});
    else if (test.how == OpenCase::identifier)
        file = console.call_on_console_thread(func_80001B64, {test.number});
    else
        file = open_named(test.file_name);
    // The count is 1 for names the table holds as well as for missing ones, so the scan is not a
    // mere fallback.
    if (test.how == OpenCase::by_name) {
        EXPECT_EQ(fakes().scanned_names.size(), 1u) << "the product's scan runs for every name";
    }
    if (test.expected < 0) {
        EXPECT_EQ(file, 0u);
        return;
    }
    ASSERT_NE(file, 0u);
    // The expected slot times 40 gives the entry: BETA.LZO in slot 1 lies at table + 40. The word
    // at 0x1C of an entry counts from the start of the file system, so the ROM base is added to
    // get an address.
    const uint32_t entry = word(console.rdram(), boot::fs_table) + static_cast<uint32_t>(test.expected) * 40;
    const uint32_t start = boot_test::file_system_rom + word(console.rdram(), entry + 0x1C);
    // Word 0x00 of the record is the read position and word 0x08 the file's start; they are equal
    // right after opening. Seeks and reads move the first and measure from the second.
    EXPECT_EQ(word(console.rdram(), file + 0x00), start);
    EXPECT_EQ(word(console.rdram(), file + 0x08), start);
    // The record does not keep the entry's order: the kind comes from 0x20, the expanded size from
    // 0x18 and the stored length from 0x24. For BETA.LZO the last two differ, so a swap would
    // fail.
    EXPECT_EQ(word(console.rdram(), file + 0x18), word(console.rdram(), entry + 0x20));
    EXPECT_EQ(word(console.rdram(), file + 0x1C), word(console.rdram(), entry + 0x18));
    EXPECT_EQ(word(console.rdram(), file + 0x20), word(console.rdram(), entry + 0x24));
    EXPECT_EQ(word(console.rdram(), file + 0x24), entry);
}

// An entry has 24 bytes before its size field, so a name keeps at most 23 characters and its NUL.
// The long zulu name matches slot 3 because its first 23 characters, upper-cased, are the whole
// table name. The long ALPHA name is cut to ALPHA.BIN.ALPHA.BIN.ALP, which begins with a real name
// but equals none.
INSTANTIATE_TEST_SUITE_P(Cases, FileOpen,
                         testing::Values(OpenCase{"first_index", OpenCase::index, 0, "", 0},
                                         OpenCase{"last_index", OpenCase::index, 2, "", 2},
                                         OpenCase{"index_equal_to_count", OpenCase::index, 4, "", -1},
                                         OpenCase{"negative_index", OpenCase::index, 0xFFFFFFFF, "", -1},
                                         OpenCase{"first_identifier", OpenCase::identifier, 0x0A000001, "", 0},
                                         OpenCase{"identifier_below_the_first", OpenCase::identifier, 0x0A000000, "",
                                                  -1},
                                         OpenCase{"name_in_lower_case", OpenCase::by_name, 0, "beta.lzo", 1},
                                         OpenCase{"last_name", OpenCase::by_name, 0, "GAMMA.TXT", 2},
                                         OpenCase{"missing_name", OpenCase::by_name, 0, "DELTA.BIN", -1},
                                         OpenCase{"name_longer_than_any_table_name", OpenCase::by_name, 0,
                                                  "ALPHA.BIN.ALPHA.BIN.ALPHA.BIN.ALPHA.BIN", -1},
                                         OpenCase{"long_name_cut_to_the_table_length", OpenCase::by_name, 0,
                                                  "zulu.long.name.23.chars.and.more", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileSystem, NameTheBinarySearchMissesIsOpenedWhenTheProductsScanFindsIt) {
    // The scan answers through registers: r19 = 1 says that a file was found and r16 is its slot.
    // Slot 2 leads to the entry at table + 2 * 40 = table + 80.
    fakes().on_fs_scan = [](uint8_t*, dideve_context* ctx) {
        ctx->r19 = 1;
        ctx->r16 = 2;
    };
    const uint32_t file = open_named("ADDED.BY.PRODUCT");
    ASSERT_NE(file, 0u);
    EXPECT_EQ(word(console.rdram(), file + 0x24), word(console.rdram(), boot::fs_table) + 80);
    EXPECT_EQ(fakes().scanned_names, (std::vector<uint32_t>{0}));
}

TEST_F(FileSystem, NameBeforeTheFileSystemIsSetUpStillGoesToTheProductsScan) {
    // ALPHA.BIN is in the table, so the refusal below comes from the cleared header pointer and
    // not from a failed search.
    word(console.rdram(), boot::fs_header) = 0;
    EXPECT_EQ(open_named("ALPHA.BIN"), 0u);
    EXPECT_EQ(fakes().scanned_names.size(), 1u);
}

TEST_F(FileSystem, PlainReadCopiesInChunksAndClampsToTheFile) {
    const uint32_t file = console.call_on_console_thread(func_80001AAC, {0});
    // Asks for 0x10000 bytes of a file of 0x4124; the result is the count really copied.
    const uint32_t read = console.call_on_console_thread(func_80001EE8, {destination, 1, 0x10000, file});
    ASSERT_EQ(read, big.size());
    EXPECT_EQ(console.ram().read_bytes(destination, big.size()), big);
    EXPECT_EQ(console.call(func_80001DBC, {file}), 0u) << "at the end, not past it";

    // Origin 2 counts back from the end, so this leaves 4 bytes to read and the request for 10
    // returns 4. The position then stands exactly at the file's end.
    EXPECT_EQ(console.call(func_80001DE0, {file, 4, 2}), 0u);
    EXPECT_EQ(console.call_on_console_thread(func_80001EE8, {destination, 1, 10, file}), 4u);
    EXPECT_EQ(word(console.rdram(), file), offsets[1] + big.size());
}

// Origins are 0 for the start, 1 for the current position and 2 for the end, where the offset is
// subtracted: 3 from the end of the 13-byte file is position 10. A target outside the file is
// clamped to the nearer end and reported as 0xFFFFFFFF, so 1 - 2 = -1 gives position 0, and 20
// gives 13.
struct SeekCase {
    const char* name;
    int32_t offset;
    uint32_t origin;
    int32_t start_at; // position before, from the file's start
    int32_t expected_at;
    uint32_t result;
};

void PrintTo(const SeekCase& test, std::ostream* out) { *out << test.name; }

class FileSeek : public FileSystem, public testing::WithParamInterface<SeekCase> {};

TEST_P(FileSeek, MovesAndClampsToTheFile) {
    const SeekCase& test = GetParam();
    const uint32_t file = console.call_on_console_thread(func_80001AAC, {2});
    const uint32_t start = word(console.rdram(), file + 8);
    // Writes the position straight into the record, so that the case does not depend on an earlier
    // seek.
    word(console.rdram(), file) = start + static_cast<uint32_t>(test.start_at);
    EXPECT_EQ(console.call(func_80001DE0, {file, static_cast<uint32_t>(test.offset), test.origin}), test.result);
    EXPECT_EQ(word(console.rdram(), file), start + static_cast<uint32_t>(test.expected_at));
}

INSTANTIATE_TEST_SUITE_P(Cases, FileSeek,
                         testing::Values(SeekCase{"from_start", 5, 0, 9, 5, 0}, SeekCase{"from_current", 3, 1, 4, 7, 0},
                                         SeekCase{"from_end", 3, 2, 0, 10, 0},
                                         SeekCase{"before_start", -2, 1, 1, 0, 0xFFFFFFFF},
                                         SeekCase{"beyond_end", 20, 0, 0, 13, 0xFFFFFFFF}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileSystem, CharactersAndLinesEndWithTheFile) {
    const uint32_t file = console.call_on_console_thread(func_80001AAC, {2});
    std::vector<std::string> lines;
    // A return of 0 means that nothing was left to read. The last line has no newline and is still
    // returned, so the loop ends one call after it.
    for (;;) {
        const uint32_t line = console.call_on_console_thread(func_800022CC, {destination, 16, file});
        if (line == 0)
            break;
        EXPECT_EQ(line, destination);
        lines.push_back(console.ram().read_string(destination));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"one\n", "two\n", "three"}));
    EXPECT_EQ(console.call_on_console_thread(func_800020FC, {file}), 0xFFFFFFFFu);

    console.call(func_80001DE0, {file, 0, 0});
    // The old text makes sure that the empty string below comes from a NUL the call has stored,
    // not from memory that was already zero.
    console.ram().write_string(destination, "xyz");
    EXPECT_EQ(console.call_on_console_thread(func_800022CC, {destination, 1, file}), destination);
    EXPECT_EQ(console.ram().read_string(destination), "") << "a capacity of 1 stores only the NUL";
    console.ram().write_string(destination, "xyz");
    EXPECT_EQ(console.call_on_console_thread(func_800022CC, {destination, 0, file}), destination);
    EXPECT_EQ(console.ram().read_string(destination), "") << "so does a capacity of 0";
    // Room for 3 holds two characters and the NUL. Getting "on", the start of the file, also
    // proves that the calls with capacities 1 and 0 consumed nothing.
    EXPECT_EQ(console.call_on_console_thread(func_800022CC, {destination, 3, file}), destination);
    EXPECT_EQ(console.ram().read_string(destination), "on");
}

TEST_F(FileSystem, CompressedFileReadsThroughTheDecoder) {
    const uint32_t file = open_named("BETA.LZO");
    ASSERT_NE(file, 0u);
    // The request and the result count expanded bytes, not the shorter or longer stream stored in
    // the ROM.
    const uint32_t read = console.call_on_console_thread(func_80001EE8, {destination, 1, 0x5000, file});
    EXPECT_EQ(read, compressed_source.size());
    EXPECT_EQ(console.ram().read_bytes(destination, compressed_source.size()), compressed_source);
}

TEST_F(FileSystem, DmaReadOfNothingStillTellsTheProduct) {
    // The set-up has already recorded its header and table transfers, which would shift the
    // indexes used below.
    fakes().code_dmas.clear();
    fakes().dma_dones.clear();
    console.call_on_console_thread(dma_read, {0x1000, destination, 0});
    ASSERT_EQ(fakes().code_dmas.size(), 1u);
    EXPECT_EQ(fakes().dma_dones[0].rom, 0x1000u);
    EXPECT_EQ(fakes().dma_dones[0].destination, destination);

    console.call_on_console_thread(dma_read, {offsets[1], destination, 0x4001});
    EXPECT_EQ(console.ram().read_bytes(destination, 0x4001), std::vector<uint8_t>(big.begin(), big.begin() + 0x4001));
    // The second done record belongs to the second call and already holds the end of the whole
    // transfer, 0x4001 past the start.
    EXPECT_EQ(fakes().dma_dones[1].rom, offsets[1] + 0x4001);
}

TEST_F(FileSystem, PlainReadStopsTheDispatcherAndRunsAtNinety) {
    const uint32_t file = console.call_on_console_thread(func_80001AAC, {2});
    fakes().calls.clear();
    console.call_on_console_thread(func_80001EE8, {destination, 1, 4, file});
    // The whole log is compared, so the order counts: the dispatcher is stopped before the
    // priority rises to 90 and started again after it is back at 50. A second stop or start would
    // fail too.
    EXPECT_EQ(fakes().calls,
              (std::vector<std::string>{"stop " + std::to_string(boot::dispatcher_thread_record), "priority 90",
                                        "priority 50", "start " + std::to_string(boot::dispatcher_thread_record)}));
}

} // namespace
