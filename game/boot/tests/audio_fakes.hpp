// A recording fake of the audio library's music player: every entry point
// the sound layer and the player's start-up call is noted with its
// arguments; handles count up from 1; the test says which handles still
// sound and for how many polls the channels of a kind stay busy. The
// start-up's own routines do what the audio thread needs of them.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace boot_test {

struct EffectStart {
    uint32_t effect_bank; // the bank selected before the start
    uint32_t effect;
    uint32_t volume;
    uint32_t pan;
    uint32_t restart;
    uint32_t priority;
    bool operator==(const EffectStart&) const = default;
};

struct AudioFakes {
    std::vector<std::string> calls;
    uint32_t next_handle = 1;
    uint32_t selected_bank = 0;
    std::vector<EffectStart> effects;
    std::set<uint32_t> sounding; // handles func_80007408 reports as sounding
    uint32_t busy_polls = 0;     // answers of func_800072D4 that are not 0
    bool effects_start = true;   // false: every effect start fails (handle 0)
};

AudioFakes& audio();
void reset_audio();

} // namespace boot_test
