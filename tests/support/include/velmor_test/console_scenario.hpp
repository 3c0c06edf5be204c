// A console for one test: console RAM, the test's native "game" functions
// registered as a code section, the test game made current, and the
// runtime's thread cleaner and timer thread running. The test creates console
// threads from its own host thread (which plays the start thread), starts the
// first one, and waits until a console thread calls finish(). A scenario
// that does not finish, or whose threads do not end, stops the test program
// with the names of the threads still running.
//
// Game functions are plain native functions; they reach the scenario through
// ConsoleScenario::current().
#pragma once

#include <velmor_test/console_ram.hpp>
#include <velmor_test/event_log.hpp>
#include <velmor_test/service_threads.hpp>

#include <divederirid/context.hpp>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace velmor_test {

class ConsoleScenario {
public:
    static constexpr uint32_t code_rom = 0x1000;
    static constexpr uint32_t code_base = 0x80000400;
    static constexpr uint32_t data_base = 0x80100000;

    explicit ConsoleScenario(std::vector<dideve_func_t*> functions, dideve_func_t* on_thread_start = nullptr);
    ~ConsoleScenario();
    ConsoleScenario(const ConsoleScenario&) = delete;
    ConsoleScenario& operator=(const ConsoleScenario&) = delete;

    static ConsoleScenario& current();

    uint8_t* rdram() const;
    ConsoleView& ram();
    EventLog& log() { return log_; }

    // The console address at which `function` is registered.
    int32_t address_of(dideve_func_t* function) const;

    // Console RAM for records, rings and stacks, from the data area. Use it
    // before start() or from console threads.
    int32_t allocate(uint32_t size, uint32_t alignment = 8);
    // A thread record that finish() will clean up. Threads made in other
    // records outlive the scenario.
    int32_t new_thread_record();
    // The top of a fresh console stack.
    int32_t new_stack(uint32_t size = 0x1000);
    // A created message queue with its ring.
    int32_t new_queue(int32_t capacity);

    // A new console thread with a fresh record and stack (before start() or
    // from console threads).
    int32_t create_thread(int32_t id, dideve_func_t* entry, int32_t priority, int32_t arg = 0);
    // A thread of priority 0 that keeps the console alive in the idle loop
    // while every other thread waits (the game keeps one too). start() puts
    // it in the run queue.
    int32_t create_idle_thread();
    // Starts the first console thread from the test's host thread.
    void start(int32_t thread);

    // Fails once the console's threads stopped handing the processor on for
    // the stall limit without finishing; the scenario then stops the test
    // program at its end, naming the threads still running.
    testing::AssertionResult wait_until_finished();

    // Called on the console thread that ends the scenario: destroys every
    // other thread of the scenario (they unwind) and retires the caller
    // without handing the processor on. Never returns.
    [[noreturn]] void finish(uint8_t* rdram);

private:
    void end_threads();

    ServiceThreads services_;
    struct Resources;
    std::unique_ptr<Resources> resources_;
    EventLog log_;
    std::mutex mutex_;
    std::condition_variable finished_changed_;
    bool finished_ = false;
    bool started_ = false;
    bool gave_up_ = false;
    int32_t idle_thread_ = 0;
    uint32_t next_free_ = data_base;
    std::vector<int32_t> threads_;
};

} // namespace velmor_test
