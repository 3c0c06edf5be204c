// The song a play's result starts after a pause that scales with the tick
// rate.
#include "../ovl_a_code.hpp"

#include <ovl_a/play_select_names.hpp>
#include <ovl_a/result_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t song = 0x13;
constexpr uint32_t song_volume = 0xFF;
constexpr uint32_t song_pan = 0x7F;
constexpr uint32_t music_control = 0x8000;

} // namespace

// The frame leaves room for outgoing arguments, since the cue takes five and only four fit in
// registers.
extern "C" void ovl_a_func_80307A1C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80307A1C, 0x80307A1C) {
        open_frame(ctx, outgoing_area);
        // The product is formed in double precision and then cut to whole ticks: a rate of 60 with
        // a factor of 1.5 would sleep 90 ticks.
        set_arguments(ctx, static_cast<uint32_t>(truncate_to_word(static_cast<double>(signed_word(rdram, tick_rate)) *
                                                                  read_double(rdram, delay_factor))));
        QUARN_CALL(pause, process_sleep);
        // Set only after the sleep, whose own argument uses the same registers.
        set_cue_arguments(rdram, ctx, main_segment::second_bank, song, song_volume, song_pan, music_control);
        QUARN_CALL(song, func_8027BF6C);
        close_frame(ctx, outgoing_area);
    }
}
