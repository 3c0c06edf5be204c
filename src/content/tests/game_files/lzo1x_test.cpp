// LZO1X decompression against streams made by liblzo2, and streams that
// must be refused without reading or writing out of bounds.
#include <content/game_files.hpp>

#include <gtest/gtest.h>

#include <lzo/lzo1x.h>

#include <random>

namespace {

enum class Level { fast, best };

std::vector<uint8_t> compress(const std::vector<uint8_t>& data, Level level) {
    // LZO wants lzo_init before its other calls; the static runs it once per process.
    static const bool ready = lzo_init() == LZO_E_OK;
    EXPECT_TRUE(ready);
    // Data that doesn't compress grows, and this is LZO's bound for the worst case: 5000 bytes of
    // noise get 5379. The work memory below is sized for the 999 compressor, which needs more than
    // the fast one, so it serves both.
    std::vector<uint8_t> out(data.size() + data.size() / 16 + 64 + 3);
    std::vector<uint8_t> work(LZO1X_999_MEM_COMPRESS);
    lzo_uint length = out.size();
    if (level == Level::fast)
        lzo1x_1_compress(data.data(), data.size(), out.data(), &length, work.data());
    else
        lzo1x_999_compress(data.data(), data.size(), out.data(), &length, work.data());
    out.resize(length);
    return out;
}

// Text-like data with repeats near and far (beyond 16 KiB), long runs of
// one byte (long lengths) and noise (long literal runs).
std::vector<std::vector<uint8_t>> samples() {
    std::mt19937 random(89);
    std::vector<uint8_t> noise(5000);
    for (uint8_t& b : noise)
        b = static_cast<uint8_t>(random());
    std::vector<uint8_t> mixed;
    for (int block = 0; block < 40; ++block) {
        const std::string words = "team " + std::to_string(block % 7) + " plays at home; ";
        for (int k = 0; k < 30; ++k)
            mixed.insert(mixed.end(), words.begin(), words.end());
        // The last block reads noise up to index 3937, within its 5000 bytes.
        mixed.insert(mixed.end(), noise.begin() + block * 100, noise.begin() + block * 100 + 37);
    }
    mixed.insert(mixed.end(), mixed.begin(), mixed.begin() + 3000);
    // TruncatedStreamsAreRefused picks the mixed sample by its index 3, so the order matters.
    return {{'a'}, std::vector<uint8_t>(70000, 0x5A), noise, mixed};
}

TEST(Lzo1x, DecodesWhatTheReferenceEncodes) {
    for (const auto& data : samples()) {
        for (const Level level : {Level::fast, Level::best}) {
            SCOPED_TRACE(testing::Message() << data.size() << " bytes, level " << static_cast<int>(level));
            const std::vector<uint8_t> stream = compress(data, level);
            // The leftover bytes show that decoding replaces what the vector held and doesn't
            // append to it.
            std::vector<uint8_t> out{1, 2, 3};
            EXPECT_TRUE(quarn::lzo1x_decompress(stream.data(), stream.size(), data.size(), out));
            EXPECT_EQ(out, data);
            // The size is an exact demand, not an upper limit: a good stream fails when it is off
            // by one either way.
            EXPECT_FALSE(quarn::lzo1x_decompress(stream.data(), stream.size(), data.size() + 1, out))
                << "one byte short of the size";
            EXPECT_FALSE(quarn::lzo1x_decompress(stream.data(), stream.size(), data.size() - 1, out))
                << "output past the size";
        }
    }
}

TEST(Lzo1x, TruncatedStreamsAreRefused) {
    const std::vector<uint8_t> data = samples()[3];
    const std::vector<uint8_t> stream = compress(data, Level::best);
    for (std::size_t length = 0; length < stream.size(); length += 1 + length / 8) {
        // The copy has its own allocation, so reading past the cut leaves the buffer instead of
        // finding the rest of the stream.
        std::vector<uint8_t> cut(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(length));
        std::vector<uint8_t> out;
        EXPECT_FALSE(quarn::lzo1x_decompress(cut.data(), cut.size(), data.size(), out)) << length;
    }
}

TEST(Lzo1x, HandMadeStreams) {
    struct Case {
        const char* name;
        std::vector<uint8_t> stream;
        std::size_t expected;
        bool decodes;
    };
    // A first byte above 17 stands for that many literals less 17: 20 gives three, 30 promises
    // thirteen. 0x40 copies three bytes, and the byte after it sets the distance: 0x00 means 1
    // back, so one literal grows to four bytes, while 0x10 means 129 back, before the output's
    // start. In the last case each further zero adds 255 to a length; 1000 bytes of room leave the
    // end of the input as what stops it.
    const Case cases[] = {
        {"no input, even for no output", {}, 0, false},
        {"the end instruction alone", {0x11, 0, 0}, 0, true},
        {"three literals, then the end", {20, 'a', 'b', 'c', 0x11, 0, 0}, 3, true},
        {"literals that use up the input", {20, 'a', 'b', 'c'}, 3, true},
        {"a first literal run past the input", {30, 'a', 'b'}, 13, false},
        {"a match before the output's start", {18, 'a', 0x40, 0x10}, 5, false},
        {"a match right behind the literal", {18, 'a', 0x40, 0x00, 0x11, 0, 0}, 4, true},
        {"a length of zero bytes running off the end", {0x00, 0x00, 0x00}, 1000, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        EXPECT_EQ(quarn::lzo1x_decompress(c.stream.data(), c.stream.size(), c.expected, out), c.decodes) << c.name;
    }
}

} // namespace
