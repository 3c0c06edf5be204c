// Host services: console RAM reservation, thread names and priorities, and
// the fatal-error path.
#include <divederirid/console_memory.hpp>
#include <divederirid/context.hpp>
#include <divederirid/error_handling.hpp>
#include <divederirid/native_thread.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

namespace {

TEST(ConsoleMemoryDeathTest, FirstHalfGigabyteIsWritableAndTheRestOfTheReservationFaults) {
    std::optional<divederirid::ConsoleMemory> memory = divederirid::ConsoleMemory::reserve();
    ASSERT_TRUE(memory.has_value());
    uint8_t* rdram = memory->rdram();
    rdram[0] = 1;
    // The last writable offset is touched too, so a writable part that came out short would fault
    // here.
    rdram[dideve::memory::writable_size - 1] = 2;
    EXPECT_EQ(rdram[dideve::memory::writable_size - 1], 2);
    // A 32-bit offset past the writable part lands in the reservation and faults.
    volatile uint8_t* beyond = rdram + dideve::memory::writable_size;
    // This style runs the test again from its start in the child process, so the child makes its
    // own reservation before the faulting write.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(*beyond = 3, "");

    // Moving hands over the reservation without remapping it, so addresses already taken from
    // rdram() keep their meaning.
    divederirid::ConsoleMemory moved = std::move(*memory);
    EXPECT_EQ(moved.rdram(), rdram);
}

TEST(NativeThreads, NamesAreCutToWhatLinuxKeeps) {
    std::string long_name;
    std::string short_name;
    std::thread([&] {
        // Linux keeps 15 characters and a terminator, so this 19-character name loses its last
        // four. A thread of its own takes the names, which leaves the test runner's name alone.
        divederirid::set_native_thread_name("Game Thread 1234567");
        long_name = divederirid::get_native_thread_name();
        divederirid::set_native_thread_name("VI Thread");
        short_name = divederirid::get_native_thread_name();
    }).join();
    EXPECT_EQ(long_name, "Game Thread 123");
    EXPECT_EQ(short_name, "VI Thread");
}

TEST(NativeThreads, PriorityLevelsAboveFourAreRejected) {
    EXPECT_NO_THROW(divederirid::set_native_thread_priority(divederirid::ThreadPriority::Critical));
    EXPECT_THROW(divederirid::set_native_thread_priority(static_cast<divederirid::ThreadPriority>(5)),
                 std::runtime_error);
}

std::string shown_text;
// Assigning to the string copies the text, so it can be compared after the callback has returned.
void remember_text(const char* text) { shown_text = text; }

TEST(ErrorHandlingDeathTest, MessageBoxReachesTheApplicationAndQuickExitEndsWithItsLine) {
    divederirid::error_handling::set_callbacks({remember_text});
    divederirid::error_handling::message_box("Failed to allocate memory!");
    EXPECT_EQ(shown_text, "Failed to allocate memory!");
    divederirid::error_handling::set_callbacks({});

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child's error output is matched as a pattern: 42 comes back after the colon and 3 both
    // in the text and as the exit status.
    EXPECT_EXIT(divederirid::error_handling::quick_exit("divederirid/src/events", 42, "init_events", 3),
                testing::ExitedWithCode(3),
                "Exiting with exit status '3'. Function init_events, at file "
                "divederirid/src/events:42\n");
}

} // namespace
