// What the game's music player must make of the test cartridge's songs and
// effects, by the player's rules: when each note is read and sounds, and at
// which pitch. Times are output samples at the synthesizer's rate, counted
// as the synthesizer counts them.
#pragma once

#include <velmor_test/game_sound.hpp>

#include <cstdint>
#include <vector>

namespace sound_test {

namespace sound = velmor_test::fixture::sound;

// The player runs a frame every 16666 microseconds of output, turned into
// samples at the output rate and cut to a whole sample; the synthesizer
// works in sub-frames of 184 samples.
inline constexpr int64_t frame_samples = 16666LL * sound::output_rate / 1000000;
inline constexpr int64_t sub_frame = 184;
// A voice's volume moves to a new value over one frame of samples, cut to
// whole sub-frames.
inline constexpr int64_t volume_ramp = 368;

// The clock units a channel moves in a frame at a tempo in beats a minute,
// at 60 frames a second; 256 units make a tick, 48 ticks a beat. A channel
// starts at 120 beats a minute.
int64_t tempo_units(int64_t beats);
inline constexpr int64_t tick_units = 256;

// Where an event the player posts in its frame at output time `frame`
// takes effect: at the sub-frame boundary nearest its time, which is the
// frame's time cut to a multiple of 16.
int64_t event_time(int64_t frame);

// A note as it must sound: from `start` (where its voice starts) at full
// level until `release` (where its fade begins), silent from `silent` on
// (where the fade has come to nothing), at `frequency`.
struct Note {
    int index;
    int64_t start;
    int64_t release;
    int64_t silent;
    double frequency;
};

// The song's notes, which begin at output time `first_frame` (the frame in
// which its channel first runs) and follow each other for ever, up to
// output time `until`.
std::vector<Note> song_notes(const sound::Song& song, int64_t first_frame, int64_t until);

// The effect's one note, its channel first running at `first_frame`.
Note effect_note(const sound::Effect& effect, int64_t first_frame);

} // namespace sound_test
