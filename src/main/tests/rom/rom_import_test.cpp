/*
 * Offers plain images, zip archives and files that are no regular file to the ROM import, and
 * checks the result, the text for the user and what is left on disk. The fixture gives each test a
 * fresh folder, with offered files under "in" and the stored ROM under "app", and registers that
 * app folder and the game before the test body runs. The image accepted throughout is
 * make_test_rom() without arguments; the wrong ones are variations of it. Most tests call
 * import_rom directly, while the last goes through store_rom and also compares its code, message
 * and log line.
 */
#include "../rom_files.hpp"
#include "../test_rom.hpp"

#include <quarn/game_entry.hpp>
#include <quarn/product.hpp>
#include <quarn/rom_display_name.hpp>
#include <quarn/rom_import.hpp>
#include <quarn/rom_zip.hpp>

#include <dideve/config_path.hpp>
#include <dideve/game_registry.hpp>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;
using dideve::RomValidationError;
using quarn_test::make_test_rom;
using quarn_test::write_bytes;
using quarn_test::write_zip;
using quarn_test::write_zip_with_bad_checksum;

namespace {

// Another header name makes this a different game; other_copy below keeps the name and differs in
// content, so it is refused with a different message.
const std::vector<uint8_t> other_game = make_test_rom(0, "othergame");
const std::vector<uint8_t> other_copy = make_test_rom(1);

class RomImport : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders.
        folder_ = fs::temp_directory_path() / ("velmor-import-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "in");
        dideve::register_config_path(folder_ / "app");
        dideve::register_game(quarn::supported_games().front());
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path input(const char* name) const { return folder_ / "in" / name; }
    // The stored file is named after the game's id, whatever the offered file or zip entry was
    // called.
    bool stored() const { return fs::exists(folder_ / "app" / (std::string(quarn::game_id) + ".z64")); }

    fs::path folder_;
};

TEST_F(RomImport, PlainFilesAndArchives) {
    write_bytes(input("game.z64"), make_test_rom());
    write_bytes(input("notes.txt"), std::vector<uint8_t>(100, 'x'));
    write_zip(input("upper.zip"), {{"README.TXT", {'h', 'i'}}, {"Folder/GAME.Z64", make_test_rom()}});
    // The largest ROM entry decides, not the first or the best match: the full image in b.v64
    // beats the 0x800 bytes of a.z64. In largest_wrong.zip the good a.z64 loses to b.n64, which is
    // 0x1000 bytes longer, so the result is IncorrectRom.
    write_zip(input("largest_right.zip"), {{"a.z64", std::vector<uint8_t>(0x800, 1)}, {"b.v64", make_test_rom()}});
    std::vector<uint8_t> larger_other_game = make_test_rom(0, "x");
    larger_other_game.resize(larger_other_game.size() + 0x1000);
    write_zip(input("largest_wrong.zip"), {{"a.z64", make_test_rom()}, {"b.n64", larger_other_game}});
    // The trailing slash makes write_zip add a folder, which must not count as a ROM despite its
    // .z64 name.
    write_zip(input("folder_only.zip"), {{"game.z64/", {}}});
    // One byte over the limit, so the entry is passed over and the archive counts as holding no
    // ROM.
    write_zip(input("too_large.zip"), {{"game.z64", std::vector<uint8_t>(max_archive_rom_size + 1, 0)}});

    const std::pair<const char*, RomValidationError> cases[] = {
        {"game.z64", RomValidationError::Good},
        {"notes.txt", RomValidationError::NotARom},
        {"missing.z64", RomValidationError::FailedToOpen},
        {"upper.zip", RomValidationError::Good},
        {"largest_right.zip", RomValidationError::Good},
        {"largest_wrong.zip", RomValidationError::IncorrectRom},
        {"folder_only.zip", RomValidationError::NotARom},
        {"too_large.zip", RomValidationError::NotARom},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        // Without this, the ROM stored by an earlier good case would make stored() true for a
        // refused one.
        fs::remove(folder_ / "app" / (std::string(quarn::game_id) + ".z64"));
        EXPECT_EQ(import_rom(input(name), quarn::game_id), expected);
        EXPECT_EQ(stored(), expected == RomValidationError::Good);
        EXPECT_FALSE(fs::exists(folder_ / "app" / ".import-rom.tmp"));
    }
}

TEST_F(RomImport, DamagedArchiveEntryIsUnreadable) {
    write_zip(input("damaged.zip"), {{"game.z64", make_test_rom()}});
    std::vector<uint8_t> bytes = dideve::read_file(input("damaged.zip"));
    // Inside the stored data of the only entry, after its local header.
    for (size_t i = 60; i < 90; i++) {
        // The local header takes 30 bytes and the name game.z64 another 8, so without an extra
        // field the data starts at 38. XOR with a nonzero value changes each of the 30 bytes.
        bytes[i] ^= 0x5A;
    }
    write_bytes(input("damaged.zip"), bytes);
    EXPECT_EQ(import_rom(input("damaged.zip"), quarn::game_id), RomValidationError::FailedToOpen);
    EXPECT_FALSE(stored());
    EXPECT_FALSE(fs::exists(folder_ / "app" / ".import-rom.tmp"));
}

// Whatever is offered in place of a ROM file is refused as unreadable at
// once, and the ROM already stored stays as it was.
TEST_F(RomImport, OddFilesAreUnreadableWithoutBlocking) {
    write_bytes(input("game.z64"), make_test_rom());
    ASSERT_EQ(import_rom(input("game.z64"), quarn::game_id), RomValidationError::Good);
    const fs::path stored_rom = folder_ / "app" / (std::string(quarn::game_id) + ".z64");
    const std::vector<uint8_t> stored_bytes = dideve::read_file(stored_rom);

    fs::create_directory(input("folder.z64"));
    // A plain open for reading would wait here until a writer came, so an import that blocks would
    // hang the test.
    ASSERT_EQ(::mkfifo(input("fifo.z64").c_str(), 0600), 0);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socket_path = input("socket.z64").string();
    // Strictly less, so that the zeroed address keeps a terminating null after the copied path. A
    // long temporary folder stops the test here instead of overrunning the array.
    ASSERT_LT(socket_path.size(), sizeof(address.sun_path));
    std::copy(socket_path.begin(), socket_path.end(), address.sun_path);
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    write_zip_with_bad_checksum(input("checksum.zip"), make_test_rom());

    // /dev/zero has no end, so reading up to the end would never return. /proc/self/mem opens, but
    // a read at offset 0 fails because nothing is mapped there.
    const std::pair<const char*, fs::path> cases[] = {
        {"a folder", input("folder.z64")},
        {"a FIFO nobody writes to", input("fifo.z64")},
        {"a socket", input("socket.z64")},
        {"a device that never ends", "/dev/zero"},
        {"a file whose reading fails", "/proc/self/mem"},
        {"a zip entry whose checksum does not match", input("checksum.zip")},
    };
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(import_rom(path, quarn::game_id), RomValidationError::FailedToOpen);
        EXPECT_EQ(dideve::read_file(stored_rom), stored_bytes);
        EXPECT_FALSE(fs::exists(folder_ / "app" / ".import-rom.tmp"));
    }
    ::close(listening);

    // A link to a regular file is no odd file. This import also runs with a ROM already stored.
    fs::create_symlink(input("game.z64"), input("link.z64"));
    EXPECT_EQ(import_rom(input("link.z64"), quarn::game_id), RomValidationError::Good);
}

TEST_F(RomImport, UserTexts) {
    EXPECT_EQ(rom_error_text(RomValidationError::FailedToOpen),
              "Couldn't read that file. Check it isn't empty and that the app may open it.");
    EXPECT_EQ(rom_error_text(RomValidationError::OtherError),
              "The ROM is fine, but it couldn't be saved in the app folder (" + (folder_ / "app").string() +
                  "). Check there's free space.");
    EXPECT_EQ(rom_error_text(static_cast<RomValidationError>(9)), "Something went wrong reading that file.");

    // The mark lasts for one text: the same error asked for twice gives two different answers, so
    // the order of these calls matters.
    quarn::mark_rom_handed_over();
    EXPECT_EQ(rom_error_text(RomValidationError::IncorrectRom), "");
    EXPECT_EQ(rom_error_text(RomValidationError::IncorrectRom), "That's an N64 ROM, but not Ostrel Quarn 2000.");
}

// The store's sentences are the command line's: a file that is no ROM is
// told so rather than taken for another game, and a path with nothing at
// it is named.
TEST_F(RomImport, StoreRomOutcomes) {
    write_bytes(input("game.z64"), make_test_rom());
    write_bytes(input("other.z64"), other_game);
    write_bytes(input("copy.z64"), other_copy);
    write_bytes(input("notes.z64"), std::vector<uint8_t>(40, 'n'));
    write_bytes(input("empty.z64"), {});

    struct Case {
        const char* name;
        bool stored;
        int code;
        std::string message;
        const char* log_line;
    };
    // The number in the log line is the validation error, not the code: notes.z64 logs 2 but
    // returns code 1. An empty and a missing file share error 1 and code 3, and only the message
    // tells them apart. The good image comes last, as the checks after the loop need it stored.
    const Case cases[] = {
        {"other.z64", false, 1, "That's an N64 ROM, but not Ostrel Quarn 2000.", "[rom] other.z64: not stored (3)\n"},
        {"copy.z64", false, 2,
         "That's Ostrel Quarn 2000, but not the USA v1.1 copy Velmor plays: it may be another version or region, "
         "damaged, or modified.",
         "[rom] copy.z64: not stored (5)\n"},
        {"notes.z64", false, 1,
         "That isn't an N64 ROM. Pick the game's .z64, .n64 or .v64 file, or a .zip holding one.",
         "[rom] notes.z64: not stored (2)\n"},
        {"empty.z64", false, 3, "Couldn't read that file. Check it isn't empty and that the app may open it.",
         "[rom] empty.z64: not stored (1)\n"},
        {"missing.z64", false, 3, "There's no file at " + input("missing.z64").string() + ".",
         "[rom] missing.z64: not stored (1)\n"},
        {"game.z64", true, 0, "unchanged", "[rom] stored from game.z64\n"},
    };
    EXPECT_EQ(quarn::stored_rom_display_name(), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither starting value is one a refusal gives, so the good case shows that store_rom
        // sets the code to 0 and leaves the message alone.
        int code = -1;
        std::string message = "unchanged";
        // The capture spans this one call and is compared whole, so an extra line on stderr fails
        // the case too.
        testing::internal::CaptureStderr();
        EXPECT_EQ(quarn::store_rom(input(c.name), code, message), c.stored);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.log_line);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(message, c.message);
    }
    EXPECT_TRUE(dideve::is_rom_valid(quarn::game_id));
    EXPECT_EQ(quarn::stored_rom_display_name(), "Ostrel Quarn 2000 (USA v1.1)");
}

} // namespace
