// Holding the game still for a reader: a stand-in game thread counts its
// frames and passes the park point at each frame top; the reader sees the
// count stand still while it reads, and the frames go on once it is done,
// also after a reader that throws. Nobody at the park point: the reader
// never runs.
#include <presentation/game_park.hpp>

#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

class GameFrames {
public:
    GameFrames()
        : thread_([this] {
              while (!stop_.load()) {
                  frames_.fetch_add(1);
                  quarn::game_park_point();
              }
          }) {}
    ~GameFrames() {
        stop_ = true;
        thread_.join();
    }
    uint64_t frames() const { return frames_.load(); }
    bool runs_on() const {
        const uint64_t from = frames();
        return velmor_test::wait_until([&] { return frames() > from + 2; });
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> frames_{0};
    std::thread thread_;
};

TEST(GamePark, TheGameStandsStillWhileTheReaderReads) {
    GameFrames game;
    ASSERT_TRUE(game.runs_on());
    for (int read = 0; read < 20; ++read) {
        uint64_t first = 0;
        uint64_t last = 0;
        const bool ran = quarn::run_with_game_parked(
            [&] {
                first = game.frames();
                for (int i = 0; i < 2000; ++i)
                    std::this_thread::yield();
                last = game.frames();
            },
            velmor_test::patient_timeout);
        ASSERT_TRUE(ran);
        EXPECT_EQ(first, last) << "read " << read;
        EXPECT_TRUE(game.runs_on()) << "read " << read;
    }
}

TEST(GamePark, AThrowingReaderLetsTheGameGoOn) {
    GameFrames game;
    EXPECT_THROW(quarn::run_with_game_parked([] { throw std::runtime_error("read"); }, velmor_test::patient_timeout),
                 std::runtime_error);
    EXPECT_TRUE(game.runs_on());
    EXPECT_TRUE(quarn::run_with_game_parked([] {}, velmor_test::patient_timeout)) << "and parks again";
}

TEST(GamePark, WithoutAGameThreadTheReaderNeverRuns) {
    bool ran = false;
    EXPECT_FALSE(quarn::run_with_game_parked([&] { ran = true; }, std::chrono::milliseconds(1)));
    EXPECT_FALSE(ran);
    // A game thread that comes by later does not stop for the reader gone.
    GameFrames game;
    EXPECT_TRUE(game.runs_on());
}

} // namespace
