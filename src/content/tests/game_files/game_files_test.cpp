// The game's file system: the files added at start, the new image they are
// written into, and reading files back by name and index.
#include "added_files.hpp"
#include "captured_log.hpp"
#include "toc.hpp"

#include <content/app_files.hpp>
#include <content/game_files.hpp>
#include <quarn/notices.hpp>
#include <velmor_test/game_data_rom.hpp>

#include <dideve/config_path.hpp>
#include <dideve/rom.hpp>

#include <gtest/gtest.h>

#include <lzo/lzo1x.h>

#include <filesystem>
#include <unistd.h>

namespace {

using content_test::logged;
using quarn::AddedFiles;
namespace rom_data = velmor_test::game_data;

// Where the file system's header starts in an image. The offsets in the header and in the entries
// count from here, which is why the tests subtract it from places in the image.
constexpr std::size_t base = 0x150C40;

// Bytes that differ from one to the next and wrap at 256, so shifted or mixed-up data shows. Two
// different seeds give different bytes at every place, and the seed is also the first byte, which
// the credits tests use to pass for an image or not.
std::vector<uint8_t> bytes(std::size_t size, uint8_t seed) {
    std::vector<uint8_t> out(size);
    for (std::size_t i = 0; i < size; ++i)
        out[i] = static_cast<uint8_t>(seed + i * 3);
    return out;
}

// An image whose file system holds the game's own files, one packed.
std::vector<uint8_t> game_image(bool entries32 = false) {
    std::vector<uint8_t> rom(0x1000, 0);
    rom_data::put_file_system(rom, {{"title.wms", bytes(40, 1)}, {"crowd.wbk", bytes(100, 2)}}, entries32);
    return rom;
}

uint32_t read32(const std::vector<uint8_t>& rom, std::size_t offset) { return quarn::rd32(rom.data(), offset); }

// The table is used without a check, so the image must have a readable one.
std::string entry_name(const std::vector<uint8_t>& rom, uint32_t index) {
    const auto table = quarn::toc::read_toc(rom);
    return std::string(quarn::toc::entry_name(rom, *table, index));
}

std::optional<std::vector<uint8_t>> file_of(const std::vector<uint8_t>& rom, uint32_t index) {
    return quarn::toc::read_file(rom, *quarn::toc::read_toc(rom), index);
}

TEST(AddedFiles, NamesAreLowerCaseWithATildeAndFoundInAnyCase) {
    AddedFiles files;
    EXPECT_TRUE(files.register_file("Credits.WMS", bytes(40, 0)));
    const auto image = files.commit(game_image());
    ASSERT_TRUE(image);
    // The game's two files are entries 0 and 1, so the first added file is entry 2.
    EXPECT_EQ(entry_name(*image, 2), "~credits.wms");
    for (const char* name : {"credits.wms", "CREDITS.wms", "~credits.wms", "~CREDITS.WMS"})
        EXPECT_EQ(files.file_index(name), 2) << name;
    EXPECT_EQ(files.file_index("title.wms"), -1) << "only added files";
}

TEST(AddedFiles, RegistrationRefusals) {
    AddedFiles files;
    // The longest name allowed has 14 characters, 15 with the tilde; one more is refused, not cut.
    EXPECT_TRUE(files.register_file("fourteen_chars", bytes(1, 0)));
    std::string log = logged([&] { EXPECT_FALSE(files.register_file("fifteen_chars_x", bytes(1, 0))); });
    EXPECT_EQ(log, "[fs] ~fifteen_chars_x not added (name too long)\n");
    log = logged([&] { EXPECT_FALSE(files.register_file("empty.bin", {})); });
    EXPECT_EQ(log, "[fs] ~empty.bin not added (empty)\n");
    // The commit closes the registration, so the same kind of file that was taken above is now too
    // late.
    files.commit(game_image());
    log = logged([&] { EXPECT_FALSE(files.register_file("late.bin", bytes(1, 0))); });
    EXPECT_EQ(log, "[fs] ~late.bin not added (too late)\n");
}

TEST(AddedFiles, ASecondRegistrationReplacesTheBytesInPlace) {
    AddedFiles files;
    files.register_file("a.bin", bytes(8, 1));
    files.register_file("b.bin", bytes(8, 2));
    files.register_file("A.BIN", bytes(12, 3));
    const auto image = files.commit(game_image());
    ASSERT_TRUE(image);
    // Two of the game's files and two added ones: "A.BIN" is the same name as "a.bin" and makes no
    // third entry. It keeps the place of the first registration, ahead of b.bin, though it came
    // last and its data is longer.
    EXPECT_EQ(read32(*image, base + 12), 4u);
    EXPECT_EQ(entry_name(*image, 2), "~a.bin");
    EXPECT_EQ(file_of(*image, 2), bytes(12, 3));
    EXPECT_EQ(entry_name(*image, 3), "~b.bin");
}

TEST(AddedFiles, ACommitWithNothingWaitingClosesRegistration) {
    AddedFiles files;
    EXPECT_FALSE(files.commit(game_image()));
    EXPECT_FALSE(files.register_file("late.bin", bytes(1, 0)));
    // register_exact is tried after the close as well; the second commit returning nothing shows
    // that its file didn't get in.
    files.register_exact("late.wbk", bytes(1, 0));
    EXPECT_FALSE(files.commit(game_image())) << "a commit runs once";
}

TEST(AddedFiles, FilesGoOnSixteenByteBoundariesWithTheTableLast) {
    AddedFiles files;
    // A mark notes how many files are registered so far. After the commit its count is the game's
    // own entries plus the files registered before the mark: 2 + 0, 2 + 2 and 2 + 3 for marks 0 to
    // 2. Mark 3 is set too, but its count stays 0.
    files.mark(0);
    files.register_file("ten", bytes(10, 1));
    files.register_file("sixteen", bytes(16, 2));
    files.mark(1);
    files.register_file("seventeen", bytes(17, 3));
    files.mark(2);
    files.mark(3);
    std::vector<uint8_t> rom = game_image();
    // Rounds the size up to a multiple of 16 and adds 16 more: 100 bytes would become 128. The old
    // end is then a boundary itself, so the expected places can be counted from it directly.
    rom.resize((rom.size() + 15) / 16 * 16 + 16);
    const std::size_t end = rom.size();
    EXPECT_EQ(files.cart_count(1), 0u) << "before the commit";
    std::optional<std::vector<uint8_t>> committed;
    EXPECT_EQ(logged([&] { committed = files.commit(rom); }), "[fs] 3 file(s) added: TOC 2 -> 5 entries\n");
    ASSERT_TRUE(committed);
    const std::vector<uint8_t>& image = *committed;
    // The old image stays as it was, its table too; only the header points
    // elsewhere.
    EXPECT_TRUE(std::equal(rom.begin(), rom.begin() + base + 8, image.begin()));
    EXPECT_TRUE(std::equal(rom.begin() + base + 16, rom.end(), image.begin() + base + 16));
    // Ten bytes are padded to 16, sixteen need no padding, and seventeen take 32. The files
    // therefore start 0, 16 and 32 bytes after the old end, and the table follows at 64.
    const std::size_t starts[] = {end, end + 16, end + 32};
    for (uint32_t k = 0; k < 3; ++k) {
        // The new table repeats the game's two entries first, so the first added file's entry is 2
        // × 40 = 80 bytes into it, 144 bytes after the old end.
        const std::size_t entry = end + 64 + 40 * (2 + k);
        EXPECT_EQ(read32(image, entry + 28), starts[k] - base) << k;
        EXPECT_EQ(read32(image, entry + 32), 5u) << "stored";
        EXPECT_EQ(read32(image, entry + 36), read32(image, entry + 24)) << "the size again";
    }
    EXPECT_EQ(read32(image, base + 8), end + 64 - base);
    EXPECT_EQ(read32(image, base + 12), 5u);
    EXPECT_EQ(image.size(), end + 64 + 5 * 40);
    EXPECT_EQ(file_of(image, 4), bytes(17, 3));
    EXPECT_EQ(file_of(image, 1), bytes(40, 1)) << "the game's own files read as before";
    EXPECT_EQ(files.cart_count(0), 2u);
    EXPECT_EQ(files.cart_count(1), 4u);
    EXPECT_EQ(files.cart_count(2), 5u);
    EXPECT_EQ(files.cart_count(3), 0u);
}

TEST(AddedFiles, NamesAreCutSoThatAZeroByteEndsThem) {
    const std::string thirty = "announcer_bank_of_the_new_team";
    struct Case {
        bool entries32;
        std::size_t kept;
    };
    // The name field has 24 bytes in entries of 40 bytes and 20 in entries of 32, and the last one
    // is kept for the zero. The 30 characters are therefore cut to 23 or 19, and the file is found
    // by the cut name, not by the full one.
    for (const Case& c : {Case{false, 23}, Case{true, 19}}) {
        AddedFiles files;
        files.register_exact(thirty, bytes(4, 0));
        const auto image = files.commit(game_image(c.entries32));
        ASSERT_TRUE(image);
        const auto table = quarn::toc::read_toc(*image);
        EXPECT_EQ(quarn::toc::find(*image, *table, thirty.substr(0, c.kept)), 2);
        EXPECT_EQ(quarn::toc::find(*image, *table, thirty), -1);
        EXPECT_EQ(image->at(table->entry(2) + c.kept), 0);
        if (c.entries32) {
            // The two layouts mark a stored file differently: 0 in the word at 28 here, 5 in the
            // word at 32 of a 40-byte entry.
            EXPECT_EQ(read32(*image, table->entry(2) + 28), 0u) << "stored";
        }
    }
}

TEST(AddedFiles, AnImageWithoutAUsableTableGetsNoFiles) {
    // An empty log means that no "[fs]" line may appear, whereas other text has to be found
    // somewhere in the log. The notice is compared as a whole, so an empty one means that the
    // player is told nothing.
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* log;
        const char* notice;
    };
    // The header needs 16 bytes, and the first image has 15 of them. The two damaged words would
    // pass a check done in 32 bits: 2^31 entries of 40 bytes wrap to a size of 0, and base +
    // 0xFFFFFFF0 wraps to 0x150C30, a place inside the image.
    const Case cases[] = {
        {"too short for a header", [](std::vector<uint8_t>& rom) { rom.resize(base + 15); }, "", ""},
        {"unknown magic", [](std::vector<uint8_t>& rom) { rom[base] = 'q'; },
         "[fs] unknown file system: 1 file(s) not added\n", ""},
        {"a count of 2^31", [](std::vector<uint8_t>& rom) { rom_data::put32(rom, base + 12, 0x80000000); }, "",
         "The game's file list looks damaged, so the extra button icons weren't added."},
        {"a table past the image", [](std::vector<uint8_t>& rom) { rom_data::put32(rom, base + 8, 0xFFFFFFF0); }, "",
         "The game's file list looks damaged, so the extra button icons weren't added."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> rom = game_image();
        c.damage(rom);
        AddedFiles files;
        files.register_file("glyphs.wms", bytes(4, 0));
        // Taking the notice also clears it, so one left by earlier code can't be mistaken for this
        // case's.
        quarn::take_notice();
        std::optional<std::vector<uint8_t>> image;
        const std::string log = logged([&] { image = files.commit(rom); });
        EXPECT_FALSE(image);
        EXPECT_EQ(files.file_index("glyphs.wms"), -1);
        EXPECT_EQ(files.cart_count(0), 0u);
        EXPECT_EQ(quarn::take_notice(), c.notice);
        if (*c.log != '\0') {
            EXPECT_NE(log.find(c.log), std::string::npos) << log;
        } else {
            EXPECT_EQ(log.find("[fs]"), std::string::npos) << log;
        }
    }
}

TEST(GameFiles, EntriesAreReadOnlyWhereTheyLieInTheImage) {
    std::vector<uint8_t> rom(0x1000, 0);
    const std::vector<uint8_t> shared = bytes(32, 7);
    const auto offsets = rom_data::put_file_system(
        rom, {{"a.bin", shared}, {"b.bin", bytes(8, 1)}, {"c.bin", bytes(8, 2)}, {"d.bin", bytes(8, 3)}});
    const auto table = quarn::toc::read_toc(rom);
    ASSERT_TRUE(table);
    // b overlaps a's bytes; c points past the image; d claims more than 1 MiB.
    rom_data::put32(rom, table->entry(1) + 28, offsets[0] + 8);
    // Added to the header's place in 32 bits, this offset would wrap to 0x150C30 and look like a
    // place inside the image.
    rom_data::put32(rom, table->entry(2) + 28, 0xFFFFFFF0);
    // The limit for a file is 1 MiB, 0x100000 bytes, and this size is one byte over it.
    rom_data::put32(rom, table->entry(3) + 24, 0x100001);
    EXPECT_EQ(file_of(rom, 0), shared);
    // Overlapping another file is allowed: b has 8 bytes starting 8 into a's data, so it reads a's
    // bytes 8 to 15.
    EXPECT_EQ(file_of(rom, 1), std::vector<uint8_t>(shared.begin() + 8, shared.begin() + 16));
    EXPECT_FALSE(file_of(rom, 2));
    EXPECT_FALSE(file_of(rom, 3));
    EXPECT_FALSE(file_of(rom, 4)) << "not an entry of the table";
}

TEST(GameFiles, ANameFillingItsFieldHasNoZeroByte) {
    std::vector<uint8_t> rom(0x1000, 0);
    const std::string full = "a_name_of_24_characters_";
    rom_data::put_file_system(rom, {{full + "and more", bytes(4, 1)}});
    const auto table = quarn::toc::read_toc(rom);
    // The name is cut to the 24 bytes of its field with no zero after it, so reading it has to
    // stop at the field's end and not run on into the entry's numbers.
    EXPECT_EQ(quarn::toc::entry_name(rom, *table, 0), full);
    EXPECT_EQ(quarn::toc::find(rom, *table, full), 0);
}

std::vector<uint8_t> packed(const std::vector<uint8_t>& data) {
    // Data that doesn't compress grows a little under LZO, so the buffer has room for the worst
    // case: 300 bytes get 300 + 18 + 67 = 385. The compressor sets the length to what it wrote,
    // and the buffer is then cut to that.
    std::vector<uint8_t> out(data.size() + data.size() / 16 + 64 + 3);
    std::vector<uint8_t> work(LZO1X_1_MEM_COMPRESS);
    lzo_uint length = out.size();
    lzo1x_1_compress(data.data(), data.size(), out.data(), &length, work.data());
    out.resize(length);
    return out;
}

// The program's own registry: the credits page joins it (the app folder's
// copy over the program's), and the commit hands the runtime the new image,
// where the added files are found under their names.
TEST(GameFiles, TheCommitServesTheGameFromTheNewImage) {
    std::vector<uint8_t> rom(0x1000, 0);
    std::vector<uint8_t> text(300);
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<uint8_t>("the game's own text "[i % 20]);
    rom_data::put_file_system(rom, {{"text.bin", packed(text), static_cast<uint32_t>(text.size())}});
    dideve::set_rom_contents(std::vector<uint8_t>(rom));
    EXPECT_EQ(quarn::rom_file("text.bin"), text) << "unpacked";

    // The process number keeps test runs at the same time out of each other's folders.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velmor-credits-" + std::to_string(::getpid()));
    auto put = [&](const std::filesystem::path& file, std::vector<uint8_t> bytes) {
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(dideve::write_file(file, bytes));
    };
    // The two pages differ in size, 33 and 48 bytes, so the bytes read back later tell which one
    // was taken.
    std::vector<uint8_t> shipped = bytes(33, 'w');
    std::vector<uint8_t> own = bytes(48, 'w');
    put(folder / "program" / "art" / "credits.wms", shipped);
    put(folder / "data" / "art" / "credits.wms", own);
    ::setenv("QUARN_RESOURCES", (folder / "program").c_str(), 1);
    dideve::register_config_path(folder / "data");

    // The program's registry lasts for the whole process and closes at its commit, so the marks,
    // the registrations and the commit have to come in this order and can run once.
    quarn::fs_mark(0);
    EXPECT_TRUE(quarn::fs_register_file("Glyphs.wms", bytes(64, 9)));
    quarn::fs_mark(1);
    EXPECT_EQ(logged([] { quarn::e32_register_app_files(); }), "[e32] credits page\n");
    quarn::fs_mark(2);
    quarn::fs_commit_files();
    ::unsetenv("QUARN_RESOURCES");
    std::filesystem::remove_all(folder);

    // text.bin is entry 0 of the image, so the added files follow as 1 and 2 in the order they
    // were registered. The files on disk are already deleted here; what is read back comes from
    // the new image.
    EXPECT_EQ(quarn::fs_file_index("glyphs.wms"), 1);
    EXPECT_EQ(quarn::fs_rom_index("~glyphs.wms"), 1);
    EXPECT_EQ(quarn::fs_rom_index("glyphs.wms"), -1) << "the image holds the registered name";
    EXPECT_EQ(quarn::rom_file("~glyphs.wms"), bytes(64, 9));
    EXPECT_EQ(quarn::rom_file("~credits.wms"), own) << "the app folder's page wins";
    EXPECT_EQ(quarn::fs_file_index("credits.wms"), 2);
    EXPECT_EQ(quarn::rom_file_at(0), text);
    EXPECT_FALSE(quarn::rom_file_at(3));
    EXPECT_FALSE(quarn::rom_file_at(-1));
    // The number in the id is one more than the index: file 1 gives a 2 in the low bits.
    EXPECT_EQ(quarn::fs_asset_id(1), 0x0A000002u);
    EXPECT_EQ(quarn::fs_cart_count(0), 1u);
    EXPECT_EQ(quarn::fs_cart_count(1), 2u);
    EXPECT_EQ(quarn::fs_cart_count(2), 3u);
    EXPECT_FALSE(quarn::fs_register_file("late.wms", bytes(4, 0)));
}

TEST(CreditsPage, OnlyAGameImageCounts) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velmor-no-credits-" + std::to_string(::getpid()));
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    // Each file fails for one reason: the first starts with 'w' as a page does but is too short at
    // 32 bytes, and the second is long enough but starts with 'x'. Without a log line, no page was
    // registered.
    for (const Case& c : {Case{"32 bytes", bytes(32, 'w')}, Case{"not an image", bytes(64, 'x')}}) {
        std::filesystem::create_directories(folder / "art");
        ASSERT_TRUE(dideve::write_file(folder / "art" / "credits.wms", c.file));
        ::setenv("QUARN_RESOURCES", folder.c_str(), 1);
        EXPECT_EQ(logged([] { quarn::e32_register_app_files(); }), "") << c.name;
        ::unsetenv("QUARN_RESOURCES");
    }
    std::filesystem::remove_all(folder);
}

TEST(GameFiles, APackedEntryMustUnpackToItsSize) {
    std::vector<uint8_t> rom(0x1000, 0);
    const std::vector<uint8_t> data = bytes(200, 4);
    // Both entries hold the same packed data, which unpacks to 200 bytes. The one claiming 201 is
    // refused as a whole instead of being returned a byte short.
    rom_data::put_file_system(rom, {{"short.bin", packed(data), 201}, {"whole.bin", packed(data), 200}});
    EXPECT_FALSE(file_of(rom, 0));
    EXPECT_EQ(file_of(rom, 1), data);
}

} // namespace
