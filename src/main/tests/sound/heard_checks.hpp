// The checks of what a run heard against what the cartridge's data and
// the player's rules make of it: each note of a song and each effect that
// the dump heard whole at its pitch (the loudest frequency of its stretch,
// within a few cents), beginning when the rules say (within a frame), and
// the silence after each note's fade and after a song the game stopped.
#pragma once

#include "dumped_output.hpp"
#include "heard_run.hpp"
#include "heard_timeline.hpp"

#include <string>
#include <vector>

namespace sound_test {

struct Heard {
    DumpedOutput dump;
    HeardTimeline timeline;
    std::vector<Started> started;
};

// What the checks found wrong, and how much they heard.
struct Findings {
    std::vector<std::string> differences;
    int notes = 0;
    int effects = 0;
};

// What a song's notes that the dump heard whole came to: how many in each
// segment (0 before a save state was loaded, 1 after it) and their mean
// level.
struct SongHeard {
    std::vector<int> notes;
    double level = 0;
};

// The notes of a started song that lie before `until` (output time).
SongHeard check_song(const Heard& heard, const Started& song, int64_t until, Findings& findings);

// Whether the effect was heard whole; if so, its checks.
bool check_effect(const Heard& heard, const Started& effect, Findings& findings);

// No tone of the song sounds in the span (output times) at more than a
// small share of `level`, when the dump heard it whole.
bool check_silent(const Heard& heard, const sound::Song& song, int64_t from, int64_t to, double level,
                  Findings& findings);

} // namespace sound_test
