#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace velmor_test {

bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void stop_test_program(const std::string& what) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::fflush(stdout);
    std::fprintf(stderr, "%s%s%s: %s; the test program stops here\n", test ? test->test_suite_name() : "",
                 test ? "." : "", test ? test->name() : "outside a test", what.c_str());
    std::fflush(stderr);
    // No exit handlers: the threads still running may use what they would
    // destroy.
    std::_Exit(EXIT_FAILURE);
}

} // namespace velmor_test
