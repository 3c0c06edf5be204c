/*
 * Runs the ROM store against a small synthetic image in a temporary folder, once read into memory
 * and once mapped from the file, as the QUARN_ROM_MAP variable selects. The suite registers one
 * game by the hash of that image; each test then starts with a good copy stored under the game's
 * id. Loading, patching and reading go through process-wide state in dideve, so the fixture has to
 * reset the variable, the mod flag and the current image between tests. Log lines on stderr are
 * captured because they tell a mapped image from a copied one.
 */
#include <dideve/game_registry.hpp>
#include <dideve/rom.hpp>

#include <velmor_test/synthetic_rom.hpp>

#include <gtest/gtest.h>
#include <xxhash.h>

#include <cstdlib>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;
using dideve::MapRomResult;
using velmor_test::make_synthetic_rom;

namespace {

// 0x5000 is 20480 bytes, the figure the log line for a successful mapping must contain.
constexpr std::size_t rom_size = 0x5000;
const std::string game_id = "test.loaded.game";

class LoadedRom : public testing::Test {
protected:
    // The hash is registered once, while SetUp and the tests rebuild the image on their own. This
    // works only as long as make_synthetic_rom gives the same bytes for the same size.
    static void SetUpTestSuite() {
        const std::vector<uint8_t> rom = make_synthetic_rom(rom_size);
        dideve::GameEntry entry;
        entry.expected_hash = XXH3_64bits(rom.data(), rom.size());
        entry.header_name = "quarn2k";
        entry.display_name = "Test game";
        entry.game_id = game_id;
        dideve::register_game(entry);
    }

    void SetUp() override {
        // The process id and test name keep tests that run in parallel processes out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("velmor-loaded-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        dideve::register_config_path(dir_);
        ::unsetenv("QUARN_ROM_MAP");
        ASSERT_TRUE(dideve::write_file(stored(), make_synthetic_rom(rom_size)));
    }
    void TearDown() override {
        ::unsetenv("QUARN_ROM_MAP");
        // Leave no mapping behind for the next test.
        dideve::set_rom_from_mods(true);
        // With the mod flag set, new contents become an owned copy instead of being written into
        // the current mapping, so the flag has to go up before this call and come down after it.
        dideve::set_rom_contents({});
        dideve::set_rom_from_mods(false);
        fs::remove_all(dir_);
    }

    fs::path stored() { return dir_ / (game_id + ".z64"); }

    // Fixed verdicts for the check passed to map_rom_file, so a test decides the outcome whatever
    // the file holds.
    static bool always(std::span<const uint8_t>) { return true; }
    static bool never(std::span<const uint8_t>) { return false; }

    fs::path dir_;
};

std::vector<uint8_t> read_back(uint64_t offset, std::size_t count) {
    // The 0xCC filler tells bytes that read_rom set to zero from bytes it never touched.
    std::vector<uint8_t> bytes(count, 0xCC);
    dideve::read_rom(offset, bytes);
    return bytes;
}

} // namespace

TEST_F(LoadedRom, MappingIsOnlyTriedWhenAskedFor) {
    // The null entry stands for the variable being unset, as SetUp leaves it. The cast gives both
    // list elements one type, without which the loop would not compile.
    for (const char* value : {static_cast<const char*>(nullptr), "0"}) {
        if (value != nullptr) {
            ::setenv("QUARN_ROM_MAP", value, 1);
        }
        testing::internal::CaptureStderr();
        // The file exists and the check would pass, so only the variable can be the reason for
        // NotMapped here.
        EXPECT_EQ(dideve::map_rom_file(stored(), always), MapRomResult::NotMapped);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    ::setenv("QUARN_ROM_MAP", "1", 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(dideve::map_rom_file(stored(), never), MapRomResult::FailedCheck);
    EXPECT_EQ(dideve::map_rom_file(dir_ / "missing.z64", always), MapRomResult::NotMapped);
    EXPECT_EQ(dideve::map_rom_file(stored(), always), MapRomResult::Mapped);
    const std::string lines = testing::internal::GetCapturedStderr();
    EXPECT_NE(lines.find("failed the ROM check\n"), std::string::npos);
    EXPECT_NE(lines.find("[rom] copied (can't open " + (dir_ / "missing.z64").string() + ": "), std::string::npos);
    EXPECT_NE(lines.find("[rom] mapped 20480 from "), std::string::npos);
}

TEST_F(LoadedRom, StoredRomLoadsReadOrMapped) {
    const std::vector<uint8_t> rom = make_synthetic_rom(rom_size);
    for (const char* map : {"0", "1"}) {
        ::setenv("QUARN_ROM_MAP", map, 1);
        testing::internal::CaptureStderr();
        ASSERT_TRUE(dideve::load_stored_rom(game_id)) << map;
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(dideve::is_rom_loaded());
        const std::span<const uint8_t> loaded = dideve::get_rom();
        // The four-iterator form compares lengths too, so a truncated or padded image fails.
        EXPECT_TRUE(std::equal(loaded.begin(), loaded.end(), rom.begin(), rom.end())) << map;
    }
    EXPECT_FALSE(dideve::load_stored_rom("no.such.game"));
}

TEST_F(LoadedRom, DamagedStoredRomIsDeletedOnLoad) {
    for (const char* map : {"0", "1"}) {
        std::vector<uint8_t> damaged = make_synthetic_rom(rom_size);
        // One flipped bit far behind the header leaves size and header intact, so only a check
        // over the whole content can notice it.
        damaged[0x4000] ^= 1;
        // Written anew in each round, because the load in the round before deleted the file.
        ASSERT_TRUE(dideve::write_file(stored(), damaged));
        ::setenv("QUARN_ROM_MAP", map, 1);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(dideve::load_stored_rom(game_id)) << map;
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(fs::exists(stored())) << map;
    }
}

// A folder under the stored ROM's name loads nothing, read or mapped, and
// is left in place.
TEST_F(LoadedRom, FolderUnderTheStoredNameLoadsNothing) {
    // SetUp put a regular file here, and a directory can't be created while that name is taken.
    fs::remove(stored());
    fs::create_directory(stored());
    for (const char* map : {"0", "1"}) {
        ::setenv("QUARN_ROM_MAP", map, 1);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(dideve::load_stored_rom(game_id)) << map;
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(fs::is_directory(stored())) << map;
    }
}

// Reads beyond the image's end, which a damaged or hostile request can ask
// for, give zeros, for an owned image as for a mapped one.
TEST_F(LoadedRom, ReadsPastTheEndAreZeroFilled) {
    const std::vector<uint8_t> rom = make_synthetic_rom(rom_size);
    for (const char* map : {"0", "1"}) {
        ::setenv("QUARN_ROM_MAP", map, 1);
        testing::internal::CaptureStderr();
        ASSERT_TRUE(dideve::load_stored_rom(game_id));
        testing::internal::GetCapturedStderr();
        // Starts at 0x4FFE: two bytes come from the image, the other four lie past its end.
        const std::vector<uint8_t> tail = read_back(rom_size - 2, 6);
        EXPECT_EQ(tail, (std::vector<uint8_t>{rom[rom_size - 2], rom[rom_size - 1], 0, 0, 0, 0})) << map;
        EXPECT_EQ(read_back(rom_size, 4), std::vector<uint8_t>(4, 0)) << map;
        // Offset plus count wraps around 64 bits to 2 here, so a bounds test that simply adds them
        // would take the read for one inside the image.
        EXPECT_EQ(read_back(UINT64_MAX - 1, 4), std::vector<uint8_t>(4, 0)) << map;
    }
}

TEST_F(LoadedRom, PatchedBytesGoIntoTheMappingPageByPage) {
    ::setenv("QUARN_ROM_MAP", "1", 1);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(dideve::load_stored_rom(game_id));
    // Kept to show later that the patched image was written in place and not moved to a new
    // buffer.
    const uint8_t* mapping = dideve::get_rom().data();

    std::vector<uint8_t> patched = make_synthetic_rom(rom_size);
    patched[0x10] ^= 1;
    patched.resize(rom_size + 0x800, 0x5A);
    // Copied before the move below empties the vector.
    const std::vector<uint8_t> expected = patched;
    dideve::set_rom_contents(std::move(patched));
    const std::string line = testing::internal::GetCapturedStderr();

    EXPECT_EQ(dideve::get_rom().data(), mapping);
    EXPECT_TRUE(std::equal(dideve::get_rom().begin(), dideve::get_rom().end(), expected.begin(), expected.end()));
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // The first page and the page(s) that hold the new tail changed.
    std::set<std::size_t> changed_pages = {0};
    // The result depends on the system's page size. With 4 KiB pages the tail 0x5000 to 0x57FF is
    // page 5, giving two changed pages and 8 KB; with 64 KiB pages it falls into page 0, giving
    // one page and 64 KB.
    for (std::size_t offset = rom_size; offset < expected.size(); offset++) {
        changed_pages.insert(offset / page);
    }
    const std::size_t changed = changed_pages.size();
    char expected_line[256];
    std::snprintf(expected_line, sizeof(expected_line),
                  "[rom] mapped %zu from %s: %zu changed page(s) copied (%zu KB)\n", expected.size(), stored().c_str(),
                  changed, changed * page / 1024);
    // The captured text also holds whatever the load printed, hence a search and not an exact
    // match.
    EXPECT_NE(line.find(expected_line), std::string::npos) << line;
    // The stored file is untouched: the mapping is private.
    EXPECT_EQ(dideve::read_file(stored()), make_synthetic_rom(rom_size));
}

TEST_F(LoadedRom, ImagesTheMappingCannotHoldBecomeOwnedCopies) {
    ::setenv("QUARN_ROM_MAP", "1", 1);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(dideve::load_stored_rom(game_id));
    testing::internal::GetCapturedStderr();

    // Reservations are at least 64 MiB.
    std::vector<uint8_t> larger(0x4000000 + 1, 0x11);
    testing::internal::CaptureStderr();
    dideve::set_rom_contents(std::move(larger));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[rom] copied (larger than the mapping)\n");
    EXPECT_EQ(dideve::get_rom().size(), 0x4000001u);

    // The oversized image left an owned copy current, so the stored file is loaded again to get a
    // mapping.
    ASSERT_TRUE(dideve::load_stored_rom(game_id));
    const std::span<const uint8_t> mapped = dideve::get_rom();
    testing::internal::CaptureStderr();
    dideve::set_rom_from_mods(true);
    dideve::set_rom_contents(std::vector<uint8_t>(16, 0x22));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[rom] copied (a mod patches the ROM)\n");
    // The mod loader may still read the old mapping until it is done.
    EXPECT_EQ(mapped[0], 0x80);
    // Cleared only after the old span has been read. The 16-byte image set under the flag stays
    // current.
    dideve::set_rom_from_mods(false);
    EXPECT_EQ(dideve::get_rom().size(), 16u);
}

namespace {

// Answers each byte with the low eight bits of its ROM offset, so the expected value at any
// position can be computed without an image.
class CountingProvider : public dideve::rom_provider {
public:
    void read(uint64_t rom_offset, uint8_t* destination, std::size_t count) override {
        largest_chunk = std::max(largest_chunk, count);
        for (std::size_t i = 0; i < count; i++) {
            destination[i] = static_cast<uint8_t>(rom_offset + i);
        }
    }
    // Covers every read since construction, so requests made while loading and checking count as
    // well.
    std::size_t largest_chunk = 0;
};

} // namespace

TEST_F(LoadedRom, ProviderServesEveryReadInSmallChunks) {
    CountingProvider provider;
    dideve::set_rom_provider(&provider);
    // With the file gone, a successful load can only be due to the provider.
    fs::remove(stored());
    EXPECT_TRUE(dideve::load_stored_rom(game_id));
    EXPECT_TRUE(dideve::is_rom_loaded());
    dideve::check_all_stored_roms();
    EXPECT_TRUE(dideve::is_rom_valid(game_id));

    // At 4096 bytes per request this takes at least three calls. The last byte comes from offset
    // 10009, which is 25 in eight bits.
    const std::vector<uint8_t> bytes = read_back(10, 10000);
    // The provider is a local object registered by address, so it is taken out before it goes out
    // of scope and before TearDown touches the ROM state.
    dideve::set_rom_provider(nullptr);
    EXPECT_EQ(provider.largest_chunk, 4096u);
    EXPECT_EQ(bytes[0], 10);
    EXPECT_EQ(bytes[9999], static_cast<uint8_t>(10009));
}
