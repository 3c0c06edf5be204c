// A team picker's panel for a team: the side's figure dressed in its
// uniform, its logo, its information text, its rating bars and the list of
// seven names around it. The product's uniform and opponent hooks call it
// back too.
#include "picker_panel.hpp"

#include <ovl_b/selection_names.hpp>

using namespace ovl_b;
using namespace ovl_b::picker;

namespace {

constexpr uint32_t logo_owner = 0x4E37;
constexpr uint16_t logo_draw_flags = 8;
constexpr uint32_t figure_pose_word = 0x1A0;
constexpr uint32_t figure_uniform_word = 0xB78;
constexpr uint32_t text_sprite_width = 0x10;
constexpr uint32_t text_sprite_box_width = 0x14;
constexpr uint32_t text_sprite_box_flags = 0x16;
constexpr uint16_t box_flags = 4;
constexpr uint32_t last_team = picker_teams - 1;
constexpr int32_t step_up = -1;
constexpr int32_t step_down = 1;

// Frame: the outgoing stack words, then the panel's words.
constexpr uint32_t frame_size = 0x58;
constexpr uint32_t frame_team = 0x20;
constexpr uint32_t frame_side = 0x24;
constexpr uint32_t frame_layout = 0x28;
constexpr uint32_t frame_handle = 0x2C;
constexpr uint32_t frame_measured = 0x30;
constexpr uint32_t frame_index = 0x34;
constexpr uint32_t frame_row_teams = 0x38; // seven words

// The rating bar object the loop is at.
uint32_t rating_bar(uint8_t* rdram, dideve_context* ctx) {
    return word(rdram,
                rating_bar_objects + 8 * frame_word(rdram, ctx, frame_index) + 4 * frame_word(rdram, ctx, frame_side));
}

// The information text of the team: its number pair, with the data block's
// text in the kept one.
void set_information_print(uint8_t* rdram, dideve_context* ctx, uint32_t team, bool measure) {
    const uint32_t data = team_data(rdram, team);
    const uint32_t pair = word(rdram, data + team_data_pair);
    const uint32_t high = pair >> 4, low_part = pair & 0xF;
    if (pair > 0xF) {
        if (measure)
            set_print_arguments(rdram, ctx, pair_measure_format, {high, low_part});
        else
            set_print_arguments(rdram, ctx, pair_format, {high, low_part, data + team_data_text});
        return;
    }
    if (measure)
        set_print_arguments(rdram, ctx, low_measure_format, {low_part});
    else
        set_print_arguments(rdram, ctx, low_format, {low_part, data + team_data_text});
}

// The teams of the seven rows: the team in the middle, the list's order
// around it, wrapping within the picker's teams.
void list_teams(uint8_t* rdram, dideve_context* ctx, uint32_t team) {
    int32_t above = static_cast<int32_t>(team), below = static_cast<int32_t>(team);
    frame_word(rdram, ctx, frame_row_teams + 4 * middle_row) = team;
    for (uint32_t k = 1; k <= middle_row; ++k) {
        above = quarn_v32_row(rdram, above, step_up);
        if (above < 0 || above > static_cast<int32_t>(last_team))
            above = static_cast<int32_t>(last_team);
        below = quarn_v32_row(rdram, below, step_down);
        if (below < 0 || below > static_cast<int32_t>(last_team))
            below = 0;
        frame_word(rdram, ctx, frame_row_teams + 4 * (middle_row - k)) = static_cast<uint32_t>(above);
        frame_word(rdram, ctx, frame_row_teams + 4 * (middle_row + k)) = static_cast<uint32_t>(below);
    }
}

} // namespace

// a0 team, a1 side, a2 1 after a move (0 at set-up).
extern "C" void ovl_b_func_802FA080(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802FA080, 0x802FA080) {
        {
            // The hooks call this back with words of their own: a team or a
            // side beyond the tables is read as the first.
            const uint32_t team = bounded(low(ctx->r4), picker_teams), side = bounded(low(ctx->r5), sides);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_team) = team;
            frame_word(rdram, ctx, frame_side) = side;
            const uint32_t figure = side_figures + side_figure_size * side;
            word(rdram, figure + figure_pose_word) = 0;
            word(rdram, figure + figure_uniform_word) = team_data(rdram, team) + team_data_uniform;
            frame_word(rdram, ctx, frame_layout) = word(rdram, alt_layout_flag);
            word(rdram, alt_layout_flag) = 0;
        }
        if (word(rdram, panel_logos + 4 * frame_word(rdram, ctx, frame_side)) != 0) {
            set_arguments(ctx, word(rdram, panel_logos + 4 * frame_word(rdram, ctx, frame_side)),
                          word(rdram, picker::team_record(frame_word(rdram, ctx, frame_team)) + team_logo_word),
                          logo_owner);
            QUARN_CALL(logo, func_8024D6B0);
            half(rdram, word(rdram, panel_logos + 4 * frame_word(rdram, ctx, frame_side)) + sprite_draw_flags) =
                logo_draw_flags;
        }

        set_arguments(ctx, information_owner + frame_word(rdram, ctx, frame_side), every_bit);
        QUARN_CALL(clear_information, func_8027A010);
        set_information_text(rdram, ctx, frame_word(rdram, ctx, frame_side), frame_word(rdram, ctx, frame_layout) != 0);
        set_information_print(rdram, ctx, frame_word(rdram, ctx, frame_team), true);
        QUARN_CALL(measure, func_8027A374);
        frame_word(rdram, ctx, frame_handle) = low(ctx->r2);
        {
            const uint32_t sprite = call_with(rdram, ctx, func_8027A960, frame_word(rdram, ctx, frame_handle));
            frame_word(rdram, ctx, frame_measured) = sprite != 0 ? half(rdram, sprite + text_sprite_width) : 0;
        }
        set_arguments(ctx, frame_word(rdram, ctx, frame_handle));
        QUARN_CALL(measured_gone, func_80279EB0);
        set_information_text(rdram, ctx, frame_word(rdram, ctx, frame_side), frame_word(rdram, ctx, frame_layout) != 0);
        set_information_print(rdram, ctx, frame_word(rdram, ctx, frame_team), false);
        QUARN_CALL(information, func_8027A374);
        {
            // The text's handle is not kept: the word that would hold it is
            // also the sixth rating bar's object, and the next redraw would
            // hand the text to the picture swap as an image object.
            const uint32_t sprite = call_with(rdram, ctx, func_8027A960, low(ctx->r2));
            if (sprite != 0) {
                half(rdram, sprite + text_sprite_box_width) =
                    static_cast<uint16_t>(frame_word(rdram, ctx, frame_measured));
                half(rdram, sprite + text_sprite_box_flags) = box_flags;
            }
        }

        if (!without_screen(rdram)) {
            for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < ratings;
                 frame_word(rdram, ctx, frame_index) += 1) {
                if (rating_bar(rdram, ctx) == 0)
                    continue;
                {
                    const uint32_t side = frame_word(rdram, ctx, frame_side), i = frame_word(rdram, ctx, frame_index);
                    const uint32_t value = half(rdram, picker::team_record(frame_word(rdram, ctx, frame_team)) + 2 * i);
                    set_arguments(ctx, rating_bar(rdram, ctx),
                                  word(rdram, rating_bar_pictures + 24 * side + 4 * bounded(value, ratings)),
                                  bar_owner);
                }
                QUARN_CALL(rating_bar, func_8024D6B0);
            }
        }

        list_teams(rdram, ctx, frame_word(rdram, ctx, frame_team));
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < list_rows;
             frame_word(rdram, ctx, frame_index) += 1) {
            set_arguments(ctx, word(rdram, list_row_text(print_order[frame_word(rdram, ctx, frame_index)],
                                                         frame_word(rdram, ctx, frame_side))));
            QUARN_CALL(row_gone, func_80279EB0);
            {
                const uint32_t row = print_order[frame_word(rdram, ctx, frame_index)];
                set_row_text(rdram, ctx, frame_word(rdram, ctx, frame_side), row, list_z);
                set_row_print(ctx, frame_word(rdram, ctx, frame_row_teams + 4 * row));
            }
            QUARN_CALL(row, func_8027A374);
            word(rdram, list_row_text(print_order[frame_word(rdram, ctx, frame_index)],
                                      frame_word(rdram, ctx, frame_side))) = low(ctx->r2);
        }
        word(rdram, alt_layout_flag) = frame_word(rdram, ctx, frame_layout);
        close_frame(ctx, frame_size);
    }
}
