/*
 * Gives each pak test its own folder under the system's temp directory, hooks the pak code up to
 * values the test controls, and calls the console's pak functions as the game would. SetUp
 * registers folder and services before new_run starts the pak code, and TearDown undoes that
 * before deleting the folder. The block calls pass their arguments in MIPS registers and move data
 * through one buffer in console RAM. kill_while_writing stands apart: it kills a forked writer to
 * show what an interrupted write leaves.
 */
#include "pak_fixture.hpp"

#include "pak_store.hpp"

#include <saves/paks.hpp>
#include <saves/services.hpp>

#include <dideve/config_path.hpp>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace paks_test {

// Static so that the captureless service and clock callbacks can reach them; they outlive a test,
// so SetUp resets each one.
std::vector<std::string> PakTest::notices;
bool PakTest::advanced = false;
std::set<int> PakTest::connected;
std::chrono::steady_clock::time_point PakTest::clock;

void PakTest::SetUp() {
    folder_ = fs::temp_directory_path() / ("velmor-paks-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(config());
    dideve::register_config_path(config());
    notices.clear();
    advanced = false;
    connected.clear();
    clock = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    quarn::SaveStateServices services;
    services.post_notice = [](const std::string& text) { notices.push_back(text); };
    services.advanced_mode = [] { return advanced; };
    services.controller_connected = [](int port) { return connected.count(port) != 0; };
    quarn::set_savestate_services(services);
    new_run();
}

void PakTest::TearDown() {
    quarn::pak::start_new_run();
    quarn::pak::module().now = std::chrono::steady_clock::now;
    quarn::set_savestate_services({});
    dideve::register_config_path({});
    fs::remove_all(folder_);
}

void PakTest::new_run() {
    quarn::pak::start_new_run();
    quarn::pak::module().now = [] { return clock; };
}

std::vector<std::string> PakTest::history(const fs::path& pak) const { return quarn::pak::history_names(pak); }

uint32_t PakTest::status(uint32_t channel) {
    dideve_context ctx{};
    ctx.r5 = channel;
    quarn_PfsGetStatus(ram_.rdram(), &ctx);
    return static_cast<uint32_t>(ctx.r2);
}

uint32_t PakTest::read_block(uint32_t channel, uint32_t block, std::vector<uint8_t>& out) {
    dideve_context ctx{};
    ctx.r5 = channel;
    ctx.r6 = block;
    ctx.r7 = dideve::sign_extend(buffer_address);
    quarn_ContRamRead(ram_.rdram(), &ctx);
    // Copied out even when the read fails, so check the returned status before using the bytes.
    out = ram_.read_bytes(buffer_address, 32);
    return static_cast<uint32_t>(ctx.r2);
}

// r5 stays zero, so this writes to channel 0 only.
uint32_t PakTest::write_block(uint32_t block, const std::vector<uint8_t>& bytes) {
    ram_.write_bytes(buffer_address, bytes);
    dideve_context ctx{};
    ctx.r6 = block;
    ctx.r7 = dideve::sign_extend(buffer_address);
    quarn_ContRamWrite(ram_.rdram(), &ctx);
    return static_cast<uint32_t>(ctx.r2);
}

void PakTest::wait(std::chrono::milliseconds gap) { clock += gap; }

void kill_while_writing(int rounds, unsigned seed, const std::function<bool(int)>& write,
                        const std::function<void(int)>& check) {
    std::mt19937 random(seed);
    for (int round = 0; round < rounds; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            ::dup2(::open("/dev/null", O_WRONLY), STDERR_FILENO);
            bool told = false;
            for (int i = 0;; ++i) {
                // A failed write leaves through _Exit, which skips the test program's exit
                // handlers; the parent then sees an exit instead of a signal and fails the round.
                if (!write(i))
                    std::_Exit(2);
                if (!told)
                    told = ::write(ready[1], "x", 1) == 1;
            }
        }
        ::close(ready[1]);
        char byte = 0;
        // The byte arrives after the first finished write. With the parent's write end closed, a
        // child that dies earlier gives end of file here instead of a hang.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(child, SIGKILL);
        int wait_status = 0;
        // Reaping the child first means nothing is still writing when check looks at the files.
        ASSERT_EQ(::waitpid(child, &wait_status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(wait_status)) << "the writer stopped by itself";
        check(round);
    }
}

Image read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Image(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& path, const Image& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace paks_test
