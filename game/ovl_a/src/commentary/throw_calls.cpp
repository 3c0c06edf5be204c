// The throw: an effect as the ball leaves the hand, then, for a pass that
// lands beyond the line of scrimmage, a call on its length, now and then
// naming the receiver.
#include "commentary.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;
using namespace ovl_a::commentary;

namespace {

constexpr Voice release_voice{effects_bank, 225, effect_plain};
constexpr uint32_t bullet_pass = 0x8;
constexpr uint32_t bullet_effect = 131;
constexpr Voice length_voice{commentary_bank, full_volume, 0xE28F};
constexpr int32_t short_pass = 10;
constexpr int32_t long_pass = 25;
constexpr uint32_t scrambling_move = 69;
constexpr uint32_t fourth_player = 3;
constexpr uint32_t medium_name_chance = 25;
constexpr uint32_t long_name_chance = 10;
// Added to the receiver's own call number, so a player's calls must keep the medium naming at 3
// and the long naming at 7 past it.
constexpr uint32_t medium_name_call = 3;
constexpr uint32_t long_name_call = 7;

void set_release_call(uint8_t* rdram, dideve_context* ctx) {
    // A bullet pass has one fixed effect; other throws draw theirs from a table.
    if ((word(rdram, ball + ball_field::flags) & bullet_pass) != 0)
        set_call(rdram, ctx, release_voice, bullet_effect);
    else
        set_drawn_call(rdram, ctx, {0x803379C0, 4}, release_voice);
}

void set_target_call(uint8_t* rdram, dideve_context* ctx, uint32_t offset) {
    Voice voice = length_voice;
    voice.bank = offense_speech_bank(rdram);
    set_call(rdram, ctx, voice, player_call(rdram, signed_word(rdram, ball_target)) + offset);
}

bool quarterback_scrambling(uint8_t* rdram) {
    // The quarterback is taken to be the fourth slot of the offense: index 3 for team 0, 3 +
    // players_per_team for team 1.
    const uint32_t index = fourth_player + players_per_team * word(rdram, offense_team);
    return word(rdram, player_at(index) + player::anim_move) == scrambling_move;
}

// The length call; false when the pass lands behind the line.
bool set_length_call(uint8_t* rdram, dideve_context* ctx) {
    // The yard line comes from where the ball will land, not from where it is now, so the length
    // is known at the release.
    const int32_t landing = yard_line(rdram, read_float(rdram, ball + ball_field::land_x));
    const int32_t scrimmage = signed_word(rdram, scrimmage_yard);
    // A pass landing exactly on the line of scrimmage is still called, with length 0.
    if (scrimmage > landing)
        return false;
    // From a scrimmage of 40, a landing at 52 gives 12, a medium pass; 49 gives 9, a short one,
    // and 65 gives 25, already a long one.
    const int32_t length = landing - scrimmage;
    if (length < short_pass) {
        set_drawn_call(rdram, ctx, {0x80333FF4, 5}, length_voice);
    } else if (length < long_pass) {
        // Scrambling is tested first, so it rules out naming the receiver and uses no percentage
        // draw.
        if (quarterback_scrambling(rdram)) {
            set_drawn_call(rdram, ctx, {0x80334068, 4}, length_voice);
        } else if (draw(rdram, ctx, percent) < medium_name_chance) {
            set_target_call(rdram, ctx, medium_name_call);
        } else {
            set_drawn_call(rdram, ctx, {0x80334008, 9}, length_voice);
        }
    } else if (draw(rdram, ctx, percent) < long_name_chance) {
        set_target_call(rdram, ctx, long_name_call);
    } else {
        set_drawn_call(rdram, ctx, {0x8033402C, 15}, length_voice);
    }
    return true;
}

} // namespace

extern "C" void ovl_a_func_80305150(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80305150, 0x80305150) {
        open_frame(ctx, frame_size);
        set_release_call(rdram, ctx);
        QUARN_CALL(release, func_8027BF6C);
        // The release call has to be made before this runs, since both helpers set up the
        // arguments of the same func_8027BF6C.
        if (set_length_call(rdram, ctx)) {
            QUARN_CALL(length, func_8027BF6C);
        }
        close_frame(ctx, frame_size);
    }
}
