// A reset marker written while the program is killed at a random moment is
// the old marker or the new one: a cut-short restore marker must never read
// as a reset of everything.
#include "reset_marker.hpp"
#include "screen_fixture.hpp"

#include <saves/reset_screens.hpp>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace screens_test {
namespace {

using ResetMarkerCrash = ScreenTest;

TEST_F(ResetMarkerCrash, AKillDuringAWriteLeavesTheOldOrTheNewMarker) {
    quarn::reset_data_open(false);
    tick();
    const std::string reset = "reset keep_rom=1\n";
    const std::string restore = "restore\n\n";
    ASSERT_TRUE(quarn::write_marker(false));

    std::mt19937 random(120);
    for (int round = 0; round < 30; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDERR_FILENO);
            bool told = false;
            for (int i = 0;; ++i) {
                if (!quarn::write_marker(i % 2 == 0))
                    std::_Exit(2);
                if (!told)
                    told = ::write(ready[1], "x", 1) == 1;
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
        std::ifstream in(app() / "reset_pending", std::ios::binary);
        const std::string now{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_TRUE(now == reset || now == restore) << "round " << round << ": \"" << now << "\"";
    }
}

} // namespace
} // namespace screens_test
