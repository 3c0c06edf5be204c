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
// The console threads that run a console call: the caller and an idle
// thread beside it.
inline constexpr uint32_t runner_record = 0x80680000;
inline constexpr uint32_t idle_record = 0x80680400;

// The messages waiting in a console queue, oldest first.
std::vector<uint32_t> queued_messages(uint8_t* rdram, uint32_t queue);

class BootConsole {
public:
    // The main code segment's functions answer calls at their console
    // addresses once the game copies the segment, or from load_main_section
    // on: the boot segment calls them by address. `on_thread_start` runs on
    // each new console thread before its entry. `overlays`, sections beside
    // the boot and main segments, are loaded where a test has the game copy
    // them, by load_section.
    explicit BootConsole(std::vector<dideve_func_t*> test_functions = {}, dideve_func_t* on_thread_start = nullptr,
                         std::vector<game_code::Section> overlays = {});
    // Waits for the host threads of the console threads it ran to end; stops
    // the test program with the names of those that do not.
    ~BootConsole();
    BootConsole(const BootConsole&) = delete;
    BootConsole& operator=(const BootConsole&) = delete;
    uint8_t* rdram() const { return resources_->ram.rdram(); }
    velmor_test::ConsoleView& ram() { return resources_->ram; }
    uint32_t address_of(dideve_func_t* test_function) const;
    // The main segment's functions answer calls by address from now on, as
    // once the game's start-up has copied the segment.
    void load_main_section();
    // So do the section's, at its console address.
    void load_section(const game_code::Section& section);
    // Calls a game function with a0-a3 and returns v0 (32 bits).
    uint32_t call(dideve_func_t* function, std::initializer_list<uint32_t> arguments = {});
    // The same on a console thread of priority 50 (for game code that blocks,
    // yields or asks for its own thread), with an idle thread beside it.
    uint32_t call_on_console_thread(dideve_func_t* function, std::initializer_list<uint32_t> arguments = {});
    // A call on such a thread with a register file the caller prepared; the
    // register file as the function left it.
    dideve_context run_on_console_thread(dideve_func_t* function, const dideve_context& ctx);
    // Runs the game's entry on the test's thread, as the runtime's game
    // start does; the game goes on on the console threads it creates.
    void start_game();
    // Sets what runs on each new console thread before its entry, for the
    // threads that later console calls create; call it before the first.
    void set_thread_start(dideve_func_t* on_thread_start) {
        on_thread_start_ = on_thread_start;
        prepare_console_threads();
    }

private:
    void prepare_console_threads();
    std::optional<velmor_test::ServiceThreads> services_;
    // The runtime keeps its cartridge handles just past the installed 8 MiB.
    struct Resources {
        velmor_test::ConsoleRam ram{velmor_test::ConsoleRam::default_size + 0x10000};
        velmor_test::SyntheticSections sections;
    };
    std::unique_ptr<Resources> resources_ = std::make_unique<Resources>();
    std::shared_ptr<void> game_;
    std::vector<dideve_func_t*> test_functions_;
    dideve_func_t* on_thread_start_;
};

} // namespace boot_test
