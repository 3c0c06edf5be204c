// What a team picker and its panel redraw share: where a side's list rows
// and information text stand, and the arguments of their texts.
#pragma once

#include "selection_code.hpp"

#include <ovl_b/selection_names.hpp>

#include <initializer_list>

namespace ovl_b::picker {

inline constexpr uint32_t list_owner = 0x667;        // + side
inline constexpr uint32_t information_owner = 0x66A; // + side
inline constexpr uint32_t list_font = 0x14;
inline constexpr uint32_t middle_font = 0x15;
inline constexpr uint32_t information_font = 3;
inline constexpr uint32_t list_style = 10;
inline constexpr uint32_t information_style = 4;
inline constexpr uint32_t list_colour = 0xFFD0D0D0;
inline constexpr uint32_t middle_colour = 0xFFFFFF00;
inline constexpr float list_z = 12.7f;
inline constexpr float information_z = 5.0f;
inline constexpr uint32_t bar_owner = 0x4E38;

// The rows in the order a panel prints them, the three above the middle
// nearest first.
inline constexpr uint32_t print_order[list_rows] = {2, 1, 0, 3, 4, 5, 6};

inline uint32_t list_name(uint32_t team) { return team_list_names + team_list_name_size * team; }
inline uint32_t team_record(uint32_t team) { return team_records + team_record_size * team; }
inline uint32_t team_data(uint8_t* rdram, uint32_t team) { return word(rdram, team_record(team) + team_players_word); }

// A row's place, font, colour and style, and the texts' owner.
inline void set_row_text(uint8_t* rdram, dideve_context* ctx, uint32_t side, uint32_t row, float z) {
    const int32_t x = truncate_to_word(read_float(rdram, list_name_x + 4 * side));
    const int32_t y = truncate_to_word(read_float(rdram, list_row_y + 4 * row));
    set_text(rdram, ctx, row == middle_row ? middle_font : list_font, list_owner + side, x, y, z);
    call_with(rdram, ctx, func_802796EC, row == middle_row ? middle_colour : list_colour);
    call_with(rdram, ctx, func_80279710, list_style);
}

// A team's name in a row.
inline void set_row_print(dideve_context* ctx, uint32_t team) { set_arguments(ctx, list_format, list_name(team)); }

// The information text's place: the side's entry of the panel positions,
// 20 to the left, lower in the raised layout.
inline void set_information_text(uint8_t* rdram, dideve_context* ctx, uint32_t side, bool raised) {
    const uint32_t entry = team_panel_positions + 16 * side + 8 * (word(rdram, four_player_mode) != 0 ? 1 : 0) +
                           32 * bounded(half(rdram, select_kind), 4);
    const int32_t x = truncate_to_word(read_float(rdram, entry)) - 20;
    set_text(rdram, ctx, information_font, information_owner + side, x, raised ? 24 : 50, information_z);
    call_with(rdram, ctx, func_80279710, information_style);
}

// A text of a format with its values: in a1-a3, then on the stack.
inline void set_print_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t format,
                                std::initializer_list<uint32_t> values) {
    uint32_t registers[3] = {};
    StackArgument argument = second_argument;
    for (uint32_t value : values) {
        if (argument <= fourth_argument)
            registers[argument - second_argument] = value;
        else
            outgoing_argument(rdram, ctx, argument) = value;
        argument = static_cast<StackArgument>(argument + 1);
    }
    set_arguments(ctx, format, registers[0], registers[1], registers[2]);
}

} // namespace ovl_b::picker
