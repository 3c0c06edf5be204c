// The game's sound start-up on console threads with the boot segment's
// scheduler, driven one retrace at a time by the test as the VI and task
// threads would: each retrace goes to the scheduler, the audio task it
// starts runs with the runtime's native audio microcode, and its completion
// goes back, each posted from a console call so that the game has done all
// it can before the call returns. The audio interface's fill comes from a
// report the test sets.
#pragma once

#include "../boot_test_console.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace game_audio_test {

// What the audio thread did with a retrace.
enum class RetraceOutcome { output_full, halted, no_commands, commands };

struct AudioInterface {
    uint32_t status = 0;
    uint32_t length = 0;
};

class AudioConsole {
public:
    explicit AudioConsole(std::vector<dideve_func_t*> test_functions = {});
    ~AudioConsole();
    AudioConsole(const AudioConsole&) = delete;
    AudioConsole& operator=(const AudioConsole&) = delete;

    uint8_t* rdram() const { return console_.rdram(); }

    // What the audio interface reports at the next retraces.
    void set_interface(std::function<AudioInterface()> report);

    // The scheduler and the sound start-up; returns when the audio thread
    // waits for its first retrace.
    void start();
    // One retrace. The task of the frame before starts with it; it runs
    // after `before_task`, and the thread then builds this retrace's frame,
    // whose task waits for the next retrace.
    RetraceOutcome retrace(const std::function<void()>& before_task = {});
    // Runs `function` on a console thread while the game's threads wait.
    void run_on_console(dideve_func_t* function) { console_.call_on_console_thread(function); }
    // The descriptors of the audio tasks run so far, in order.
    const std::vector<uint32_t>& tasks() const { return tasks_; }

private:
    void stop();
    boot_test::BootConsole console_;
    std::vector<uint32_t> tasks_;
    bool started_ = false;
};

} // namespace game_audio_test
