#include <detached_thread/start_detached.hpp>

#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

// Many short works in a row, each on its own thread: every one of them
// runs, and each thread destroys the work it owned once it ran.
TEST(StartDetached, EveryWorkRunsAndItsThreadDestroysIt) {
    constexpr int works = 2000;
    static std::atomic<int> ran{0};
    static std::atomic<int> destroyed{0};
    ran = 0;
    destroyed = 0;
    struct Counted {
        ~Counted() { ++destroyed; }
    };
    for (int i = 0; i < works; ++i) {
        detached_thread::start_detached([owned = std::make_unique<Counted>()] { ++ran; });
    }
    const velmor_test::Progress ended{"the works destroyed", [] { return static_cast<uint64_t>(destroyed.load()); }};
    EXPECT_TRUE(velmor_test::wait_until([] { return destroyed.load() == works; }, {ended}));
    EXPECT_EQ(ran.load(), works);
}

} // namespace
