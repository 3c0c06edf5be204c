// The user's announcer files appended to the cartridge's file system: which
// files go in, how their entries read, and the files the export refuses.
#include "cart_announcer.hpp"

#include <velmor_test/cart_checksum.hpp>
#include <velmor_test/game_data_rom.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using velmor_test::big_endian_word;
using velmor_test::game_data::put32;

// Each test builds a small synthetic cartridge with image_with and writes announcer files into
// temporary folders that the fixture creates. It hands both to add_announcer_files through run,
// then reads the result back with listing. Reading follows the table offset and entry count in the
// header at this offset, so a table that moved is still found. Beyond the table, the tests compare
// the reported feature line, the word at 0x28DC and the lookup routine's bytes. The refusal test
// requires the whole image to stay identical.
constexpr std::size_t header = 0x150C40;

struct Entry {
    std::string name;
    std::vector<uint8_t> data;
};

// A file system of "fs" (40-byte entries, 24-byte names) or "zs" (32, 20)
// with the game's lookup branch in place; entries are given sorted.
std::vector<uint8_t> image_with(const char* mark, const std::vector<Entry>& entries) {
    // The first letter of the mark alone picks the layout. The length follows the name field and
    // the data offset follows the length, so a 40-byte entry has two more words at +32 and +36,
    // left zero here.
    const std::size_t entry = mark[0] == 'f' ? 40 : 32;
    const std::size_t name = mark[0] == 'f' ? 24 : 20;
    // The table starts 0x10 after the header and the data follows the last entry. With three
    // 40-byte entries the table takes 0x78 bytes, so the first file's data lies at header + 0x88.
    std::vector<uint8_t> image(header + 0x10 + entries.size() * entry, 0);
    put32(image, 0x28DC, 0x12600027);
    image[header] = static_cast<uint8_t>(mark[0]);
    image[header + 1] = 's';
    put32(image, header + 8, 0x10);
    put32(image, header + 12, static_cast<uint32_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t at = header + 0x10 + i * entry;
        std::copy(entries[i].name.begin(), entries[i].name.end(), image.begin() + static_cast<long>(at));
        // Taken before the insert, because the old end of the image is where this file's data
        // begins. The insert may move the vector's storage, so places are kept as indexes and not
        // as pointers.
        const std::size_t data = image.size();
        image.insert(image.end(), entries[i].data.begin(), entries[i].data.end());
        put32(image, at + name, static_cast<uint32_t>(entries[i].data.size()));
        // Data offsets count from the header, not from the start of the image; listing adds the
        // header back in the same way.
        put32(image, at + name + 4, static_cast<uint32_t>(data - header));
    }
    return image;
}

// Alpha.wbk has a capital so that tests can offer the same name in another case. listing takes the
// first three entries as the game's, so a change in their number must be made there too.
const std::vector<Entry> game_entries = {{"Alpha.wbk", {1, 2}}, {"beta.ptr", {3}}, {"gamma.bin", {4, 5, 6}}};

// Gives each test its own folder tree. Two of the three folders that run passes exist; the third
// is never created, so every call also covers a missing folder.
class AnnouncerFiles : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        root_ = fs::temp_directory_path() / ("velmor-announcer-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same id and name may have left, since an extra
        // file would change the counts.
        fs::remove_all(root_);
        content_ = root_ / "content" / "announcer";
        app_ = root_ / "app" / "announcer";
        fs::create_directories(content_);
        fs::create_directories(app_);
    }
    void TearDown() override { fs::remove_all(root_); }

    void put(const fs::path& folder, const std::string& name, const std::string& text) {
        // Binary mode keeps the length equal to the text's, which the length checks rely on. The
        // temporary stream closes at the end of the statement, so the file is complete before run
        // reads it.
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    std::vector<std::string> run(std::vector<uint8_t>& image) {
        std::vector<std::string> features;
        // The order of the folders matters: when two hold the same file name, the tests expect the
        // copy from app_, the last one, to win over content_.
        quarn::cart::add_announcer_files(image, {content_, root_ / "absent", app_}, features);
        return features;
    }

    fs::path root_;
    fs::path content_;
    fs::path app_;
};

// The length is kept beside the data so that a wrong length word shows up on its own and not just
// as differing text.
struct Listed {
    std::string name;
    uint32_t length;
    std::string data;
};

// The table as the header now points at it, with each entry's data.
std::vector<Listed> listing(const std::vector<uint8_t>& image, std::size_t entry, std::size_t name_size) {
    std::vector<Listed> listed;
    const std::size_t table = header + big_endian_word(image, header + 8);
    for (uint32_t i = 0; i < big_endian_word(image, header + 12); ++i) {
        const std::size_t at = table + i * entry;
        std::string name(reinterpret_cast<const char*>(&image[at]), name_size);
        // The name has to end in a zero byte inside its field. Without one, find returns npos and
        // resize throws, so a name that fills the whole field fails the test.
        name.resize(name.find('\0'));
        const uint32_t length = big_endian_word(image, at + name_size);
        const std::size_t data = header + big_endian_word(image, at + name_size + 4);
        listed.push_back(
            {name, length,
             std::string(image.begin() + static_cast<long>(data), image.begin() + static_cast<long>(data + length))});
        if (entry == 40) {
            // Only 40-byte entries have these two words. The game's three keep the zeros
            // image_with left, while each appended entry must hold 5 and then its length a second
            // time.
            EXPECT_EQ(big_endian_word(image, at + 32), i < 3 ? 0u : 5u) << name;
            EXPECT_EQ(big_endian_word(image, at + 36), i < 3 ? 0u : length) << name;
        }
    }
    return listed;
}

// The longest name that fits is one letter shorter than the field: 19 + 4 = 23 letters go into 24
// bytes with a closing zero, while 20 + 4 = 24 leave no room for it. The .txt file stays out, and
// names the game already has get no second entry.
TEST_F(AnnouncerFiles, NewFilesAreAppendedLowerCasedAfterTheGameEntriesAndFoundByTheLookup) {
    put(content_, "NEW.WBK", "capitals");
    put(content_, "same.bfx", "from the content root");
    put(app_, "same.bfx", "from the app folder");
    put(app_, "notes.txt", "another extension");
    put(app_, std::string(19, 'n') + ".wbk", "23 letters");
    put(app_, std::string(20, 'l') + ".wbk", "24 letters");
    put(app_, "ALPHA.WBK", "the game has it under another case");
    put(app_, "beta.ptr", "the game has it as it is");
    std::vector<uint8_t> image = image_with("fs", game_entries);
    const std::vector<std::string> features = run(image);

    // The number reported is not the number of entries appended: three go in here and four are
    // reported.
    EXPECT_EQ(features, std::vector<std::string>{"4 announcer files of your own"});
    const std::vector<Listed> expected = {
        {"Alpha.wbk", 2, "\x01\x02"},
        {"beta.ptr", 1, "\x03"},
        {"gamma.bin", 3, "\x04\x05\x06"},
        // Appended in the order of their paths: the app folder's first.
        {std::string(19, 'n') + ".wbk", 10, "23 letters"},
        {"same.bfx", 19, "from the app folder"},
        {"new.wbk", 8, "capitals"},
    };
    const std::vector<Listed> listed = listing(image, 40, 24);
    ASSERT_EQ(listed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(listed[i].name, expected[i].name) << i;
        EXPECT_EQ(listed[i].length, expected[i].length) << i;
        EXPECT_EQ(listed[i].data, expected[i].data) << i;
    }
    // The new table has to start on a 16-byte boundary of the image.
    EXPECT_EQ((header + big_endian_word(image, header + 8)) % 16, 0u);
    // The branch has become a JAL. Its target field 0x726D times 4 is 0x1C9B4, which is 0xC00
    // below the image offset 0x1D5B4 where the routine is compared further down.
    EXPECT_EQ(big_endian_word(image, 0x28DC), 0x0C00726Du);
    std::ifstream lookup(MIPS_FIXTURES "/lookup40_code.text", std::ios::binary);
    std::vector<uint8_t> code((std::istreambuf_iterator<char>(lookup)), std::istreambuf_iterator<char>());
    // Just the first 35 words are compared, the length cart_code_test.cpp expects the program to
    // carry for this piece.
    code.resize(35 * 4);
    EXPECT_TRUE(std::equal(code.begin(), code.end(), image.begin() + 0x1D5B4));
}

// The name field has 20 bytes here, so 19 letters fit and 20 do not. This table also needs the
// other lookup routine, lookup_code, because its entries are 32 bytes apart.
TEST_F(AnnouncerFiles, ShorterNamesFitTablesOfThirtyTwoByteEntries) {
    put(app_, std::string(15, 'a') + ".wbk", "19 letters");
    put(app_, std::string(16, 'b') + ".wbk", "20 letters");
    std::vector<uint8_t> image = image_with("zs", game_entries);
    EXPECT_EQ(run(image), std::vector<std::string>{"1 announcer files of your own"});
    const std::vector<Listed> listed = listing(image, 32, 20);
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[3].name, std::string(15, 'a') + ".wbk");
    std::ifstream lookup(MIPS_FIXTURES "/lookup_code.text", std::ios::binary);
    std::vector<uint8_t> code((std::istreambuf_iterator<char>(lookup)), std::istreambuf_iterator<char>());
    code.resize(35 * 4);
    EXPECT_TRUE(std::equal(code.begin(), code.end(), image.begin() + 0x1D5B4));
}

// The game lists this file as Alpha.wbk, so no entry is appended, yet it is reported and the
// lookup goes in. The size, table offset and count must stay as they were, which shows that the
// table was not rebuilt in another place.
TEST_F(AnnouncerFiles, FilesPresentButNoneAddedLeaveTheTableAndAddTheLookup) {
    put(app_, "alpha.wbk", "present");
    std::vector<uint8_t> image = image_with("fs", game_entries);
    const std::vector<uint8_t> before = image;
    EXPECT_EQ(run(image), std::vector<std::string>{"1 announcer files of your own"});
    EXPECT_EQ(image.size(), before.size());
    EXPECT_EQ(big_endian_word(image, header + 8), 0x10u);
    EXPECT_EQ(big_endian_word(image, header + 12), 3u);
    EXPECT_EQ(big_endian_word(image, 0x28DC), 0x0C00726Du);
}

TEST_F(AnnouncerFiles, FilesTheExportRefusesAreLeftOutAndTheRestGoesIn) {
    put(app_, "good.wbk", "ok");
    // A pipe without a writer would block a plain open for reading, so the export has to notice
    // the file's type before it opens it.
    ASSERT_EQ(::mkfifo((app_ / "pipe.wbk").c_str(), 0600), 0);
    put(root_, "outside.wbk", "outside the folder");
    // The link's target is an ordinary file with a good extension, so the link itself is the
    // reason it must be left out.
    fs::create_symlink(root_ / "outside.wbk", app_ / "link.wbk");
    { std::ofstream huge(app_ / "huge.wbk", std::ios::binary); }
    // 200 MiB is more than a whole cartridge may hold, so this file can never fit.
    fs::resize_file(app_ / "huge.wbk", 200u << 20); // sparse: no disk used
    std::vector<uint8_t> image = image_with("fs", game_entries);
    testing::internal::CaptureStderr();
    const std::vector<std::string> features = run(image);
    // Capture ends before the first check, so a failed assertion cannot leave stderr redirected
    // for later tests.
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(features, std::vector<std::string>{"1 announcer files of your own"});
    const std::vector<Listed> listed = listing(image, 40, 24);
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[3].name, "good.wbk");
    for (const char* name : {"pipe.wbk", "link.wbk", "huge.wbk"})
        EXPECT_NE(log.find(std::string(name) + " left out"), std::string::npos) << name << "\n" << log;
}

// The image starts 1,000,000 bytes below the limit. Three files of 300,000 bytes take 900,000 and
// leave room for the new table, while a fourth would need 1,200,000. The six entries listed are
// the game's three and these three; files that do not fit are dropped without undoing the others.
TEST_F(AnnouncerFiles, TheCartridgeNeverOutgrowsSixtyFourMebibytes) {
    for (int i = 0; i < 6; ++i)
        put(app_, "file" + std::to_string(i) + ".wbk", std::string(300000, static_cast<char>('a' + i)));
    std::vector<uint8_t> image = image_with("fs", game_entries);
    image.resize(quarn::cart::cartridge_limit - 1000000, 0);
    const std::vector<std::string> features = run(image);
    EXPECT_LE(image.size(), quarn::cart::cartridge_limit);
    const std::vector<Listed> listed = listing(image, 40, 24);
    EXPECT_EQ(listed.size(), 6u) << "three of the six fit";
    EXPECT_EQ(features, std::vector<std::string>{"3 announcer files of your own"});
}

// Each image has a single fault, and a file that could be added is present, so the fault is what
// stops the export. Nothing may be half done: the lookup must not go in either.
TEST_F(AnnouncerFiles, AnotherWordAtTheLookupBranchOrADamagedHeaderAddsNothing) {
    put(app_, "new.wbk", "x");
    std::vector<uint8_t> other = image_with("fs", game_entries);
    put32(other, 0x28DC, 0x12600028);
    std::vector<uint8_t> past_end = image_with("fs", game_entries);
    // Added to the header in 32 bits, this offset would wrap to 0x150C30, which is inside the
    // image. The bounds check therefore has to work in a wider type.
    put32(past_end, header + 8, 0xFFFFFFF0);
    std::vector<uint8_t> too_many = image_with("fs", game_entries);
    put32(too_many, header + 12, 0x10001);
    std::vector<uint8_t> no_mark = image_with("fs", game_entries);
    no_mark[header] = 'x';
    for (std::vector<uint8_t>* image : {&other, &past_end, &too_many, &no_mark}) {
        const std::vector<uint8_t> before = *image;
        EXPECT_TRUE(run(*image).empty());
        EXPECT_EQ(*image, before);
    }
}

} // namespace
