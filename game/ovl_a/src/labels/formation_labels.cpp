// The formation labels: before the snap the players of formation slots 3
// to 6 of both teams carry their number and name, follow their players,
// make room for each other, and each side's controllers show or hide its
// side's labels; at the snap they go.
#include "labels.hpp"

#include <ovl_a/script_routine_names.hpp>
#include <ovl_a/label_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t most_labels = 14;
constexpr uint32_t first_labelled_slot = 3;
constexpr uint32_t last_labelled_slot = 6;
constexpr uint32_t settle_ticks = 4;
constexpr float label_depth = 2.5f;
constexpr uint32_t number_shift = 0xA8;
constexpr uint32_t half_width = 0xAA;
constexpr uint32_t full_width = 0xA6;
constexpr int16_t two_digit_shift = 15;
constexpr float offence_offset = 6.0f;
constexpr float defence_offset = -16.0f;
constexpr float gap = 2.0f;
constexpr float side_gap = 6.0f;

// The frame: a label (its text, 0 for none) and a new-label mark a player,
// the player being labelled.
constexpr uint32_t frame_size = 0xA0;
constexpr uint32_t frame_texts = 0x20;
constexpr uint32_t frame_new = 0x58;
constexpr uint32_t frame_index = 0x90;

uint32_t& index(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_index); }

// The labels the frame holds: never more than its fourteen slots.
uint32_t label_count(uint8_t* rdram) {
    const uint32_t count = word(rdram, player_count);
    return count < most_labels ? count : most_labels;
}

bool labelled(uint8_t* rdram, uint32_t record) {
    const uint32_t slot = word(rdram, record + player::formation_slot);
    return slot >= first_labelled_slot && slot <= last_labelled_slot && has_name(rdram, record);
}

// A text the printer could not make (its heap ran out) is no label: the
// slot stays empty rather than dress a record at address 0.
void finish_label(uint8_t* rdram, dideve_context* ctx, uint32_t i) {
    const uint32_t new_text = frame_word(rdram, ctx, frame_texts + 4 * i);
    if (new_text == 0)
        return;
    call_with(rdram, ctx, func_8027A840, new_text);
    const uint32_t draw = label_record(rdram, ctx, new_text);
    if (draw == 0) {
        frame_word(rdram, ctx, frame_texts + 4 * i) = 0;
        call_with(rdram, ctx, func_80279EB0, new_text);
        return;
    }
    half(rdram, draw + number_shift) =
        static_cast<uint16_t>(two_digits(shirt_number(rdram, player_at(i))) ? two_digit_shift : 0);
    half(rdram, draw + half_width) = static_cast<uint16_t>(signed_half(rdram, draw + full_width) / 2);
    frame_word(rdram, ctx, frame_new + 4 * i) = 1;
}

// The side's input bits that flip its labels: {offence, defence}.
std::pair<uint32_t, uint32_t> flip_masks(uint8_t* rdram, dideve_context* ctx) {
    uint32_t offence = 0x40400000;
    uint32_t defence = 0x4040;
    if (word(rdram, offense_team) == 0) {
        const bool four_ports = word(rdram, four_player_mode) != 0;
        offence = four_ports ? 0x4040 : 0x40;
        defence = four_ports ? 0x40400000 : 0x4000;
    }
    const uint32_t input = call_with(rdram, ctx, func_80276F08);
    // While the camera's orbit request (the overlay's narration word) is
    // negative, no input flips the labels.
    if (signed_word(rdram, screen_handshake) < 0)
        return {0, 0};
    return {offence & input, defence & input};
}

uint32_t& node_flags(uint8_t* rdram, uint32_t draw) {
    return word(rdram, word(rdram, draw + label::node) + label::node_flags);
}

void follow(uint8_t* rdram, dideve_context* ctx) {
    const auto [offence, defence] = flip_masks(rdram, ctx);
    for (uint32_t i = label_count(rdram); i-- > 0;) {
        if (frame_word(rdram, ctx, frame_texts + 4 * i) == 0)
            continue;
        const uint32_t record = player_at(i);
        const uint32_t draw = label_record(rdram, ctx, frame_word(rdram, ctx, frame_texts + 4 * i));
        const bool same = on_offence(rdram, record);
        const bool reposition =
            frame_word(rdram, ctx, frame_new + 4 * i) != 0 ||
            label_moves(rdram, record, formation_labels_speed_threshold, formation_labels_camera_threshold);
        place_label(rdram, draw, record, same ? offence_offset : defence_offset, reposition);
        frame_word(rdram, ctx, frame_new + 4 * i) = 0;
        if (word(rdram, play_change_banner) != 0)
            node_flags(rdram, draw) |= label::hidden;
        if ((same && offence != 0) || (!same && defence != 0))
            node_flags(rdram, draw) ^= label::hidden;
    }
}

struct Box {
    uint32_t draw;
    float x, y, width, height;
};

Box box_of(uint8_t* rdram, uint32_t draw) {
    const uint32_t glyphs = word(rdram, draw + label::glyph_box);
    return {draw, read_float(rdram, draw + label::drawn_x), read_float(rdram, draw + label::drawn_y),
            static_cast<float>(signed_half(rdram, glyphs + label::width)),
            static_cast<float>(signed_half(rdram, glyphs + label::height))};
}

bool overlap(const Box& a, const Box& b) {
    return b.y - (gap + b.height) < a.y && a.y - (gap + a.height) < b.y && a.x <= b.x + b.width + side_gap &&
           b.x <= a.x + a.width + side_gap;
}

// The lower label (the larger y) moves to sit under the other; A moves
// when both stand level.
void make_room(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t i = label_count(rdram); i-- > 1;) {
        if (frame_word(rdram, ctx, frame_texts + 4 * i) == 0)
            continue;
        for (uint32_t j = i; j-- > 0;) {
            if (frame_word(rdram, ctx, frame_texts + 4 * j) == 0)
                continue;
            const Box a = box_of(rdram, label_record(rdram, ctx, frame_word(rdram, ctx, frame_texts + 4 * i)));
            const Box b = box_of(rdram, label_record(rdram, ctx, frame_word(rdram, ctx, frame_texts + 4 * j)));
            if (!overlap(a, b))
                continue;
            if (a.y < b.y)
                write_float(rdram, b.draw + label::drawn_y, a.y + b.height + gap);
            else
                write_float(rdram, a.draw + label::drawn_y, b.y + a.height + gap);
            break;
        }
    }
}

} // namespace

extern "C" void ovl_a_func_80324FE0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80324FE0, 0x80324FE0) {
        open_frame(ctx, frame_size);
        if (word(rdram, play_kind) == kind_kickoff || word(rdram, game_phase) == 0) {
            set_arguments(ctx, 0);
            QUARN_CALL(leave, func_80273D04);
            return close_frame(ctx, frame_size);
        }
        set_arguments(ctx, settle_ticks);
        QUARN_CALL(settle, process_sleep);
        index(rdram, ctx) = label_count(rdram);
        while (index(rdram, ctx) != 0) {
            index(rdram, ctx) -= 1;
            frame_word(rdram, ctx, frame_texts + 4 * index(rdram, ctx)) = 0;
            frame_word(rdram, ctx, frame_new + 4 * index(rdram, ctx)) = 0;
            if (!labelled(rdram, player_at(index(rdram, ctx))))
                continue;
            main_segment::set_text_place(rdram, ctx, 0, 0, label_depth);
            set_label_print(rdram, ctx, player_at(index(rdram, ctx)));
            QUARN_CALL(label, func_8027A374);
            frame_word(rdram, ctx, frame_texts + 4 * index(rdram, ctx)) = low(ctx->r2);
            finish_label(rdram, ctx, index(rdram, ctx));
        }
        while (word(rdram, play_state) != phase_live) {
            follow(rdram, ctx);
            make_room(rdram, ctx);
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }
        for (uint32_t i = label_count(rdram); i-- > 0;)
            if (frame_word(rdram, ctx, frame_texts + 4 * i) != 0)
                call_with(rdram, ctx, func_80279EB0, frame_word(rdram, ctx, frame_texts + 4 * i));
        close_frame(ctx, frame_size);
    }
}
