// Runs the WebSocket fuzz target briefly on mutations of a phone's real
// traffic, so every build (and the sanitizer build) exercises it.
#include <velmor_test/byte_mutation.hpp>

#include <gtest/gtest.h>

#include <random>
#include <string>

// Two well-formed inputs are built below; each round copies one, damages it one to four times and
// hands it to this entry point, whose C linkage must match the fuzz target's definition for the
// test to link.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

std::vector<uint8_t> frame(uint8_t first, const std::string& payload) {
    // Holds only for payloads up to 125 bytes, since 126 and 127 in the low seven bits announce a
    // longer length field.
    std::vector<uint8_t> bytes = {first, static_cast<uint8_t>(0x80 | payload.size()), 1, 2, 3, 4};
    for (size_t i = 0; i < payload.size(); i++)
        bytes.push_back(static_cast<uint8_t>(payload[i] ^ (1 + i % 4)));
    return bytes;
}

std::vector<std::vector<uint8_t>> seeds() {
    std::vector<uint8_t> traffic = {7};
    for (const auto& part : {frame(0x81, "s 40960 0.500 -1.000"), frame(0x81, "c slot+"), frame(0x89, "hi"),
                             frame(0x81, "s 0 0.000 0.000"), frame(0x88, "")})
        traffic.insert(traffic.end(), part.begin(), part.end());
    // The length bytes 0x01 0x00 announce 256 bytes, exactly what the resize adds after the four
    // mask bytes.
    std::vector<uint8_t> long_length = {3, 0x81, 0x80 | 126, 0x01, 0x00, 9, 9, 9, 9};
    long_length.resize(long_length.size() + 256, 's');
    return {traffic, long_length};
}

// Lengths are the frames' weak point: a length byte at the position.
void mutate(std::vector<uint8_t>& input, std::mt19937& random) {
    velmor_test::mutate_bytes(input, random, [&](std::vector<uint8_t>& bytes, std::size_t position) {
        static constexpr uint8_t lengths[] = {0x7D, 0x7E, 0x7F, 0xFE, 0xFF, 0x10, 0x00};
        // Keeps the write inside the input when the position is at or past its end.
        if (position < bytes.size())
            bytes[position] = lengths[random() % std::size(lengths)];
    });
}

} // namespace

TEST(WebSocketFramesFuzz, MutatedTrafficIsReadOrRefusedCleanly) {
    // The fixed seed gives the same random sequence on every run, so a failing round can be
    // repeated.
    std::mt19937 random(2027);
    const std::vector<std::vector<uint8_t>> starts = seeds();
    for (int round = 0; round < 4000; round++) {
        std::vector<uint8_t> input = starts[random() % starts.size()];
        const int mutations = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < mutations; i++)
            mutate(input, random);
        ASSERT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
    }
}
