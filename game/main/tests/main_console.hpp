// Console RAM with the boot and main sections and the test's functions
// registered, the front-end and tournament overlays ready to load with
// their function lists, a main heap, the character classes and the process manager's
// words at the values the game's image gives them; and headless runs of the
// real process dispatcher on the console threads, driven by retrace and
// frame-done messages.
#pragma once

#include "boot_test_console.hpp"
#include "image_files.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace main_test {

inline constexpr uint32_t heap_memory = 0x80400000;
inline constexpr uint32_t heap_size = 0x100000;

// The messages the scheduler thread forwards: records whose first halfword
// is the type.
inline constexpr uint32_t retrace_message = 0x806F0000;
inline constexpr uint32_t frame_done_message = 0x806F0010;
inline constexpr uint16_t retrace_type = 1;
inline constexpr uint16_t frame_done_type = 2;

// The scheduler's command queue, where submitted frames wait.
inline constexpr uint32_t submitted_frames_queue = 0x8005E098;
inline constexpr uint32_t submitted_frames_ring = 0x8005E0B0;

// Calls a game function from test code with a0-a3 and words at sp+0x10 on,
// in a frame below ctx's stack pointer; v0.
uint32_t call_game(uint8_t* rdram, dideve_context* ctx, dideve_func_t* function, std::vector<uint32_t> arguments,
                   std::vector<uint32_t> stack_words = {});

// What a run's console threads note, read by the test afterwards.
struct Journal {
    uint32_t frame = 0; // retraces the driver has sent
    std::vector<std::string> events;
};
Journal& journal();
void note(const std::string& event);

// The scheduler thread's part, played by the run's driver thread between
// the dispatcher's passes.
class Scheduler {
public:
    explicit Scheduler(uint8_t* rdram) : rdram_(rdram) {}
    uint8_t* rdram() const { return rdram_; }
    // The retrace hook, then the retrace message: one dispatcher pass.
    void retrace();
    void retraces(uint32_t count);
    // A graphics task finished: the system thread counts it off and forwards it.
    void frame_done();
    // Any other message type.
    void send(uint32_t message);
    // A game call made from the scheduler's side, between passes.
    uint32_t call(dideve_func_t* function, std::vector<uint32_t> arguments, std::vector<uint32_t> stack_words = {});

private:
    uint8_t* rdram_;
};

// The overlays a test loads at their console address where the game would
// have copied them.
enum class Overlay { front_end, tournament };

class MainConsole {
public:
    // `overlays`: sections beside the front-end and tournament overlays that
    // a test loads with console().load_section.
    explicit MainConsole(std::vector<dideve_func_t*> test_functions = {},
                         std::vector<game_code::Section> overlays = {});
    uint8_t* rdram() const { return console_.rdram(); }
    velmor_test::ConsoleView& ram() { return console_.ram(); }
    boot_test::BootConsole& console() { return console_; }
    uint32_t address_of(dideve_func_t* test_function) const { return console_.address_of(test_function); }
    uint32_t call(dideve_func_t* function, std::initializer_list<uint32_t> arguments = {}) {
        return console_.call(function, arguments);
    }
    uint32_t call_on_console_thread(dideve_func_t* function, std::initializer_list<uint32_t> arguments = {}) {
        return console_.call_on_console_thread(function, arguments);
    }
    void load_overlay(Overlay overlay);
    // Image files at these file-table indices in the game's file system, and
    // the arenas they load into.
    void start_image_files(const std::map<uint32_t, boot_test::ImageFile>& images) {
        boot_test::start_image_files(console_, boot_test::numbered_files(images));
    }

    // Starts the dispatcher (thread 7), runs `script` on a driver thread
    // below it, then destroys the dispatcher and every process thread.
    void run(std::function<void(Scheduler&)> script);

private:
    boot_test::BootConsole console_;
};

// The processes of the list, head first.
std::vector<uint32_t> process_records(uint8_t* rdram);

} // namespace main_test
