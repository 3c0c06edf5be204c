// The announcer at the end of a period: a call for the quarter that ends,
// or from the fourth quarter on a call for a tie or the leading team's name
// and a closing call after it.
#include "team_call_wait.hpp"
#include "voices.hpp"

#include <array>

#include <ovl_a/commentary_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t call_id = 0;

constexpr Voice period_voice{third_bank, full_volume, announcer_urgent};
// The calls of the first three quarters' ends.
constexpr uint32_t quarter_calls[] = {175, 39, 176};
constexpr uint32_t periods = 7;
constexpr uint32_t third_overtime = 6;
constexpr uint32_t tied_call = 40;
constexpr uint32_t still_tied_call = 135;
constexpr uint32_t closing_call = 142;

// The frame: the call's arguments, the leading side and the call chosen.
constexpr uint32_t frame_size = cue_frame_size + 0x08;
constexpr uint32_t frame_leader = cue_frame_size;
constexpr uint32_t frame_call = cue_frame_size + 0x04;

int32_t score_of(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    return as_signed(call_with(rdram, ctx, func_8024D508, side));
}

enum class Call { none, plain, leader };

// The period is still the one that ends: it moves on after the display of
// its end.
Call choose_call(uint8_t* rdram, dideve_context* ctx) {
    const int32_t first = score_of(rdram, ctx, 0);
    const int32_t second = score_of(rdram, ctx, 1);
    const uint32_t period = word(rdram, period_index);
    if (period >= periods)
        return Call::none;
    if (period < std::size(quarter_calls)) {
        set_call(rdram, ctx, period_voice, quarter_calls[period]);
        return Call::plain;
    }
    if (first == second) {
        set_call(rdram, ctx, period_voice, period == third_overtime ? still_tied_call : tied_call);
        return Call::plain;
    }
    const uint32_t leader = first > second ? 0 : 1;
    frame_word(rdram, ctx, frame_leader) = leader;
    set_call(rdram, ctx, {team_word(rdram, team_speech_bank, leader), full_volume, announcer_urgent},
             winning_team_name_cue);
    return Call::leader;
}

} // namespace

// Starts the end-of-period call as a process of its own.
extern "C" void ovl_a_func_8030440C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030440C, 0x8030440C) {
        open_frame(ctx, outgoing_area);
        set_process_arguments(rdram, ctx, call_name, call_id, call_entry, {0, 0, 0, 0});
        QUARN_CALL(start, func_802740D4);
        close_frame(ctx, outgoing_area);
    }
}

extern "C" void ovl_a_func_80304448(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80304448, 0x80304448) {
        open_frame(ctx, frame_size);
        set_arguments(ctx, 1);
        QUARN_CALL(settle, process_sleep);
        frame_word(rdram, ctx, frame_call) = static_cast<uint32_t>(choose_call(rdram, ctx));
        if (frame_word(rdram, ctx, frame_call) == static_cast<uint32_t>(Call::plain)) {
            QUARN_CALL(period_call, func_8027BF6C);
        } else if (frame_word(rdram, ctx, frame_call) == static_cast<uint32_t>(Call::leader)) {
            QUARN_CALL(leader_name, func_8027BF6C);
            set_arguments(ctx, team_call_wait(rdram, name_call_lengths, frame_word(rdram, ctx, frame_leader)));
            QUARN_CALL(leader_name_wait, process_sleep);
            set_call(rdram, ctx, period_voice, closing_call);
            QUARN_CALL(closing_call, func_8027BF6C);
        }
        close_frame(ctx, frame_size);
    }
}
