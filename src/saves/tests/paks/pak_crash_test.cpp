// A pak file written while the program is killed at a random moment holds
// the old image or the new one, never a mix or a short file.
#include "pak_fixture.hpp"

#include "pak_store.hpp"

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace paks_test {
namespace {

using PakCrash = PakTest;

TEST_F(PakCrash, AKillDuringAWriteLeavesTheOldOrTheNewFile) {
    Image first = blank_image();
    Image second = blank_image();
    add_note(second, 0, "QUARN", page_run(5, 100));
    std::fill(second.begin() + 0x500, second.end(), 0x5A);
    const fs::path pak = plain_pak();
    fs::create_directories(pak.parent_path());
    ASSERT_TRUE(quarn::pak::write_image(pak, first));

    std::mt19937 random(114);
    for (int round = 0; round < 30; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            bool told = false;
            for (int i = 0;; ++i) {
                if (!quarn::pak::write_image(pak, i % 2 == 0 ? second : first))
                    std::_Exit(2);
                if (!told) {
                    told = ::write(ready[1], "x", 1) == 1;
                }
            }
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(child, SIGKILL);
        int wait_status = 0;
        ASSERT_EQ(::waitpid(child, &wait_status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(wait_status)) << "the writer stopped by itself";
        const Image now = read_file(pak);
        ASSERT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
        Image read_back;
        ASSERT_TRUE(quarn::pak::read_image(pak, read_back));
    }
}

} // namespace
} // namespace paks_test
