/*
 * Offers synthetic ROM dumps to select_rom and checks both the result code and the image stored as
 * the game id plus ".z64" in the data folder. Games are registered once for the suite, identified
 * by the XXH3 hash of their image. Each fixture test then gets an empty folder registered as the
 * config path, so files do not carry over between tests. The registry and the set of valid games
 * belong to the process and do carry over.
 */
#include <dideve/game_registry.hpp>
#include <dideve/rom.hpp>

#include <velmor_test/synthetic_rom.hpp>

#include <gtest/gtest.h>
#include <xxhash.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using dideve::RomValidationError;
using velmor_test::make_synthetic_rom;

namespace {

constexpr std::size_t rom_size = 0x3000;
const std::string game_id = "test.rom.game";

// The hash covers the whole image. The header name is what separates a different version of the
// game (name fits, hash does not) from a different game.
dideve::GameEntry hashed_entry(const std::string& id, std::span<const uint8_t> rom) {
    dideve::GameEntry entry;
    entry.expected_hash = XXH3_64bits(rom.data(), rom.size());
    entry.header_name = "quarn2k";
    entry.display_name = "Test game";
    entry.game_id = id;
    return entry;
}

// Passes a ROM once, then never again: the stored copy fails its re-check.
int matcher_passes_left = 0;
// Set to 1, the counter gives true for the first call (1 > 0) and false for the second (0 > 0);
// after that it is negative and the answer stays false.
bool matcher_passing_once(std::span<const uint8_t>) { return matcher_passes_left-- > 0; }

class RomStore : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dideve::register_game(hashed_entry(game_id, make_synthetic_rom(rom_size)));
        std::vector<uint8_t> tiny = make_synthetic_rom(61);
        // The registered hash is that of the 61 bytes with three zero bytes appended, the form in
        // which such a dump is stored.
        tiny.resize(64, 0);
        dideve::register_game(hashed_entry("tiny.game", tiny));
        dideve::GameEntry once = hashed_entry("matcher.game", tiny);
        once.rom_matcher = matcher_passing_once;
        dideve::register_game(once);
    }

    void SetUp() override {
        // Process id and test name together keep parallel runs and neighbouring tests out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("velmor-rom-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        dideve::register_config_path(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Offered files share the folder with the stored images, so a name must not equal a game id
    // plus ".z64", or the offer itself would pass for a stored ROM.
    fs::path offer(const std::string& name, const std::vector<uint8_t>& bytes) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    fs::path stored(const std::string& id = game_id) { return dir_ / (id + ".z64"); }

    fs::path dir_;
};

} // namespace

// The application maps user texts by these numbers.
TEST(RomValidationErrorValues, AreTheStoredNumbers) {
    EXPECT_EQ(static_cast<int>(RomValidationError::Good), 0);
    EXPECT_EQ(static_cast<int>(RomValidationError::FailedToOpen), 1);
    EXPECT_EQ(static_cast<int>(RomValidationError::NotARom), 2);
    EXPECT_EQ(static_cast<int>(RomValidationError::IncorrectRom), 3);
    EXPECT_EQ(static_cast<int>(RomValidationError::NotYet), 4);
    EXPECT_EQ(static_cast<int>(RomValidationError::IncorrectVersion), 5);
    EXPECT_EQ(static_cast<int>(RomValidationError::OtherError), 6);
}

TEST_F(RomStore, EveryByteOrderIsStoredAsTheBigEndianImage) {
    const std::vector<uint8_t> rom = make_synthetic_rom(rom_size);
    const std::pair<const char*, std::vector<uint8_t>> dumps[] = {
        {"game.z64", rom},
        {"game.v64", velmor_test::to_byte_swapped(rom)},
        {"game.n64", velmor_test::to_little_endian(rom)},
    };
    for (const auto& [name, bytes] : dumps) {
        // Without this, the image from the previous round would satisfy the check even if this
        // byte order stored nothing.
        fs::remove(stored());
        EXPECT_EQ(dideve::select_rom(offer(name, bytes), game_id), RomValidationError::Good) << name;
        EXPECT_EQ(dideve::read_file(stored()), rom) << name;
        EXPECT_FALSE(fs::exists(stored().string() + ".tmp")) << name;
    }
}

TEST_F(RomStore, EachRejectionHasItsResult) {
    const std::vector<uint8_t> rom = make_synthetic_rom(rom_size);
    std::vector<uint8_t> other_version = rom;
    // One flipped bit beyond the header: the name still fits but the hash does not, hence
    // IncorrectVersion below.
    other_version[0x1000] ^= 1;
    const std::vector<uint8_t> other_game = make_synthetic_rom(rom_size, "othergm", 7);
    std::vector<uint8_t> no_magic = rom;
    no_magic[0] = 0x12;
    const fs::path huge = dir_ / "huge.z64";
    std::ofstream(huge).close();
    // Extending the empty file sets its size to one byte over the limit without the test having to
    // write that much data.
    fs::resize_file(huge, dideve::max_rom_file_size + 1);

    struct Case {
        const char* name;
        fs::path path;
        std::string id;
        RomValidationError expected;
    };
    // The size cases mark the edges: 60 bytes are no ROM, while the padding test accepts 61. An
    // empty file counts as unreadable, like a missing one, and not as a wrong ROM.
    const Case cases[] = {
        {"missing file", dir_ / "missing.z64", game_id, RomValidationError::FailedToOpen},
        {"empty file", offer("empty.z64", {}), game_id, RomValidationError::FailedToOpen},
        {"unknown first word", offer("nomagic.z64", no_magic), game_id, RomValidationError::NotARom},
        {"60 bytes", offer("short.z64", make_synthetic_rom(60)), game_id, RomValidationError::NotARom},
        {"three bytes", offer("three.z64", {0x80, 0x37, 0x12}), game_id, RomValidationError::NotARom},
        {"larger than any cartridge", huge, game_id, RomValidationError::NotARom},
        {"another game", offer("other.z64", other_game), game_id, RomValidationError::IncorrectRom},
        {"another version", offer("version.z64", other_version), game_id, RomValidationError::IncorrectVersion},
        {"unregistered game", offer("good.z64", rom), "no.such.game", RomValidationError::OtherError},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(dideve::select_rom(test.path, test.id), test.expected) << test.name;
        // A rejected offer must leave nothing behind. As no round stores an image, the check holds
        // for each case without cleaning up in between.
        EXPECT_FALSE(fs::exists(stored())) << test.name;
    }
}

TEST_F(RomStore, SixtyOneBytesArePaddedToAWholeImage) {
    EXPECT_EQ(dideve::select_rom(offer("tiny.z64", make_synthetic_rom(61)), "tiny.game"), RomValidationError::Good);
    EXPECT_EQ(fs::file_size(stored("tiny.game")), 64u);
}

TEST_F(RomStore, FailedStoreOrRecheckIsAnOtherError) {
    // The single pass is used up by the offered file. The check of the stored copy then fails,
    // which gives OtherError and removes the copy.
    matcher_passes_left = 1;
    EXPECT_EQ(dideve::select_rom(offer("m.z64", make_synthetic_rom(64)), "matcher.game"),
              RomValidationError::OtherError);
    EXPECT_FALSE(fs::exists(stored("matcher.game")));

    const fs::path rom = offer("good.z64", make_synthetic_rom(rom_size));
    // Here the ROM itself is good but its target folder does not exist, so the write is what
    // fails. The next test's SetUp registers a usable path again.
    dideve::register_config_path(dir_ / "not" / "there");
    EXPECT_EQ(dideve::select_rom(rom, game_id), RomValidationError::OtherError);
}

TEST_F(RomStore, StoredRomThatNoLongerMatchesIsDeleted) {
    ASSERT_EQ(dideve::select_rom(offer("game.z64", make_synthetic_rom(rom_size)), game_id), RomValidationError::Good);
    dideve::check_all_stored_roms();
    EXPECT_TRUE(dideve::is_rom_valid(game_id));

    std::vector<uint8_t> damaged = make_synthetic_rom(rom_size);
    damaged[100] ^= 0xFF;
    // write_file does not validate what it writes, which lets the test put a damaged image where
    // select_rom would have refused it.
    ASSERT_TRUE(dideve::write_file(stored(), damaged));
    EXPECT_FALSE(dideve::check_stored_rom(*dideve::find_game(game_id)));
    EXPECT_FALSE(fs::exists(stored()));
    // The set only grows: the game stays valid for this run.
    dideve::check_all_stored_roms();
    EXPECT_TRUE(dideve::is_rom_valid(game_id));
}

// A kill between writing the ".tmp" file and renaming it leaves the stored
// image whole; the next store replaces the leftover.
TEST_F(RomStore, KillBeforeTheRenameLeavesTheOldImage) {
    const std::vector<uint8_t> rom = make_synthetic_rom(rom_size);
    ASSERT_TRUE(dideve::write_file(stored(), rom));
    // Part of a new image reached the ".tmp" file when the process died.
    std::ofstream(stored().string() + ".tmp", std::ios::binary).write("partial", 7);
    EXPECT_TRUE(dideve::check_stored_rom(*dideve::find_game(game_id)));
    EXPECT_EQ(dideve::read_file(stored()), rom);

    // The other seed gives different bytes, so reading them back proves that the old image was
    // replaced and not merely kept.
    std::vector<uint8_t> next = make_synthetic_rom(rom_size, "quarn2k", 3);
    ASSERT_TRUE(dideve::write_file(stored(), next));
    EXPECT_EQ(dideve::read_file(stored()), next);
    EXPECT_FALSE(fs::exists(stored().string() + ".tmp"));
}

// Something other than a readable file under the stored ROM's name (a
// folder, or a file whose reading fails) is a failed check, not an abort of
// every start; a folder is the user's and stays.
TEST_F(RomStore, UnreadableStoredRomFailsItsCheck) {
    fs::create_directory(stored());
    EXPECT_FALSE(dideve::check_stored_rom(*dideve::find_game(game_id)));
    dideve::check_all_stored_roms();
    EXPECT_TRUE(fs::is_directory(stored()));
    // The offered ROM is valid, but a file cannot be renamed over a folder, so storing fails and
    // the folder remains.
    EXPECT_EQ(dideve::select_rom(offer("game.z64", make_synthetic_rom(rom_size)), game_id),
              RomValidationError::OtherError);
    EXPECT_TRUE(fs::is_directory(stored()));
    fs::remove(stored());

    fs::create_symlink("/proc/self/mem", stored());
    EXPECT_FALSE(dideve::check_stored_rom(*dideve::find_game(game_id)));
    // symlink_status looks at the link itself; a plain exists would follow it to a target that is
    // always there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(stored())));
}

// Offered files that are no regular file are refused as unreadable, without
// waiting for a writer or reading without end.
TEST_F(RomStore, OnlyRegularFilesAreRead) {
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here,
    // so a plain open would hang the test. /dev/zero covers the opposite case, a source that never
    // ends.
    ASSERT_EQ(::mkfifo((dir_ / "fifo.z64").c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder.z64");
    for (const fs::path& path :
         {dir_ / "fifo.z64", dir_ / "folder.z64", fs::path("/dev/zero"), fs::path("/proc/self/mem")}) {
        EXPECT_EQ(dideve::select_rom(path, game_id), RomValidationError::FailedToOpen) << path;
        // read_file reports failure as an empty vector, so its callers cannot tell an unreadable
        // file from an empty one.
        EXPECT_TRUE(dideve::read_file(path).empty()) << path;
    }
}
