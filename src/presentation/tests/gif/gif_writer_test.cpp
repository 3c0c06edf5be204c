/*
 * Round-trip tests for quarn::GifWriter: RGBA pictures are written to a temporary file, read back
 * with read_gif and compared with the same pixels cut to five bits per channel. The fixture owns
 * the folder and the write-then-read step, while filled and expected_rgb build the input and the
 * colours it should come back as. The last test drives writers directly to see failures reported.
 */
#include "gif_reading.hpp"

#include <presentation/gif_writer.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using Pixels = std::vector<uint8_t>;

// A colour keeps its top five bits per channel, widened back to eight.
uint8_t widened(uint8_t channel) { return static_cast<uint8_t>((channel >> 3) * 255 / 31); }

// Calls colour_at row by row from the top left, so a callback that draws random numbers gives the
// same picture on each run. Alpha is always 255.
Pixels filled(int width, int height, auto&& colour_at) {
    Pixels pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::array<uint8_t, 3> rgb = colour_at(x, y);
            pixels.insert(pixels.end(), {rgb[0], rgb[1], rgb[2], 255});
        }
    return pixels;
}

// Drops alpha and narrows the rest, giving three bytes for every four: a channel of 200 becomes
// 25, then 25 * 255 / 31 = 205.
std::vector<uint8_t> expected_rgb(const Pixels& pixels) {
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i < pixels.size(); i += 4)
        rgb.insert(rgb.end(), {widened(pixels[i]), widened(pixels[i + 1]), widened(pixels[i + 2])});
    return rgb;
}

class GifWriting : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("gif-writer-" + std::to_string(::getpid()));
    fs::path path = folder / "frames.gif";

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    // Closes the writer before reading, so the file is complete by then. The checks inside don't
    // stop the test, so callers look at the returned error first.
    DecodedGif write(int width, int height, const std::vector<Pixels>& frames, int delay = 4) {
        quarn::GifWriter writer;
        EXPECT_TRUE(writer.open(path, width, height));
        for (const Pixels& frame : frames)
            EXPECT_TRUE(writer.add_frame(frame.data(), delay));
        EXPECT_TRUE(writer.close());
        return read_gif(path);
    }
};

TEST_F(GifWriting, AFlatFrameIsOneColourAtIndexZeroWithTheRestBlack) {
    const Pixels flat = filled(7, 5, [](int, int) { return std::array<uint8_t, 3>{200, 100, 51}; });
    const DecodedGif gif = write(7, 5, {flat}, 12);
    ASSERT_EQ(gif.error, "");
    EXPECT_EQ(gif.width, 7);
    EXPECT_EQ(gif.height, 5);
    EXPECT_TRUE(gif.loops_forever);
    ASSERT_EQ(gif.frames.size(), 1U);
    const DecodedFrame& frame = gif.frames[0];
    EXPECT_EQ(frame.delay, 12);
    EXPECT_EQ(frame.indexes, std::vector<uint8_t>(35, 0));
    // All 256 entries are expected even for a single colour: 768 bytes, of which the first three
    // are 205, 98 and 49.
    std::vector<uint8_t> palette(768, 0);
    palette[0] = widened(200);
    palette[1] = widened(100);
    palette[2] = widened(51);
    EXPECT_EQ(frame.palette, palette);
}

// At most 256 distinct 5-bit colours each get a box of their own, so the
// picture comes back exactly; noise keeps the dictionary growing through
// every code width and past 4096 codes many times.
TEST_F(GifWriting, FramesDecodeExactlyThroughEveryCodeWidthAndDictionaryClear) {
    // The fixed seed repeats the same noise on each run. The cases share this generator, so
    // reordering them changes their pictures.
    std::mt19937 random(98);
    std::uniform_int_distribution<int> pick(0, 255);
    std::vector<std::array<uint8_t, 3>> colours;
    // The bits of i are split three to red, three to green and two to blue, and moved to the top
    // of each channel so that the cut to five bits keeps all 256 colours distinct. For example, 9
    // gives 32, 32, 0 and 255 gives 224, 224, 192.
    for (int i = 0; i < 256; ++i)
        colours.push_back({static_cast<uint8_t>((i & 7) << 5), static_cast<uint8_t>((i >> 3 & 7) << 5),
                           static_cast<uint8_t>((i >> 6) << 6)});
    struct Case {
        const char* name;
        int width;
        int height;
        Pixels pixels;
    };
    const Case cases[] = {
        {"noise of 256 colours", 320, 180,
         filled(320, 180, [&](int, int) { return colours[static_cast<size_t>(pick(random))]; })},
        {"noise of 2 colours", 97, 61,
         filled(97, 61, [&](int, int) { return colours[static_cast<size_t>(pick(random) & 1)]; })},
        {"long runs of one colour", 640, 360,
         filled(640, 360, [&](int x, int y) { return colours[static_cast<size_t>((x / 50 + y / 40) % 256)]; })},
        {"one pixel", 1, 1, filled(1, 1, [&](int, int) { return colours[9]; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same picture goes in twice, so anything carried over from the first frame would show
        // up in the second.
        const DecodedGif gif = write(c.width, c.height, {c.pixels, c.pixels});
        ASSERT_EQ(gif.error, "");
        ASSERT_EQ(gif.frames.size(), 2U);
        for (const DecodedFrame& frame : gif.frames) {
            EXPECT_EQ(frame.width, c.width);
            EXPECT_EQ(frame.rgb(), expected_rgb(c.pixels));
        }
    }
}

TEST_F(GifWriting, MoreThan256ColoursUseExactly256CloseEntries) {
    // No channel wraps: red ends at 254, green at 95 * 8 / 3 = 253, and x + y at 222.
    const Pixels gradient = filled(128, 96, [](int x, int y) {
        return std::array<uint8_t, 3>{static_cast<uint8_t>(2 * x), static_cast<uint8_t>(y * 8 / 3),
                                      static_cast<uint8_t>((x + y) % 256)};
    });
    const DecodedGif gif = write(128, 96, {gradient});
    ASSERT_EQ(gif.error, "");
    ASSERT_EQ(gif.frames.size(), 1U);
    const DecodedFrame& frame = gif.frames[0];
    EXPECT_EQ(std::set<uint8_t>(frame.indexes.begin(), frame.indexes.end()).size(), 256U);
    // A box's colour is the mean of colours within its bounds; with 256
    // boxes over this gradient no box spans more than a few 5-bit steps.
    const std::vector<uint8_t> shown = frame.rgb();
    const std::vector<uint8_t> exact = expected_rgb(gradient);
    // The largest error in any single channel of any pixel. Neighbouring 5-bit levels lie about 8
    // apart, so 48 allows slightly less than six steps.
    int worst = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        worst = std::max(worst, std::abs(shown[i] - exact[i]));
    EXPECT_LE(worst, 48);
}

TEST_F(GifWriting, ClosedOrFailedWritersSayFalse) {
    quarn::GifWriter never_opened;
    EXPECT_FALSE(never_opened.close());
    const Pixels pixel{1, 2, 3, 255};
    EXPECT_FALSE(never_opened.add_frame(pixel.data(), 1));

    quarn::GifWriter nowhere;
    // SetUp doesn't create the "missing" folder, so the file can't be created.
    EXPECT_FALSE(nowhere.open(folder / "missing" / "x.gif", 1, 1));

    // The device takes the header into its buffer, then refuses every write.
    quarn::GifWriter full;
    ASSERT_TRUE(full.open("/dev/full", 256, 256));
    // A large, varied picture compresses poorly, so its data outgrows the buffer and the refusal
    // surfaces in add_frame.
    const Pixels noise = filled(256, 256, [](int x, int y) {
        return std::array<uint8_t, 3>{static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 13),
                                      static_cast<uint8_t>(x ^ y)};
    });
    EXPECT_FALSE(full.add_frame(noise.data(), 1));
    // The failure has to stick through later calls. This one passes a single pixel for a 256 by
    // 256 frame, so the writer must refuse before reading the picture.
    EXPECT_FALSE(full.add_frame(pixel.data(), 1));
    EXPECT_FALSE(full.close());
}

} // namespace
