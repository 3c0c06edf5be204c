// Console RAM with the boot section and the test's own functions registered
// for function lookup, and calls of game functions from the test's thread.
#pragma once

#include <boot/functions.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/service_threads.hpp>
#include <velmor_test/synthetic_sections.hpp>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace boot_test {

// Test functions are registered from here on, 0x20 apart.
inline constexpr uint32_t test_code_ram = 0x80700000;
inline constexpr uint32_t test_stack_top = 0x80600000;

class BootConsole {
public:
    // `main_segment` lists functions of the main code segment by console
    // address; that section is loaded when the game copies it.
    explicit BootConsole(std::vector<dideve_func_t*> test_functions = {},
                         std::vector<boot::BootFunction> main_segment = {});
    // Waits for the host threads of the console threads it ran to end; fails
    // the test with the names of those that do not.
    ~BootConsole();
    BootConsole(const BootConsole&) = delete;
    BootConsole& operator=(const BootConsole&) = delete;
    uint8_t* rdram() const { return resources_->ram.rdram(); }
    velmor_test::ConsoleView& ram() { return resources_->ram; }
    uint32_t address_of(dideve_func_t* test_function) const;
    // Calls a game function with a0-a3 and returns v0 (32 bits).
    uint32_t call(dideve_func_t* function, std::initializer_list<uint32_t> arguments = {});
    // The same on a console thread of priority 50 (for game code that blocks,
    // yields or asks for its own thread), with an idle thread beside it.
    uint32_t call_on_console_thread(dideve_func_t* function, std::initializer_list<uint32_t> arguments = {});
    // Runs the game's entry on the test's thread, as the runtime's game
    // start does; the game goes on on the console threads it creates.
    // `on_thread_start` runs on each new console thread before its entry.
    void start_game(dideve_func_t* on_thread_start = nullptr);

private:
    void prepare_console_threads(dideve_func_t* on_thread_start = nullptr);
    std::optional<velmor_test::ServiceThreads> services_;
    // Kept until the process ends when console threads still point into it.
    struct Resources {
        velmor_test::ConsoleRam ram;
        velmor_test::SyntheticSections sections;
    };
    std::shared_ptr<Resources> resources_ = std::make_shared<Resources>();
    std::shared_ptr<void> game_;
    std::vector<dideve_func_t*> test_functions_;
};

} // namespace boot_test
