#include <velmor_test/waits.hpp>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace velmor_test {
namespace {

// Every millisecond at first, for what comes at once, then every ten: a
// long wait costs a loaded machine little.
testing::AssertionResult poll_until(const std::function<bool()>& done, Watchdog watchdog) {
    for (int polls = 0; !done(); ++polls) {
        if (!watchdog.moving()) {
            return testing::AssertionFailure() << watchdog.report();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(polls < 100 ? 1 : 10));
    }
    return testing::AssertionSuccess();
}

} // namespace

testing::AssertionResult wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    return poll_until(done, Watchdog({}, timeout));
}

testing::AssertionResult wait_until(const std::function<bool()>& done, std::vector<Progress> progress) {
    return poll_until(done, Watchdog(std::move(progress)));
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
