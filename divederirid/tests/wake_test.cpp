// Threads that hand the turn back and forth many times through the waits the
// runtime's start and quit rely on: a wake-up that went missing once would
// leave both waiting for good. Built on the Windows toolchain's own fallback
// for atomic waits, the standard semaphores lose one in every run of this
// length under Wine; the Windows build runs these tests there as well.
#include <divederirid/game_status.hpp>
#include <velmor_test/watchdog.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <semaphore>
#include <thread>

namespace {

constexpr int rounds = 30000;

// Runs both sides of a hand-over on threads of their own, each side's
// `round` `rounds` times, counting the rounds done. A hand-over that
// stands still for the stall limit, neither side finishing a round, has
// lost a wake-up: the program stops there, since the threads still use
// this frame. A slow machine only makes the rounds slow.
void hand_over(const std::function<void()>& first_round, const std::function<void()>& second_round) {
    std::atomic<uint64_t> rounds_done{0};
    const auto side = [&](const std::function<void()>& round) {
        return [&rounds_done, &round] {
            for (int done = 0; done < rounds; ++done) {
                round();
                rounds_done.fetch_add(1);
            }
        };
    };
    std::packaged_task<void()> first_task(side(first_round));
    std::packaged_task<void()> second_task(side(second_round));
    std::future<void> first_done = first_task.get_future();
    std::future<void> second_done = second_task.get_future();
    std::thread one(std::move(first_task));
    std::thread other(std::move(second_task));
    velmor_test::Watchdog watchdog({{"rounds handed over", [&] { return rounds_done.load(); }}});
    for (std::future<void>* done : {&first_done, &second_done}) {
        while (done->wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
            if (!watchdog.moving()) {
                std::fprintf(stderr, "%s: a wake-up was lost, %s; the test program stops here\n",
                             testing::UnitTest::GetInstance()->current_test_info()->name(), watchdog.report().c_str());
                std::_Exit(EXIT_FAILURE);
            }
        }
    }
    one.join();
    other.join();
}

TEST(Wakes, TheGameStatusWakesItsWaiterAtEveryChange) {
    using divederirid::GameStatus;
    hand_over(
        [] {
            divederirid::set_game_status(GameStatus::Running);
            divederirid::wait_while_game_status(GameStatus::Running);
        },
        [] {
            divederirid::wait_while_game_status(GameStatus::None);
            EXPECT_TRUE(divederirid::compare_exchange_game_status(GameStatus::Running, GameStatus::None));
        });
    EXPECT_EQ(divederirid::get_game_status(), GameStatus::None);
}

TEST(Wakes, AStandardSemaphoreWakesItsWaiterAtEveryRelease) {
    std::binary_semaphore ping{0};
    std::binary_semaphore pong{0};
    hand_over(
        [&] {
            ping.release();
            pong.acquire();
        },
        [&] {
            ping.acquire();
            pong.release();
        });
}

} // namespace
