#include "player_rules.hpp"

#include <cmath>

namespace sound_test {
namespace {

constexpr int64_t start_tempo = 120;

// The output time of the channel's `frame`-th frame, the first being 1.
int64_t frame_time(int64_t first_frame, int64_t frame) { return first_frame + frame_samples * (frame - 1); }

// The first frame whose clock passes `units`: the clock moves by the start
// tempo in the first frame (which reads the song's tempo command) and by
// `units_a_frame` in every frame after it. A channel reads on while the
// time of its next event lies behind its clock.
int64_t frame_passing(int64_t units, int64_t units_a_frame) {
    const int64_t first = tempo_units(start_tempo);
    if (first > units)
        return 1;
    return 2 + (units - first) / units_a_frame;
}

} // namespace

int64_t tempo_units(int64_t beats) { return beats * 0x6000 / 120 / 60; }

int64_t event_time(int64_t frame) {
    const int64_t posted = frame & ~int64_t{15};
    return (posted + sub_frame / 2) / sub_frame * sub_frame;
}

std::vector<Note> song_notes(const sound::Song& song, int64_t first_frame, int64_t until) {
    std::vector<Note> notes;
    const int64_t units = tempo_units(song.tempo);
    for (int k = 0;; ++k) {
        const int64_t due = int64_t{k} * song.note_ticks * tick_units;
        const int64_t released = due + int64_t{song.note_ticks - song.release_lead} * tick_units;
        const int64_t faded = released + int64_t{sound::release_ticks} * tick_units;
        const double semitones = song.melody[static_cast<size_t>(k) % song.melody.size()];
        // The level that reaches 0 is sent in the fade's last frame, and the
        // voice's volume ramps to it.
        Note note{k, event_time(frame_time(first_frame, frame_passing(due, units))),
                  event_time(frame_time(first_frame, frame_passing(released, units))),
                  event_time(frame_time(first_frame, frame_passing(faded, units))) + volume_ramp,
                  sound::wave_frequency(song.wave) * std::exp2(semitones / 12.0)};
        if (note.release > until)
            return notes;
        notes.push_back(note);
    }
}

Note effect_note(const sound::Effect& effect, int64_t first_frame) {
    // The note is read in the channel's first frame; the end of the
    // sequence, in the frame whose clock passes the note's length, ramps
    // the voice down.
    const int64_t units = tempo_units(start_tempo);
    const int64_t end = event_time(frame_time(first_frame, frame_passing(int64_t{effect.ticks} * tick_units, units)));
    return {0, event_time(first_frame), end, end, sound::wave_frequency(effect.wave)};
}

} // namespace sound_test
