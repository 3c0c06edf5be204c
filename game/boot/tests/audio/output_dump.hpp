// The game's audio library on its console threads, played through the
// application's audio output into its dump file, as a player of the game
// would hear it.
#pragma once

#include "audio_console.hpp"

#include <cstddef>
#include <functional>
#include <vector>

namespace game_audio_test {

// Starts the sound start-up with `test_functions` on the console, lets
// `plant` fill console RAM before it and runs `on_console` on a console
// thread after it; then retraces until the dump holds `frames` stereo
// frames, and answers them as interleaved floats (empty, with a test
// failure, when the output stalls).
std::vector<float> play_into_dump(size_t frames, std::vector<dideve_func_t*> test_functions,
                                  const std::function<void(uint8_t*)>& plant, dideve_func_t* on_console);

} // namespace game_audio_test
