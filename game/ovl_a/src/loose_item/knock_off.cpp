// A hard hit may knock an item off the ball carrier: the carrier is marked
// (his drawing leaves the item off), cues play, and a process throws the
// item from his hand. Only one item flies at a time: every hit in a live
// play removes the one before.
#include "loose_item.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t percent = 100;
constexpr uint32_t hot_chance_limit = 44;
constexpr uint32_t cold_chance = 10;
constexpr uint32_t knock_cue = 0xA5;
constexpr uint32_t cold_knock_cue = 0xA6;
constexpr uint32_t drop_cue = 0x5E;
constexpr uint32_t cue_volume = 0xFF;
constexpr uint32_t cue_pan = 0x7F;
constexpr uint32_t commentary_control = 0xE284;
constexpr uint32_t drop_control = 6;

constexpr uint32_t frame_size = 0x28;
constexpr uint32_t frame_record = 0x20;
constexpr uint32_t frame_roll = 0x24;

uint32_t record_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }

// A human's player loses no item while his controller's word is set.
bool item_kept(uint8_t* rdram, uint32_t record) {
    const uint32_t controller = word(rdram, record + player::controller);
    return controller != cpu_controller && word(rdram, main_segment::match_record_ports + 4 * controller) != no_player;
}

} // namespace

// a0 the hit player's record.
extern "C" void ovl_a_func_802FC83C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FC83C, 0x802FC83C) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        frame_word(rdram, ctx, frame_roll) = draw(rdram, ctx, percent);
        if (word(rdram, play_state) != phase_live || item_kept(rdram, record_of(rdram, ctx)))
            return close_frame(ctx, frame_size);
        set_arguments(ctx, item_process_id, all);
        QUARN_CALL(old_item_off, func_80275058);
        call_with(rdram, ctx, func_8027B0DC, item_object_group, all);
        if (!is_holder(rdram, record_of(rdram, ctx)))
            return close_frame(ctx, frame_size);
        if (frame_word(rdram, ctx, frame_roll) <= hot_chance_limit &&
            team_word(rdram, team_hot, team_of(rdram, record_of(rdram, ctx))) != 0) {
            word(rdram, record_of(rdram, ctx) + player::draw_flags) |= draw_item_knocked_off;
            set_cue_arguments(rdram, ctx, commentary_bank, knock_cue, cue_volume, cue_pan, commentary_control);
            QUARN_CALL(knock_cue, func_8027BF6C);
        } else {
            if (draw(rdram, ctx, percent) >= cold_chance)
                return close_frame(ctx, frame_size);
            word(rdram, record_of(rdram, ctx) + player::draw_flags) |= draw_item_knocked_off;
            set_cue_arguments(rdram, ctx, commentary_bank, cold_knock_cue, cue_volume, cue_pan, commentary_control);
            QUARN_CALL(cold_knock_cue, func_8027BF6C);
            set_cue_arguments(rdram, ctx, effects_bank, drop_cue, cue_volume, cue_pan, drop_control);
            QUARN_CALL(drop_cue, func_8027BF6C);
        }
        set_process_arguments(rdram, ctx, item_process_name, item_process_id, item_process_entry,
                              {index_of(rdram, record_of(rdram, ctx)), 0, 0, 0});
        QUARN_CALL(item, func_802740D4);
        close_frame(ctx, frame_size);
    }
}
