// Art and announcer drop-ins at game start: files dropped into the folders
// replace the game's files of the same name or join them, the app folder's
// copy over a content root's, and anything that is no such file is refused
// with a notice while the rest go on.
#include "../captured_log.hpp"
#include "announcer_ticks.hpp"
#include "game_start.hpp"
#include "toc.hpp"

#include <content/art_dropins.hpp>
#include <content/file_table.hpp>
#include <content/game_files.hpp>
#include <content/game_image.hpp>
#include <quarn/notices.hpp>

#include <dideve/rom.hpp>

#include <gtest/gtest.h>
#include <xxhash.h>

namespace {

namespace fs = std::filesystem;
namespace rom_data = velmor_test::game_data;
using content_test::game_start;
using content_test::logged;
using content_test::text_bytes;
using content_test::wms;

// Checks drop-ins in two ways. The first tests read the log, the notices and the files left by
// game_start(), which prepares the folders and a cartridge and runs the start once for the whole
// program. The later ones mostly build small images with titled_rom(), pass them to
// apply_file_overrides() and read the result back through the image's own table with file_of() and
// image_of(). Those runs meet the same folders and may leave a notice behind, so tests take it
// with take_notice(). Each test calls game_start() first, which lets it run alone or in another
// order.
std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search moves on by one character and not by the length of the part, so overlapping
    // matches count too: "aa" is found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(DropIns, FilesReplaceTheGamesFilesOfTheirName) {
    const std::string& log = game_start().log;
    // The colour tells whose copy won: the cartridge has 0xF801, the content root 0x0001 and the
    // app folder 0x07FF. The app's file is named "Title.WMS", so names are matched without regard
    // to case.
    EXPECT_EQ(quarn::rom_file("title.wms"), wms(2, 2, 0x07FF)) << "the app folder's copy over the content root's";
    EXPECT_EQ(count_of(log, "[art] title.wms from a replacement\n"), 1u) << log;
    EXPECT_EQ(quarn::rom_file("crowd.wbk"), text_bytes("N64 WaveTables, louder"));
    EXPECT_EQ(quarn::rom_file("banner.wms"), wms(1, 1, 0xF83F)) << "the active pack's files";
    EXPECT_NE(log.find("[art] 7 game file(s) from art/files and announcer/\n"), std::string::npos) << log;
}

TEST(DropIns, NewAnnouncerFilesJoinTheGamesFiles) {
    const std::string& log = game_start().log;
    // "crowd_of_twelve.wbk" has exactly 19 characters, the longest name the file system takes;
    // "a_name_of_twenty.wms" in the next test has 20 and is refused.
    for (const char* name : {"crowd_of_twelve.wbk", "season_crowd.wbk", "stars.bfx"})
        EXPECT_NE(log.find(std::string("[art] ") + name + " as a new file\n"), std::string::npos) << name;
    EXPECT_EQ(quarn::rom_file("crowd_of_twelve.wbk"), text_bytes("N64 WaveTables of twelve"));
    EXPECT_EQ(quarn::fs_rom_index("newname.wms"), -1) << "an image the game has no place for";
}

TEST(DropIns, EachRefusedFileIsToldAndTheRestGoOn) {
    // Exactly one of each is expected, so a file told twice fails as well. "pipe.wms" is a FIFO,
    // which would block a plain open for reading, and "loop.wms" is a link to itself; reaching
    // this check at all shows that the start didn't hang on them.
    const std::string& notices = game_start().notices;
    for (
        const char* notice : {
            R"("a_name_of_twenty.wms" has too long a name for the game's file system (19 characters at most); skipped.)",
            R"("notanimage.wms" isn't a game file of that type (see tools/wms.py / tools/announcer.py); skipped.)",
            R"("huge.wms" is larger than the game reads a file (1 MB); skipped.)",
            R"("pipe.wms" isn't a file that can be read; skipped.)",
            R"("loop.wms" isn't a file that can be read; skipped.)",
            R"(Art file "newname.wms" doesn't match any game file; skipped.)",
        })
        EXPECT_EQ(count_of(notices, notice), 1u) << notice << "\n" << notices;
    EXPECT_EQ(notices.find("._title"), std::string::npos) << "a companion file is passed over silently";
    EXPECT_EQ(notices.find("hou_tail"), std::string::npos);
}

TEST(DropIns, AnnouncerScriptsGiveTheLengthOfTheirCall) {
    game_start();
    // 288 ticks: (288 x 56 + 99) / 100 + 2.
    EXPECT_EQ(quarn::announcer_vs_pause("stars"), 164);
    EXPECT_EQ(quarn::announcer_vs_pause("nobody"), -1);
    // Ticks are remembered under the file's name and asked for without its extension. 500 ticks
    // would give (500 x 56 + 99) / 100 + 2 = 282, which is held to 255.
    quarn::remember_name_ticks("long.bfx", 500);
    EXPECT_EQ(quarn::announcer_vs_pause("long"), 255);

    struct Case {
        const char* name;
        std::vector<uint8_t> script;
        std::optional<int> ticks;
    };
    // The big-endian word at offset 40 gives the start of the script, here 46. The bytes from
    // there are 0x01, which is below 0x80 and so no opcode, and then the count, 7.
    std::vector<uint8_t> headed(48, 0);
    headed[43] = 46;
    headed[46] = 0x01;
    headed[47] = 0x07;
    // An opcode's arguments must be skipped before the count is looked for: after 0x84 and its
    // seven bytes come 0x00 and the count 9. A count with its top bit set takes two bytes, so
    // 0x81, 0x20 is 1 x 256 + 32 = 288. Scripts that end too early give no value, not zero.
    const Case cases[] = {
        {"a call after seven arguments", {0x84, 1, 2, 3, 4, 5, 6, 7, 0x00, 0x09}, 9},
        {"a long count", {0x05, 0x81, 0x20}, 288},
        {"an unknown opcode", {0x90, 0x00, 0x09}, std::nullopt},
        {"no count", {0x81, 0x00, 0x00, 0x00}, std::nullopt},
        {"a count past the end", {0x05, 0x81}, std::nullopt},
        {"arguments past the end", {0x84, 1, 2}, std::nullopt},
        {"a script from its header", headed, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quarn::effect_ticks(c.script), c.ticks) << c.name;
}

// The image game_start made, with two title images of its own.
std::vector<uint8_t> titled_rom(const std::vector<uint8_t>& title, const std::vector<uint8_t>& logo) {
    std::vector<uint8_t> rom(0x130000, 0);
    rom_data::put_file_system(rom, {{"quarntit.wms", title}, {"quarnlogo.wms", logo}});
    return rom;
}

std::vector<uint8_t> file_of(const std::vector<uint8_t>& rom, const std::string& name) {
    const std::optional<quarn::toc::Toc> table = quarn::toc::read_toc(rom);
    // The table is dereferenced below only when this index isn't negative, which needs a table. An
    // image without a table, a missing name and an unreadable file all come back as an empty
    // vector.
    const int index = table ? quarn::toc::find(rom, *table, name) : -1;
    if (index < 0)
        return {};
    return quarn::toc::read_file(rom, *table, static_cast<uint32_t>(index)).value_or(std::vector<uint8_t>());
}

quarn::Image8 image_of(const std::vector<uint8_t>& rom, const std::string& name) {
    quarn::Image8 image;
    EXPECT_TRUE(quarn::decode_wms8(file_of(rom, name), image)) << name;
    return image;
}

// The digests are the supported ROM's; here the table is pointed at images
// of the test's own.
TEST(DropIns, LogoPatchesGoOverTheImagesTheyAreMadeFor) {
    game_start();
    const std::vector<uint8_t> title = wms(3, 2, 0x0001);
    // The logo image's pixel at (width / 2, 1) is the one the fill takes.
    std::vector<uint8_t> logo = wms(2, 2, 0x0001);
    // Pixel (1, 1) of an image two wide is number 1 x 2 + 1 = 3, at two bytes each after the
    // 32-byte header. 0xF801 is full red with the opaque bit set.
    logo[32 + 2 * 3] = 0xF8;
    logo[32 + 2 * 3 + 1] = 0x01;
    using quarn::logo27_files::Original;
    using quarn::logo27_files::Treatment;
    // A patch is tied to the exact bytes of its image, so the digests are taken from the same
    // vectors that go into the ROM. A change to either image after this line would make the ROM
    // count as rebranded.
    const Original logos[] = {{"quarntit", XXH3_64bits(title.data(), title.size()), Treatment::none},
                              {"quarnlogo", XXH3_64bits(logo.data(), logo.size()), Treatment::fill}};
    std::vector<uint8_t> rom = titled_rom(title, logo);
    logged([&] { quarn::apply_file_overrides(rom, logos); });
    const quarn::Image8 patched = image_of(rom, "quarntit.wms");
    // An opaque patch pixel replaces the image's, kept in five bits a
    // channel: 48 keeps 6, which reads back as 6 x 255 / 31 = 49.
    EXPECT_EQ(std::vector<uint8_t>(patched.pixels.begin() + 4, patched.pixels.begin() + 8),
              (std::vector<uint8_t>{16, 32, 49, 255}));
    EXPECT_EQ(std::vector<uint8_t>(patched.pixels.begin(), patched.pixels.begin() + 4),
              (std::vector<uint8_t>{0, 0, 0, 255}));
    const quarn::Image8 filled = image_of(rom, "quarnlogo.wms");
    for (std::size_t i = 0; i < filled.pixels.size(); i += 4)
        EXPECT_EQ(std::vector<uint8_t>(filled.pixels.begin() + i, filled.pixels.begin() + i + 4),
                  (std::vector<uint8_t>{255, 0, 0, 255}))
            << "every pixel takes the colour at (1, 1); a clear patch leaves it";
    quarn::take_notice();
}

TEST(DropIns, ARebrandedRomKeepsItsLogosAndTheContentRootsArt) {
    game_start();
    const std::vector<uint8_t> title = wms(3, 2, 0x0001);
    using quarn::logo27_files::Original;
    // A digest of 1 doesn't match the title image, which is what makes this ROM count as
    // rebranded.
    const Original logos[] = {{"quarntit", 1, quarn::logo27_files::Treatment::none}};
    std::vector<uint8_t> rom = titled_rom(title, wms(1, 1, 0x0001));
    const std::vector<uint8_t> before = rom;
    const std::string log = logged([&] { quarn::apply_file_overrides(rom, logos); });
    EXPECT_NE(log.find("[art] quarntit.wms is the ROM's own art: no 2027 logo over it\n"
                       "[art] a rebranded ROM: its own logos stay\n"),
              std::string::npos)
        << log;
    // On such a ROM the content root's files are passed over, while those the user put in the app
    // folder still go in.
    EXPECT_EQ(log.find("season_crowd.wbk"), std::string::npos) << "the content root's announcer is left out";
    EXPECT_NE(log.find("crowd_of_twelve.wbk"), std::string::npos) << "the app folder's stays";
    EXPECT_FALSE(quarn::rom_rebranded());
    quarn::take_notice();
}

TEST(DropIns, OnlyAUsableTableTakesDropIns) {
    game_start();
    std::vector<uint8_t> rom = titled_rom(wms(1, 1, 1), wms(1, 1, 1));
    std::vector<uint8_t> unknown = rom;
    // Spoils the first byte of the file system, so no table is recognised: nothing is loaded and
    // nothing is said. The second image keeps its start but has a bad word further in, and that
    // does earn a notice.
    unknown[rom_data::file_system] = 'q';
    // Empties what earlier runs left, so the check after the call sees that call's notice alone.
    quarn::take_notice();
    EXPECT_EQ(quarn::apply_file_overrides(unknown), 0u);
    EXPECT_EQ(quarn::take_notice(), "");
    rom_data::put32(rom, rom_data::file_system + 12, 0x80000000);
    // Copied after the damage, so the comparison proves that the refused run wrote nothing into
    // the image.
    const std::vector<uint8_t> damaged = rom;
    EXPECT_EQ(quarn::apply_file_overrides(rom), 0u);
    EXPECT_EQ(rom, damaged);
    EXPECT_EQ(quarn::take_notice(),
              "The game's file list looks damaged, so the art and announcer files weren't loaded.");
}

// In the 32-byte layout the game's table cannot take new names: they go
// into the extra entries the game's own lookup reaches.
TEST(DropIns, The32ByteLayoutKeepsNewNamesAsExtraEntries) {
    game_start();
    std::vector<uint8_t> rom(0x130000, 0);
    // The last argument selects the 32-byte entries; the other images here leave it out.
    rom_data::put_file_system(rom, {{"title.wms", wms(1, 1, 1)}}, true);
    const std::string log = logged([&] { quarn::apply_file_overrides(rom); });
    quarn::take_notice();
    EXPECT_NE(log.find("[art] crowd_of_twelve.wbk from a new file\n"), std::string::npos) << log;
    EXPECT_NE(log.find("[art] title.wms from a replacement\n"), std::string::npos) << log;
    // Extra entries are numbered from 0x7000, so 0x6FFF is still an index of the game's own table.
    // Names the table already has, such as title.wms, are replaced in the image itself.
    EXPECT_TRUE(quarn_fs_is_extra(0x7000));
    EXPECT_FALSE(quarn_fs_is_extra(0x6FFF));
    EXPECT_EQ(file_of(rom, "title.wms"), wms(2, 2, 0x07FF));
}

TEST(DropIns, OnlyTheCartridgesSizeIsRewritten) {
    game_start();
    const std::span<const uint8_t> served = dideve::get_rom();
    // A copy is needed, because the span views the contents that the next calls replace.
    const std::vector<uint8_t> kept(served.begin(), served.end());
    std::vector<uint8_t> other = game_start().rom;
    // One byte more than the 16 MiB cartridge is enough for art_init() to leave the contents
    // alone.
    other.push_back(0);
    dideve::set_rom_contents(std::vector<uint8_t>(other));
    EXPECT_EQ(logged([] { quarn::art_init(); }), "");
    EXPECT_EQ(std::vector<uint8_t>(dideve::get_rom().begin(), dideve::get_rom().end()), other);
    // The shared start runs once and isn't repeated, so the ROM it left has to be put back for
    // tests that run after this one.
    dideve::set_rom_contents(std::vector<uint8_t>(kept));
}

} // namespace
