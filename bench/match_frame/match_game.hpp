// The game as the program starts it and draws it: the runtime's start with
// the program's game entry, code sections and save states, the test
// cartridge stored in a fresh app folder, the program's renderer on the
// CPU Vulkan driver (in a window of the renderer's own), and a script of
// the headless whole-game runs giving the controller words. Retraces are
// paced by the game, so frames come as fast as the host makes them.
#pragma once

#include "match/headless_game.hpp"

#include <filesystem>
#include <functional>
#include <sys/types.h>
#include <vector>

namespace bench {

// Runs the game on this thread until the script ends it; once per process.
void run_drawn_game(match_test::Script& script, const std::filesystem::path& app_folder,
                    const std::vector<uint8_t>& rom);

// Until this is called the renderer drops the game's display lists and
// screen updates, so that the way to the match costs no rendering; from
// then on it draws every frame, and calls `drawn` on the graphics thread
// once it has taken each frame's display list.
void start_drawing(std::function<void()> drawn);
// The graphics thread's id, and the scale of the console's picture the
// renderer draws at, known once it has drawn a frame.
pid_t graphics_thread();
float resolution_scale();

} // namespace bench
