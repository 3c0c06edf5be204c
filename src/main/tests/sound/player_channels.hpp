// What the music player's channels show of the songs and effects the game
// has started: each channel that has a sequence carries the handle of its
// start, and a song's header or an effect's bank and number.
#pragma once

#include <velmor_test/game_sound.hpp>

#include <cstdint>
#include <vector>

namespace sound_test {

namespace sound = velmor_test::fixture::sound;

struct Playing {
    uint32_t handle;
    const sound::Song* song;
    const sound::Effect* effect;
    // The clock of the channel: the clock units it has run.
    int64_t clock;
};

// The channels that play one of the cartridge's songs or audible effects.
std::vector<Playing> playing(uint8_t* rdram);

// The handle of a start of the song that plays now, the latest when two
// do; 0 when none does.
uint32_t song_handle(uint8_t* rdram, const sound::Song& song);

// The synthesizer's output time: the samples it has made.
int64_t synth_time(uint8_t* rdram);
// The output time of the player's next frame.
int64_t next_player_frame(uint8_t* rdram);

} // namespace sound_test
