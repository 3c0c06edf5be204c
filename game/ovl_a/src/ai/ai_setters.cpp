// The small setters of the AI records that the play code calls: the
// waiting scripts, the script of a player pushed back inside, the pairing of
// two players and a catch armed.
#include "ai_roll.hpp"

#include "../match/play_words.hpp"

using namespace ovl_a;

namespace {

constexpr uint32_t repeats_for_keen = 2;

template <typename Change>
void for_each_record(uint8_t* rdram, Change change) {
    const int32_t count = signed_word(rdram, player_count);
    for (uint32_t index = 0; static_cast<int32_t>(index) < count; ++index)
        change(index, ai_record_at(index));
}

} // namespace

// Every player waits: the side with the ball on its script, the other on
// the defence's.
extern "C" void ovl_a_func_8030F7BC(uint8_t* rdram, dideve_context*) {
    for_each_record(rdram, [&](uint32_t index, uint32_t record) {
        word(rdram, record + ai::script) =
            side_of(index) == word(rdram, offense_team) ? offence_wait_script : main_segment::spy_assignment;
    });
}

// The players their play's slot marks wait on the offence's script.
extern "C" void ovl_a_func_8030F9D4(uint8_t* rdram, dideve_context*) {
    for_each_record(rdram, [&](uint32_t, uint32_t record) {
        if ((word(rdram, record + ai::flags) & ai::flag_slot_marked) != 0)
            word(rdram, record + ai::script) = offence_wait_script;
    });
}

// The current player takes the script of a player pushed back inside; v0
// is that script.
extern "C" void ovl_a_func_8030F988(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, word(rdram, current_ai_record) + ai::script) = pushed_back_script;
    set_result(ctx, pushed_back_script);
}

// a0 and a1: two players paired with each other. A computer player paired
// twice running with the offence's favourite gets keen.
extern "C" void ovl_a_func_8030F844(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t first = low(ctx->r4);
    const uint32_t second = low(ctx->r5);
    word(rdram, ai_record_at(first) + ai::partner) = second;
    word(rdram, ai_record_at(second) + ai::partner) = first;
    const uint32_t offence = word(rdram, offense_team);
    if (word(rdram, side_repeat_player + side_repeat_stride * offence) != second ||
        word(rdram, side_repeat_count + side_repeat_stride * offence) != repeats_for_keen ||
        team_has_human(rdram, word(rdram, player_at(first) + player::team)))
        return;
    word(rdram, ai_record_at(first) + ai::flags) |= ai::flag_keen;
}

// a0 player, a1 its catch action word, a2 its catch lead: the catch is armed.
extern "C" void ovl_a_func_8030FA34(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = ai_record_at(low(ctx->r4));
    word(rdram, record + ai::catch_lead) = low(ctx->r6);
    word(rdram, record + ai::catch_action) = low(ctx->r5);
    word(rdram, record + ai::flags) |= ai::flag_catch_ready;
}
