// Threads that hand the turn back and forth many times through the waits the
// runtime's start and quit rely on: a wake-up that went missing once would
// leave both waiting for good. Built on the Windows toolchain's own fallback
// for atomic waits, the standard semaphores lose one in every run of this
// length under Wine; the Windows build runs these tests there as well.
#include <divederirid/game_status.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <semaphore>
#include <thread>

namespace {

constexpr int rounds = 30000;

// Runs both sides of a hand-over on threads of their own. A side still
// waiting after a minute has lost a wake-up: the program stops there, since
// the threads still use this frame.
void hand_over(const std::function<void()>& first, const std::function<void()>& second) {
    std::packaged_task<void()> first_task(first);
    std::packaged_task<void()> second_task(second);
    std::future<void> first_done = first_task.get_future();
    std::future<void> second_done = second_task.get_future();
    std::thread one(std::move(first_task));
    std::thread other(std::move(second_task));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (std::future<void>* done : {&first_done, &second_done}) {
        if (done->wait_until(deadline) != std::future_status::ready) {
            std::fprintf(stderr, "%s: a wake-up was lost; the test program stops here\n",
                         testing::UnitTest::GetInstance()->current_test_info()->name());
            std::_Exit(EXIT_FAILURE);
        }
    }
    one.join();
    other.join();
}

TEST(Wakes, TheGameStatusWakesItsWaiterAtEveryChange) {
    using divederirid::GameStatus;
    hand_over(
        [] {
            for (int round = 0; round < rounds; ++round) {
                divederirid::set_game_status(GameStatus::Running);
                divederirid::wait_while_game_status(GameStatus::Running);
            }
        },
        [] {
            for (int round = 0; round < rounds; ++round) {
                divederirid::wait_while_game_status(GameStatus::None);
                EXPECT_TRUE(divederirid::compare_exchange_game_status(GameStatus::Running, GameStatus::None));
            }
        });
    EXPECT_EQ(divederirid::get_game_status(), GameStatus::None);
}

TEST(Wakes, AStandardSemaphoreWakesItsWaiterAtEveryRelease) {
    std::binary_semaphore ping{0};
    std::binary_semaphore pong{0};
    hand_over(
        [&] {
            for (int round = 0; round < rounds; ++round) {
                ping.release();
                pong.acquire();
            }
        },
        [&] {
            for (int round = 0; round < rounds; ++round) {
                ping.acquire();
                pong.release();
            }
        });
}

} // namespace
