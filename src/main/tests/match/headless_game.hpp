// The game as the program starts it, without a window: the runtime's start
// with the program's game entry, code sections and save states, the test
// cartridge stored in a fresh app folder, no picture, and a script that
// gives the controller words. Retraces are paced by the game, so the whole
// run goes as fast as the host allows and the same way every time.
#pragma once

#include <divederirid/renderer.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace match_test {

struct Pad {
    uint16_t buttons = 0;
    int8_t stick_x = 0;
    int8_t stick_y = 0;
};

using Pads = std::array<Pad, 4>;

class Script {
public:
    virtual ~Script() = default;
    // At every controller read, on the game's controller thread while no
    // other console thread runs: reads console RAM and sets what the four
    // controllers hold until the next read, and may ask for a save state
    // and its resume (save_and_resume.hpp). False ends the run.
    virtual bool step(uint8_t* rdram, Pads& pads) = 0;
    // At every controller read, on the same thread, before the script may
    // step: also while the frames of a save state are being undone.
    virtual void every_read(uint8_t*) {}
};

// A run that is heard: the program's audio output opened as the program
// opens it, with its output dumped to `dump`, and `heard` with the stereo
// frames of every buffer the game hands it, once the output has taken the
// buffer, on the game's audio thread while no other console thread runs.
struct Hearing {
    std::filesystem::path dump;
    std::function<void(uint8_t* rdram, size_t frames)> heard;
};

// A run that is seen: the renderer the runtime creates in place of none,
// and what the program sets up before the runtime starts (its UI's settings
// and fonts, which the renderer draws over each frame).
struct Seeing {
    decltype(divederirid::renderer::callbacks_t::create_render_context) create_renderer;
    std::function<void()> prepare;
};

// Runs the game until the script ends it; the runtime starts once per
// process, so each run is a process of its own.
void run_headless(Script& script, const std::filesystem::path& app_folder, const std::vector<uint8_t>& rom,
                  const Hearing* hearing = nullptr, const Seeing* seeing = nullptr);

} // namespace match_test
