// Image files from a synthetic ROM's file system into the arenas: the three
// arena layouts, whole-file loads through every opener, copies of a file's
// body and of an image's pixels and palette, blank images, and images whose
// headers claim more than their files hold.
#include "boot_test_console.hpp"
#include "fakes.hpp"
#include "image_files.hpp"

#include <boot/names.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using boot_test::BootConsole;
using boot_test::fakes;
using boot_test::ImageFile;
using dideve::memory::byte;
using dideve::memory::word;

// The output areas must not overlap: pixels_out has 0x300 bytes before palette_out, and one test
// fills exactly that many.
constexpr uint32_t header_out = 0x80300000;
constexpr uint32_t pixels_out = 0x80300100;
constexpr uint32_t palette_out = 0x80300400;
constexpr uint32_t name = 0x80300500;
// Identifiers run in step with file indices, so file i is first_identifier + i.
constexpr uint32_t first_identifier = 0x0A000001;

// Heap records: capacity (size - 64), free head, allocated head.
constexpr uint32_t heap_capacity = 0x00;
// The allocated head points to a block's record, which lies 32 bytes below the address the
// allocator returns. That is why the tests add or subtract 32 when they compare the two; an empty
// heap has 0 here.
constexpr uint32_t heap_allocated = 0x08;

// Files in name order, so that a file's index is its place here.
const ImageFile ci4_33x10{"A_CI4.IMG", 16, 33, 10, 5, 6};
// 4 * 4 texels of 2 bytes make 32, so the file is 64 bytes with its header.
const ImageFile rgba_4x4{"B_RGBA.IMG", 8, 4, 4};
// Whole, 32 texel bytes; as pixels (a byte a texel) and a palette it would
// need 96.
const ImageFile i4_8x8{"I_I4.IMG", 17, 8, 8};
const ImageFile ci8_4x4{"J_CI8.IMG", 0, 4, 4};
// Four ordinary files and the four bad images come first, so these two sit at 8 and 9. Adding or
// removing a bad image moves them, and both constants must follow.
constexpr uint32_t i4_index = 8;
constexpr uint32_t ci8_index = 9;
// 34 bytes: just long enough for a 32-byte header and a body of two bytes, 29 and 30.
const std::vector<uint8_t> plain_bytes{'N', 'O', 'T', 'E', 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                       14,  15,  16,  17,  18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};

// The names continue the alphabetical order from E to H. The overstated image needs 170 pixel
// bytes and brings 100. The huge one has 0x10000 * 0x10000 = 2^32 texels, which is 0 in 32 bits,
// so a size computed without care for overflow would appear to fit.
std::vector<ImageFile> bad_images() {
    return {
        {"E_OVERSTATED.IMG", 16, 33, 10, 0, 0, std::vector<uint8_t>(100, 3)},
        {"F_NEGATIVE.IMG", 8, -1, 4, 0, 0, std::vector<uint8_t>(64, 3)},
        {"G_TOO_WIDE.IMG", 0, 2056, 1},
        {"H_HUGE.IMG", 8, 0x10000, 0x10000, 0, 0, std::vector<uint8_t>(64, 3)},
    };
}

// Starts each test with a heap, a ROM of ten files and the two arenas. The tests find blocks
// through the arenas' heap records, so an allocated head of 0 shows that a loader gave back what
// it took.
class ImageFiles : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        // The heap is set up before the file system is started on top of it.
        console.call(heap_init, {0x80400000, 0x80000});
        // The order here fixes each file's index, and with it its identifier: 0 is the CI4 image,
        // 1 the RGBA16 one, 2 the plain file and 3 the one shorter than a header.
        std::vector<boot_test::RomFile> files{
            boot_test::rom_file(ci4_33x10),
            boot_test::rom_file(rgba_4x4),
            {"C_PLAIN.BIN", 5, plain_bytes, static_cast<uint32_t>(plain_bytes.size())},
            {"D_SHORT.BIN", 5, std::vector<uint8_t>(20, 7), 20}};
        for (const ImageFile& bad : bad_images())
            files.push_back(boot_test::rom_file(bad));
        files.push_back(boot_test::rom_file(i4_8x8));
        files.push_back(boot_test::rom_file(ci8_4x4));
        offsets = boot_test::start_image_files(console, files);
    }

    uint8_t* rdram() { return console.rdram(); }
    // Both arena addresses are read afresh on each call, because applying a layout can move arena
    // B and some tests put 0 in arena A's pointer.
    uint32_t arena_a() { return word(rdram(), boot::arena_a_heap); }
    uint32_t arena_b() { return word(rdram(), boot::arena_b_heap); }
    uint32_t allocated_in(uint32_t heap) { return word(rdram(), heap + heap_allocated); }
    // For the functions that read ROM files, which run on the console's thread; the heap and
    // layout functions are called directly.
    uint32_t call(dideve_func_t* function, std::initializer_list<uint32_t> arguments) {
        return console.call_on_console_thread(function, arguments);
    }
    // Covers the two well-formed images the tests compare in full: index 0 is the CI4 image, and
    // another index gives the RGBA16 one.
    std::vector<uint8_t> file_bytes(uint32_t index) {
        return index == 0 ? boot_test::image_file_bytes(ci4_33x10) : boot_test::image_file_bytes(rgba_4x4);
    }

    BootConsole console;
    std::vector<uint32_t> offsets;
};

struct LayoutCase {
    const char* name;
    uint32_t requested;
    uint32_t a_memory, a_size, b_memory, b_size;
};

void PrintTo(const LayoutCase& test, std::ostream* out) { *out << test.name; }

class ArenaLayouts : public ImageFiles, public testing::WithParamInterface<LayoutCase> {};

// One call records the wanted layout and the next applies it, so neither is enough alone. Each
// heap's capacity is its size less 64 bytes of bookkeeping.
TEST_P(ArenaLayouts, EachLayoutSplitsTheRegionBetweenTheTwoArenas) {
    const LayoutCase& test = GetParam();
    console.call(func_80014100, {test.requested});
    console.call(func_8001410C, {});
    EXPECT_EQ(arena_a(), test.a_memory);
    EXPECT_EQ(word(rdram(), test.a_memory + heap_capacity), test.a_size - 64);
    EXPECT_EQ(arena_b(), test.b_memory);
    EXPECT_EQ(word(rdram(), test.b_memory + heap_capacity), test.b_size - 64);
    EXPECT_EQ(test.a_size + test.b_size, 0x10A400u) << "together up to the main segment";
    EXPECT_EQ(word(rdram(), boot::applied_arena_layout), test.requested);
}

// Arena A begins at the same address in each row and B begins where A ends: 0x8013EB00 + 0xFDC00 =
// 0x8023C700. A changed size must move B's start and keep the sum at 0x10A400.
INSTANTIATE_TEST_SUITE_P(Cases, ArenaLayouts,
                         testing::Values(LayoutCase{"front_end", 1, 0x8013EB00, 0xFDC00, 0x8023C700, 0xC800},
                                         LayoutCase{"unused", 2, 0x8013EB00, 0xC800, 0x8014B300, 0xFDC00},
                                         LayoutCase{"match", 3, 0x8013EB00, 0xCBC00, 0x8020A700, 0x3E800}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageFiles, TheSameLayoutAgainEmptiesOnlyArenaAAndUnknownLayoutsChangeNothing) {
    console.call(func_80014100, {3});
    console.call(func_8001410C, {});
    // Arena B needs a live block before the reset; otherwise an emptied B would look the same as
    // an untouched one.
    const uint32_t in_b = console.call(heap_alloc, {0x100, arena_b()});
    ASSERT_NE(in_b, 0u);
    // Likewise for arena A, whose list has to be non-empty for the later zero to mean anything.
    ASSERT_NE(call(func_800142D0, {1, header_out}), 0u);
    // A nonzero value lets the test see that the reset clears this word.
    word(rdram(), boot::arena_reset_word) = 9;
    console.call(func_80014714, {});
    EXPECT_EQ(word(rdram(), boot::arena_reset_word), 0u);
    EXPECT_EQ(allocated_in(arena_a()), 0u) << "arena A starts empty";
    EXPECT_EQ(word(rdram(), arena_a() + heap_capacity), 0xCBC00u - 64);
    EXPECT_EQ(allocated_in(arena_b()), in_b - 32) << "arena B keeps its block";

    // 7 matches no layout, so the request goes through the same two calls but layout 3 stays
    // applied and arena B's block survives.
    console.call(func_80014100, {7});
    console.call(func_8001410C, {});
    EXPECT_EQ(word(rdram(), boot::applied_arena_layout), 3u);
    EXPECT_EQ(allocated_in(arena_b()), in_b - 32);
}

// The loaders share one signature but name the file in different ways; the enum tells the test
// which kind of first argument to pass.
struct LoaderCase {
    const char* name;
    dideve_func_t* loader;
    enum { index, identifier, by_name } argument;
};

void PrintTo(const LoaderCase& test, std::ostream* out) { *out << test.name; }

class WholeFileLoads : public ImageFiles, public testing::WithParamInterface<LoaderCase> {};

TEST_P(WholeFileLoads, LoadTheFileIntoArenaAWithItsHeaderCopiedAndItsTexelsAddressed) {
    const LoaderCase& test = GetParam();
    // Lower case on purpose: the file is stored as B_RGBA.IMG, so the lookup by name has to ignore
    // case.
    console.ram().write_string(name, "b_rgba.img");
    const uint32_t argument = test.argument == LoaderCase::index        ? 1
                              : test.argument == LoaderCase::identifier ? first_identifier + 1
                                                                        : name;
    const uint32_t block = call(test.loader, {argument, header_out});
    ASSERT_EQ(block, allocated_in(arena_a()) + 32) << "the newest block of arena A";
    const std::vector<uint8_t> file = file_bytes(1);
    std::vector<uint8_t> expected = file;
    // The loader replaces the header word at 0x18 with the address of the texels, block + 32,
    // stored high byte first. All other bytes must match the ROM file.
    expected[0x18] = static_cast<uint8_t>((block + 32) >> 24);
    expected[0x19] = static_cast<uint8_t>((block + 32) >> 16);
    expected[0x1A] = static_cast<uint8_t>((block + 32) >> 8);
    expected[0x1B] = static_cast<uint8_t>(block + 32);
    EXPECT_EQ(console.ram().read_bytes(block, file.size()), expected);
    // The header is copied out after that word is set, so the caller's copy carries the texel
    // address as well.
    EXPECT_EQ(console.ram().read_bytes(header_out, 32), std::vector<uint8_t>(expected.begin(), expected.begin() + 32));
    EXPECT_TRUE(fakes().prints.empty());

    // name + 1 points at _rgba.img, which no file is called, and 99 is neither a file index nor
    // one of the identifiers.
    EXPECT_EQ(call(test.loader, {test.argument == LoaderCase::by_name ? name + 1 : 99, header_out}), 0u)
        << "no such file";
}

INSTANTIATE_TEST_SUITE_P(Loaders, WholeFileLoads,
                         testing::Values(LoaderCase{"by_index", func_800142D0, LoaderCase::index},
                                         LoaderCase{"by_identifier", func_80014318, LoaderCase::identifier},
                                         LoaderCase{"by_name", func_80014360, LoaderCase::by_name},
                                         LoaderCase{"by_index_again", func_800144A4, LoaderCase::index},
                                         LoaderCase{"by_name_again", func_800144F0, LoaderCase::by_name}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageFiles, WithoutRoomTheLoaderPrintsTheSizeClosesTheFileAndAnswersZero) {
    // With no heap behind the arena the allocation cannot succeed, which gives the out-of-room
    // path without filling memory first.
    word(rdram(), boot::arena_a_heap) = 0;
    EXPECT_EQ(call(func_800142D0, {1, header_out}), 0u);
    ASSERT_FALSE(fakes().prints.empty());
    EXPECT_EQ(fakes().prints.back().format, boot::message_image_memory);
    EXPECT_EQ(fakes().prints.back().argument, 32u + 32);
}

class BadImages : public ImageFiles, public testing::WithParamInterface<ImageFile> {};

// A header that claims more than its file brings is refused before the
// drawing or pasting code can run past the block: the load fails as a load
// without room does, and arena A gets its block back.
TEST_P(BadImages, AreRefusedAndTheirBlockGoesBack) {
    console.ram().write_string(name, GetParam().name);
    // A marker pattern, so that even a partly copied header from a refused image would show.
    console.ram().write_bytes(header_out, std::vector<uint8_t>(32, 0xAB));
    EXPECT_EQ(call(func_80014360, {name, header_out}), 0u);
    EXPECT_EQ(allocated_in(arena_a()), 0u);
    ASSERT_FALSE(fakes().prints.empty());
    EXPECT_EQ(fakes().prints.back().format, boot::message_image_memory);
    // The message carries the size of the file as stored, not the size its header claims.
    EXPECT_EQ(fakes().prints.back().argument, boot_test::image_file_bytes(GetParam()).size());
    EXPECT_EQ(console.ram().read_bytes(header_out, 32), std::vector<uint8_t>(32, 0xAB)) << "no header";
}

INSTANTIATE_TEST_SUITE_P(Headers, BadImages, testing::ValuesIn(bad_images()), [](const auto& info) {
    std::string text = info.param.name;
    // gtest does not allow the dot in a case name, so both the letter prefix and the extension are
    // cut: E_OVERSTATED.IMG has its dot at 12, and 12 - 2 = 10 characters from position 2 give
    // OVERSTATED.
    return text.substr(2, text.find('.') - 2);
});

// The format is the header's second word. In the plain file that word is 0x01020304, so no image
// size can be derived from it and the file is accepted, while 20 bytes are refused because they
// cannot hold a header.
TEST_F(ImageFiles, AFileShorterThanAHeaderAndAFileThatIsNoImage) {
    console.ram().write_string(name, "D_SHORT.BIN");
    EXPECT_EQ(call(func_80014360, {name, header_out}), 0u);
    EXPECT_EQ(fakes().prints.back().argument, 20u);
    console.ram().write_string(name, "C_PLAIN.BIN");
    EXPECT_NE(call(func_80014360, {name, header_out}), 0u) << "its words are no image format: it loads as it is";
}

TEST_F(ImageFiles, BodyCopiesLeaveTheHeaderBehindAndGiveTheBlockBack) {
    // Filled right up to palette_out, so a copy that runs on past the body changes a known byte.
    console.ram().write_bytes(pixels_out, std::vector<uint8_t>(0x300, 0xEE));
    call(func_80014898, {2, pixels_out});
    EXPECT_EQ(console.ram().read_bytes(pixels_out, 3), (std::vector<uint8_t>{29, 30, 0xEE}))
        << "34 bytes, 2 after the header";
    // The body copy loads the file into arena A first; an empty list shows that this temporary
    // block was freed.
    EXPECT_EQ(allocated_in(arena_a()), 0u);

    call(func_80014AB4, {first_identifier + 1, pixels_out});
    const std::vector<uint8_t> file = file_bytes(1);
    EXPECT_EQ(console.ram().read_bytes(pixels_out, file.size() - 32),
              std::vector<uint8_t>(file.begin() + 32, file.end()));
    // The body is 64 - 32 = 32 bytes, and the next byte must keep its marker.
    EXPECT_EQ(byte(rdram(), pixels_out + static_cast<uint32_t>(file.size()) - 32), 0xEE);
    // One entry after two calls: the form taking an index does not announce itself to the loader
    // hooks, the form taking an identifier does.
    EXPECT_EQ(fakes().loader_enters, (std::vector<uint32_t>{first_identifier + 1}));
    ASSERT_EQ(fakes().loader_opens.size(), 1u);
    EXPECT_NE(fakes().loader_opens[0], 0u);
    EXPECT_EQ(allocated_in(arena_a()), 0u);
    EXPECT_TRUE(fakes().prints.empty()) << "body copies print nothing";
}

TEST_F(ImageFiles, BodyCopiesOfMissingOrShortFilesCopyNothing) {
    console.ram().write_bytes(pixels_out, std::vector<uint8_t>(0x40, 0xEE));
    call(func_80014AB4, {first_identifier + 40, pixels_out});
    // The open is still reported for an unknown identifier, with 0 in place of a handle.
    EXPECT_EQ(fakes().loader_opens, (std::vector<uint32_t>{0}));
    // File 3 has 20 bytes, fewer than the header, so it has no body; a length of 20 - 32 taken as
    // unsigned would be enormous.
    call(func_80014898, {3, pixels_out});
    EXPECT_EQ(console.ram().read_bytes(pixels_out, 0x40), std::vector<uint8_t>(0x40, 0xEE));
    EXPECT_EQ(allocated_in(arena_a()), 0u);
}

// A 33 x 10 CI4 image: 17 bytes a row, 170 pixel bytes, the palette at the
// next multiple of 8, 176.
TEST_F(ImageFiles, PixelsAndPaletteOfACi4Image) {
    const std::vector<uint8_t> file = file_bytes(0);
    for (dideve_func_t* loader : {func_80014938, func_80014B54}) {
        // Refilled on each pass, so the second loader cannot succeed on bytes the first one left
        // behind.
        console.ram().write_bytes(pixels_out, std::vector<uint8_t>(0x200, 0xEE));
        console.ram().write_bytes(palette_out, std::vector<uint8_t>(0x40, 0xEE));
        call(loader, {loader == func_80014938 ? 0 : first_identifier, pixels_out, palette_out});
        // 33 texels at two a byte round up to 17 bytes, and 17 * 10 = 170. Byte 171 is the marker
        // behind them.
        EXPECT_EQ(console.ram().read_bytes(pixels_out, 171), [&] {
            std::vector<uint8_t> expected(file.begin() + 32, file.begin() + 32 + 170);
            expected.push_back(0xEE);
            return expected;
        }());
        EXPECT_EQ(console.ram().read_bytes(palette_out, 33), [&] {
            // The palette starts at 176, so the 6 bytes of padding after the pixels must appear in
            // neither output. It is 16 colours of 2 bytes, and the 33rd byte read is the marker.
            std::vector<uint8_t> expected(file.begin() + 32 + 176, file.begin() + 32 + 208);
            expected.push_back(0xEE);
            return expected;
        }());
        EXPECT_EQ(allocated_in(arena_a()), 0u);
    }
    EXPECT_EQ(fakes().board_images, (std::vector<uint32_t>{pixels_out})) << "only the identifier form tells it";
    EXPECT_EQ(fakes().loader_enters, (std::vector<uint32_t>{first_identifier}));
}

// Every format but CI4 counts a byte a texel: a 4 x 4 CI8 image's 16 pixel
// bytes, then 32 palette bytes from offset 16.
TEST_F(ImageFiles, PixelsOfOtherFormatsCountAByteATexelAndOverstatedImagesCopyNothing) {
    const std::vector<uint8_t> file = boot_test::image_file_bytes(ci8_4x4);
    call(func_80014938, {ci8_index, pixels_out, palette_out});
    EXPECT_EQ(console.ram().read_bytes(pixels_out, 16), std::vector<uint8_t>(file.begin() + 32, file.begin() + 48));
    // The 16 pixel bytes already end on a multiple of 8, so the palette follows without padding,
    // at file offset 32 + 16 = 48.
    EXPECT_EQ(console.ram().read_bytes(palette_out, 32), std::vector<uint8_t>(file.begin() + 48, file.begin() + 80));

    // An 8 x 8 I4 file holds 32 texel bytes, not 64 pixel bytes and a palette.
    console.ram().write_bytes(pixels_out, std::vector<uint8_t>(0x60, 0xEE));
    call(func_80014B54, {first_identifier + i4_index, pixels_out, palette_out});
    EXPECT_EQ(console.ram().read_bytes(pixels_out, 0x60), std::vector<uint8_t>(0x60, 0xEE));
    // The board is told of an image only after a successful copy; a refused one must not leave it
    // pointing at stale pixels.
    EXPECT_TRUE(fakes().board_images.empty());
    EXPECT_EQ(fakes().prints.back().argument, 64u);
    EXPECT_EQ(allocated_in(arena_a()), 0u);
}

struct BlankCase {
    const char* name;
    uint32_t width, height, format;
    uint32_t bytes; // the block asked for: 32 header bytes and the texels
};

void PrintTo(const BlankCase& test, std::ostream* out) { *out << test.name; }

class BlankImages : public ImageFiles, public testing::WithParamInterface<BlankCase> {};

// The byte count shows in the message of an arena without room.
TEST_P(BlankImages, AskForTheHeaderAndTheFormatsTexelBytes) {
    const BlankCase& test = GetParam();
    // A heap pointer of 0 makes the request fail, and the message then reports the block size that
    // was computed.
    word(rdram(), boot::arena_a_heap) = 0;
    EXPECT_EQ(console.call(func_8001453C, {test.width, test.height, test.format, header_out}), 0u);
    ASSERT_FALSE(fakes().prints.empty());
    EXPECT_EQ(fakes().prints.back().format, boot::message_image_memory);
    EXPECT_EQ(fakes().prints.back().argument, test.bytes);
}

// Nibble formats round each row up: 5 texels take 3 bytes, times 3 rows is 9. Masked formats and
// IA8 round the texels up to 8 bytes and add a nibble a texel: 3 x 2 masked RGBA16 is 12, rounded
// to 16, plus 2 * 2 = 4. No palette is counted, so a 10 x 10 CI8 image asks for just 100.
INSTANTIATE_TEST_SUITE_P(
    Formats, BlankImages,
    testing::Values(BlankCase{"rgba16_4x4", 4, 4, 8, 32 + 32}, BlankCase{"ci4_odd_width", 5, 3, 16, 32 + 9},
                    BlankCase{"i4_even_width", 4, 3, 17, 32 + 6}, BlankCase{"masked_rgba16", 3, 2, 19, 32 + 16 + 4},
                    BlankCase{"masked_ci8", 3, 2, 21, 32 + 8 + 4}, BlankCase{"masked_ci4", 3, 2, 22, 32 + 8 + 4},
                    BlankCase{"ia8", 3, 2, 24, 32 + 8 + 4}, BlankCase{"ci8", 10, 10, 0, 32 + 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageFiles, ABlankImageIsABlockWithAHeaderAndGoesBackWhenFreed) {
    const uint32_t block = console.call(func_8001453C, {4, 4, 8, header_out});
    ASSERT_EQ(block, allocated_in(arena_a()) + 32);
    // The size field at 0x10 of the block's heap record, which starts 32 bytes below the block.
    EXPECT_EQ(word(rdram(), block - 32 + 0x10), 64u) << "32 header and 32 texel bytes";
    // Words 1 to 6 are format, width, height, two zeros and the texel address. Words 0 and 7 are
    // only compared with the caller's copy.
    const std::vector<uint32_t> header = console.ram().read_words(block, 8);
    EXPECT_EQ(std::vector<uint32_t>(header.begin() + 1, header.begin() + 7),
              (std::vector<uint32_t>{8, 4, 4, 0, 0, block + 32}));
    EXPECT_EQ(console.ram().read_words(header_out, 8), header);
    // Freeing takes the block address that the creating call returned, not the address of the
    // header copy.
    console.call(func_800146F0, {block});
    EXPECT_EQ(allocated_in(arena_a()), 0u);
    EXPECT_EQ(console.call(func_800146E8, {}), 0u);
}

} // namespace
