// The game's LZO1X decoder against streams that liblzo2 compressed: whole
// files streamed through the 8 KiB staging buffer at many split points, the
// in-memory form, and damaged streams that must not write outside their
// destination.
#include "boot_test_console.hpp"
#include "fakes.hpp"
#include "lzo_streams.hpp"
#include "rom_image.hpp"

#include <boot/names.hpp>

#include <divederirid/message_queues.hpp>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using boot_test::BootConsole;
using dideve::memory::word;

constexpr uint32_t heap_memory = 0x80400000;
constexpr uint32_t destination = 0x80500000;
constexpr uint32_t compressed_copy = 0x80300000;
constexpr uint32_t open_file = 0x80580000;
constexpr uint8_t guard = 0xC5;

// Text-like data with repeats near and far, runs and noise.
std::vector<uint8_t> sample(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> data;
    const std::string words[] = {"quarn ", "ostrel ", "league ", "season ", "goal ", "\n"};
    while (data.size() < size) {
        const uint32_t choice = random() % 10;
        if (choice < 5) {
            const std::string& word_text = words[random() % 6];
            data.insert(data.end(), word_text.begin(), word_text.end());
        } else if (choice < 7 && data.size() > 0x5000) {
            const size_t from = data.size() - 0x4000 - random() % 0x800; // a far match
            for (size_t i = 0; i < 40; ++i)
                data.push_back(data[from + i]);
        } else if (choice < 8) {
            data.insert(data.end(), random() % 300, static_cast<uint8_t>(random()));
        } else {
            for (int i = 0; i < 20; ++i)
                data.push_back(static_cast<uint8_t>(random()));
        }
    }
    data.resize(size);
    return data;
}

class Decoder : public testing::Test {
protected:
    void SetUp() override { boot_test::reset_fakes(); }

    // Puts the stream in the ROM at an offset and decodes it as an open file
    // of the given size; returns v0.
    uint32_t decode_file(const std::vector<uint8_t>& stream, uint32_t size) {
        const uint32_t rom = boot_test::load_file_system_rom({{"DATA.LZO", 1, stream, size}})[0];
        osCreateMesgQueue(console.rdram(), static_cast<int32_t>(boot::file_queue),
                          static_cast<int32_t>(boot::file_queue_messages), 4);
        word(console.rdram(), open_file + 0x00) = rom;
        word(console.rdram(), open_file + 0x08) = rom;
        word(console.rdram(), open_file + 0x18) = 1;
        word(console.rdram(), open_file + 0x1C) = size;
        word(console.rdram(), open_file + 0x20) = static_cast<uint32_t>(stream.size());
        rom_start = rom;
        const std::vector<uint8_t> guards(size + 0x100, guard);
        console.ram().write_bytes(destination - 0x80, guards);
        return console.call_on_console_thread(func_8000EFC4,
                                              {open_file, destination, static_cast<uint32_t>(stream.size())});
    }

    void expect_guards_kept(uint32_t size) {
        EXPECT_EQ(console.ram().read_bytes(destination - 0x80, 0x80), std::vector<uint8_t>(0x80, guard));
        EXPECT_EQ(console.ram().read_bytes(destination + size, 0x80), std::vector<uint8_t>(0x80, guard));
    }

    BootConsole console;
    uint32_t rom_start = 0;
};

struct StreamCase {
    const char* name;
    size_t size;
    uint32_t seed;
    bool best;
};

void PrintTo(const StreamCase& test, std::ostream* out) { *out << test.name; }

class DecoderStreams : public Decoder, public testing::WithParamInterface<StreamCase> {};

TEST_P(DecoderStreams, ExpandsReferenceStreamsExactly) {
    const StreamCase& test = GetParam();
    const std::vector<uint8_t> data = sample(test.size, test.seed);
    const std::vector<uint8_t> stream = boot_test::lzo_compress(data, test.best);
    const auto size = static_cast<uint32_t>(data.size());
    EXPECT_EQ(decode_file(stream, size), size);
    EXPECT_EQ(console.ram().read_bytes(destination, size), data);
    EXPECT_EQ(word(console.rdram(), open_file), rom_start + stream.size()) << "the whole stream was read";
    expect_guards_kept(size);

    // The in-memory form over the same stream; its length argument is not
    // used, so a wrong one changes nothing.
    console.ram().write_bytes(compressed_copy, stream);
    for (const uint32_t told_length : {static_cast<uint32_t>(stream.size()), 0u, 1u}) {
        const std::vector<uint8_t> cleared(size, 0);
        console.ram().write_bytes(destination, cleared);
        EXPECT_EQ(console.call(func_8000EFA4, {compressed_copy, told_length, destination}), size) << told_length;
        EXPECT_EQ(console.ram().read_bytes(destination, size), data) << told_length;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DecoderStreams,
                         testing::Values(StreamCase{"tiny_fast", 5, 1, false}, StreamCase{"tiny_best", 40, 2, true},
                                         StreamCase{"one_chunk", 0x1800, 3, false},
                                         StreamCase{"many_chunks_fast", 0x12000, 4, false},
                                         StreamCase{"many_chunks_best", 0x12000, 5, true},
                                         StreamCase{"large_best", 0x30001, 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Streams whose chunk boundaries fall at many different places inside
// instructions: distance bytes, run lengths and trailing-literal counts.
TEST_F(Decoder, SplitsAtEveryPlaceAcrossTheStagingBoundaryDecodeAsContiguous) {
    for (uint32_t shift = 0; shift < 40; ++shift) {
        const std::vector<uint8_t> data = sample(0x18000 + shift * 37, 100 + shift);
        const std::vector<uint8_t> stream = boot_test::lzo_compress(data, shift % 2 == 0);
        ASSERT_GT(stream.size(), 0x2000u);
        const auto size = static_cast<uint32_t>(data.size());
        ASSERT_EQ(decode_file(stream, size), size) << "shift " << shift;
        ASSERT_EQ(console.ram().read_bytes(destination, size), data) << "shift " << shift;
    }
}

TEST_F(Decoder, StreamOfExactlyOneStagingBufferEndsAtItsMarker) {
    std::mt19937 random(7);
    std::vector<uint8_t> data;
    std::vector<uint8_t> stream;
    for (size_t size = 0x1E00; size < 0x2100; ++size) {
        data.resize(size);
        for (uint8_t& value : data)
            value = static_cast<uint8_t>(random());
        stream = boot_test::lzo_compress(data, false);
        if (stream.size() == 0x2000)
            break;
    }
    ASSERT_EQ(stream.size(), 0x2000u);
    const auto size = static_cast<uint32_t>(data.size());
    EXPECT_EQ(decode_file(stream, size), size);
    EXPECT_EQ(console.ram().read_bytes(destination, size), data);
    EXPECT_EQ(word(console.rdram(), boot::decoder_remaining), 0u);
}

// A file's size field is what its reader sees; a well-formed stream behind
// a smaller one still decodes whole.
TEST_F(Decoder, SizeFieldSmallerThanTheStreamDoesNotCutIt) {
    const std::vector<uint8_t> data = sample(0x9000, 12);
    const std::vector<uint8_t> stream = boot_test::lzo_compress(data, false);
    const auto size = static_cast<uint32_t>(data.size());
    EXPECT_EQ(decode_file(stream, size / 4), size);
    EXPECT_EQ(console.ram().read_bytes(destination, size), data);
}

struct DamageCase {
    const char* name;
    size_t cut_at;  // bytes kept of the stream, 0 for all
    size_t flip_at; // a byte set to 0xFF, or 0 for none
};

void PrintTo(const DamageCase& test, std::ostream* out) { *out << test.name; }

class DecoderDamage : public Decoder, public testing::WithParamInterface<DamageCase> {};

// A damaged stream ends without touching anything before its destination;
// one cut short has written a beginning of the file and no more.
TEST_P(DecoderDamage, StopsWithoutWritingBeforeTheDestination) {
    const DamageCase& test = GetParam();
    const std::vector<uint8_t> data = sample(0x9000, 11);
    std::vector<uint8_t> stream = boot_test::lzo_compress(data, false);
    if (test.cut_at != 0)
        stream.resize(test.cut_at);
    if (test.flip_at != 0)
        stream[test.flip_at] = 0xFF;
    const auto size = static_cast<uint32_t>(data.size());
    const uint32_t written = decode_file(stream, size);
    EXPECT_EQ(console.ram().read_bytes(destination - 0x80, 0x80), std::vector<uint8_t>(0x80, guard));
    if (test.cut_at != 0) {
        ASSERT_LE(written, size);
        EXPECT_EQ(console.ram().read_bytes(destination, written),
                  std::vector<uint8_t>(data.begin(), data.begin() + written));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DecoderDamage,
                         testing::Values(DamageCase{"cut_in_the_first_chunk", 0x1000, 0},
                                         DamageCase{"cut_after_a_refill", 0x2345, 0},
                                         DamageCase{"far_distance_bytes", 0, 0x10},
                                         DamageCase{"corrupted_late", 0, 0x2001}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
