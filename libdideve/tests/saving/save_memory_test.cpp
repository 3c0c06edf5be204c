// Save memory with the saving thread running: its own test program, since
// the thread starts once per process and ends with the exit flag.
#include <dideve/config_path.hpp>
#include <dideve/files.hpp>
#include <dideve/pi.hpp>
#include <dideve/save_memory.hpp>

#include <divederirid/exit_flag.hpp>
#include <divederirid/message_queues.hpp>
#include <velmor_test/console_ram.hpp>
#include <velmor_test/event_log.hpp>
#include <velmor_test/test_game.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, so callers can poll before it exists.
std::string read_text(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The saving thread writes about 10 ms after the last change.
bool wait_for_file_content(const fs::path& path, const std::string& text, std::size_t offset = 0) {
    // The bound only limits how long a failure takes; the loop returns as soon as the content
    // matches.
    const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // The file is as long as the whole buffer, so only its start is compared. For "dma" at
        // offset 16, the first 19 bytes must end in "dma".
        if (read_text(path).substr(0, offset + text.size()).ends_with(text)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// The saving thread ends with the exit flag, as it does when the program
// quits.
class StopSavingThread : public testing::Environment {
public:
    void TearDown() override {
        // The flag has to be set before the join, which would otherwise wait for a thread that has
        // no reason to end.
        divederirid::set_exited();
        divederirid::join_saving_thread();
    }
};
// Initialising this variable registers the environment before the tests run. GoogleTest then owns
// the object and deletes it, so nothing here may.
const auto* const stop_saving_thread = testing::AddGlobalTestEnvironment(new StopSavingThread);

class SaveMemory : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("velmor-saves-" + std::to_string(::getpid()));
        // Process ids are reused, so a folder left by an earlier run could carry old saves into
        // this one.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        dideve::register_config_path(dir_);
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    // The save type is shared by the whole process and some tests change it, so each test here
    // sets it again. The folder lasts for the suite: saves written by earlier tests may still be
    // there, and a test should rely only on bytes it wrote itself.
    void SetUp() override {
        divederirid::discard_external_messages();
        dideve::set_save_type(dideve::SaveType::Sram);
        divederirid::init_saving(ram_.rdram());
    }

    fs::path game_save() { return dir_ / "saves" / (game_.game_id() + ".bin"); }

    // Static because the suite-wide setup runs without a fixture object.
    static inline fs::path dir_;
    velmor_test::TestGame game_;
    velmor_test::ConsoleRam ram_;
};

} // namespace

TEST(SaveTypes, SizesAndAllowedAccesses) {
    using dideve::SaveType;
    EXPECT_EQ(dideve::get_save_size(SaveType::None), 0u);
    EXPECT_EQ(dideve::get_save_size(SaveType::Eep4k), 512u);
    EXPECT_EQ(dideve::get_save_size(SaveType::Eep16k), 2048u);
    EXPECT_EQ(dideve::get_save_size(SaveType::Sram), 32768u);
    EXPECT_EQ(dideve::get_save_size(SaveType::Flashram), 0x20000u);
    EXPECT_EQ(dideve::get_save_size(SaveType::AllowAll), 0x20000u);
    // A number outside the named types counts as no save memory.
    EXPECT_EQ(dideve::get_save_size(static_cast<SaveType>(6)), 0u);
    dideve::set_save_type(SaveType::AllowAll);
    EXPECT_TRUE(dideve::eeprom_allowed() && dideve::sram_allowed() && dideve::flashram_allowed());
    dideve::set_save_type(SaveType::Eep16k);
    EXPECT_TRUE(dideve::eeprom_allowed());
    EXPECT_FALSE(dideve::sram_allowed() || dideve::flashram_allowed());
}

TEST_F(SaveMemory, WritesReachTheFileAndSurviveAReload) {
    EXPECT_EQ(divederirid::get_save_file_path(), game_save());
    ram_.write_bytes(0x80100000, std::vector<uint8_t>{'s', 'a', 'v', 'e', 'd'});
    dideve::save_write(ram_.rdram(), 0x80100000, 0, 5);
    ASSERT_TRUE(wait_for_file_content(game_save(), "saved"));
    // Five bytes were written, yet the file holds the full SRAM size.
    EXPECT_EQ(fs::file_size(game_save()), 32768u);

    // The next start reads what the last one wrote.
    divederirid::init_saving(ram_.rdram());
    // Reads to another address than the source, so the bytes must have come through the save
    // buffer.
    dideve::save_read(ram_.rdram(), 0x80200000, 0, 5);
    EXPECT_EQ(ram_.read_bytes(0x80200000, 5), (std::vector<uint8_t>{'s', 'a', 'v', 'e', 'd'}));
}

TEST_F(SaveMemory, SaveWindowDmaGoesThroughTheBuffer) {
    constexpr uint32_t stack = 0x80300000;
    dideve_context ctx{};
    ram_.write_bytes(0x80100000, std::vector<uint8_t>{'d', 'm', 'a'});
    // The direction: 1 copies from RAM to the save, and 0, set further down, copies back.
    ctx.r6 = 1;
    ctx.r7 = dideve::sign_extend(0x08000010);
    ctx.r29 = dideve::sign_extend(stack);
    ram_.write_word(stack + 0x10, 0x80100000);
    ram_.write_word(stack + 0x14, 3);
    ram_.write_word(stack + 0x18, 0x80110000);
    // osPiStartDma always addresses ROM; the extended call reaches the window.
    const uint32_t handle = 0x80120000;
    const uint32_t message = 0x80120100;
    // The handle's base and the message's device address add up to 0xA8000010, which is 0x10 bytes
    // into the save window. The data therefore lands at offset 16 of the file.
    ram_.write_word(handle + 0xC, 0xA8000000);
    ram_.write_word(message + 0x4, 0x80110000);
    ram_.write_word(message + 0x8, 0x80100000);
    ram_.write_word(message + 0xC, 0x10);
    ram_.write_word(message + 0x10, 3);
    ctx.r4 = dideve::sign_extend(handle);
    ctx.r5 = dideve::sign_extend(message);
    osEPiStartDma_dideve(ram_.rdram(), &ctx);
    ASSERT_TRUE(wait_for_file_content(game_save(), "dma", 16));

    // A fresh target, since the old one still holds "dma" and would match even if nothing were
    // copied.
    ram_.write_word(message + 0x8, 0x80100100);
    ctx.r6 = 0;
    osEPiStartDma_dideve(ram_.rdram(), &ctx);
    EXPECT_EQ(ram_.read_bytes(0x80100100, 3), (std::vector<uint8_t>{'d', 'm', 'a'}));
}

// Accesses beyond the buffer touch nothing outside it; reads there give 0.
TEST_F(SaveMemory, AccessesBeyondTheBufferAreClipped) {
    ram_.write_words(0x80100000, std::vector<uint32_t>(4, 0x41414141));
    // Only two of the 16 bytes fit, at offsets 32766 and 32767.
    dideve::save_write(ram_.rdram(), 0x80100000, 32768 - 2, 16);
    dideve::save_clear(40000, 10, 0x55);
    // In 32 bits, 0xFFFFFFFF + 3 wraps round to 2, so a bounds check on the plain sum would let
    // this write through.
    dideve::save_write_ptr("xyz", 0xFFFFFFFF, 3);
    // Starts two bytes before the 'A's and runs four past the end, hence two zeros, "AA" and four
    // more zeros.
    dideve::save_read(ram_.rdram(), 0x80200000, 32768 - 4, 8);
    EXPECT_EQ(ram_.read_bytes(0x80200000, 8), (std::vector<uint8_t>{0, 0, 'A', 'A', 0, 0, 0, 0}));
}

// A kill after the new content reached the ".temp" file, before it was put
// in place, leaves the previous save whole; a lost file falls back to its
// backup.
TEST_F(SaveMemory, KillBeforeTheRenameLeavesTheOldSave) {
    dideve::save_write_ptr("first", 0, 5);
    // Waiting here makes "first" a file of its own. Without it the thread could write both changes
    // at once, and no backup would hold "first".
    ASSERT_TRUE(wait_for_file_content(game_save(), "first"));
    dideve::save_write_ptr("second", 0, 6);
    ASSERT_TRUE(wait_for_file_content(game_save(), "second"));

    // Stands for a write cut short: the reload must ignore this file and take the finished save.
    std::ofstream(dideve::temp_path(game_save()), std::ios::binary).write("torn", 4);
    divederirid::init_saving(ram_.rdram());
    dideve::save_read(ram_.rdram(), 0x80200000, 0, 6);
    EXPECT_EQ(ram_.read_bytes(0x80200000, 6), (std::vector<uint8_t>{'s', 'e', 'c', 'o', 'n', 'd'}));

    // With the main file gone, the reload finds the backup, which is one save older and so reads
    // "first".
    fs::remove(game_save());
    divederirid::init_saving(ram_.rdram());
    dideve::save_read(ram_.rdram(), 0x80200000, 0, 5);
    EXPECT_EQ(ram_.read_bytes(0x80200000, 5), (std::vector<uint8_t>{'f', 'i', 'r', 's', 't'}));
}

TEST_F(SaveMemory, ChangingTheFileWritesPendingChangesToTheOldOne) {
    dideve::save_write_ptr("old file", 0, 8);
    divederirid::change_save_file("some.mod", "slot2");
    // Read without waiting, because the change of file must have written the pending bytes before
    // it returns.
    EXPECT_TRUE(read_text(game_save()).starts_with("old file"));
    EXPECT_EQ(divederirid::get_save_file_path(), dir_ / "saves" / "some.mod" / "slot2.bin");
    dideve::save_read(ram_.rdram(), 0x80200000, 0, 4);
    // The new file does not exist yet, so the buffer must start out as zeros and not keep "old ".
    EXPECT_EQ(ram_.read_word(0x80200000), 0u);
    dideve::save_write_ptr("new", 0, 3);
    EXPECT_TRUE(wait_for_file_content(dir_ / "saves" / "some.mod" / "slot2.bin", "new"));
}

// A new file shorter than the buffer fills only its own part; nothing of the
// old file's content shows through behind it.
TEST_F(SaveMemory, SwitchingToAShortFileLeavesNothingOfTheOldOne) {
    dideve::save_write_ptr("old save", 0, 8);
    const fs::path short_file = dir_ / "saves" / "other.mod" / "short.bin";
    // An output stream creates the file but not its folders.
    fs::create_directories(short_file.parent_path());
    // The temporary stream closes at the end of this statement, so both bytes are in the file
    // before the switch reads it.
    std::ofstream(short_file, std::ios::binary).write("ab", 2);
    divederirid::change_save_file("other.mod", "short");
    dideve::save_read(ram_.rdram(), 0x80200000, 0, 8);
    // If the old content stayed in the buffer, "d save" would follow "ab" here.
    EXPECT_EQ(ram_.read_bytes(0x80200000, 8), (std::vector<uint8_t>{'a', 'b', 0, 0, 0, 0, 0, 0}));
}

TEST_F(SaveMemory, SaveWindowWithoutSramEndsTheProgram) {
    // The saving thread is running, and a plain fork would copy only the calling thread. This
    // style starts the test program anew for the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Has to come after the fixture's setup, which chose SRAM.
    dideve::set_save_type(dideve::SaveType::None);
    dideve_context ctx{};
    const uint32_t handle = 0x80120000;
    const uint32_t message = 0x80120100;
    ram_.write_word(handle + 0xC, 0xA8000000);
    ram_.write_word(message + 0x10, 4);
    ctx.r4 = dideve::sign_extend(handle);
    ctx.r5 = dideve::sign_extend(message);
    // The call runs in the child process, so its exit leaves this one running. Both the exit code
    // and the message on stderr must match.
    EXPECT_EXIT(osEPiStartDma_dideve(ram_.rdram(), &ctx), testing::ExitedWithCode(1),
                "Attempted to use SRAM saving with other save type");
}
