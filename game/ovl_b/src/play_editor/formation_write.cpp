// Writing a formation into the edited play. The table's coordinates are in
// field units; a grid cell is about seven of them, the centre column 20 and
// the line of scrimmage row 10.
#include "formation_write.hpp"

#include <ovl_b/play_editor_names.hpp>

#include <main_segment/names.hpp>

#include "../ovl_b_code.hpp"

using namespace game_code;

namespace ovl_b {

namespace {

namespace entry {
// Copies one table entry per figure into play_edit_buffer, turning field units into grid cells on
// the way. write_formation sets the starts and leaves the later path points alone, while
// clear_formation empties those points and leaves the starts, so a new formation takes the clear
// first and then the write. any_path_drawn relies on the same zeros to tell an empty play from a
// drawn one.
constexpr uint32_t size = 20;
constexpr uint32_t depth = 0x00;
constexpr uint32_t lateral = 0x04;
constexpr uint32_t code = 0x08;
constexpr uint32_t role = 0x0C;
constexpr uint32_t flags = 0x10;
} // namespace entry

// The game's factor from field units to cells, about 0.141044.
constexpr uint32_t cells_per_unit_bits = 0x3E106DC4;
constexpr int32_t centre_column = 20;
constexpr int32_t scrimmage_row = 10;
constexpr uint32_t start_point_flags = 0x0080;
constexpr uint32_t lead_flag = 0x100;
constexpr uint32_t code_count = 13;
constexpr uint8_t lead_roles[] = {2, 4};
constexpr uint32_t defense_side = 1;
// The goal-line kind starts figure 3 on row 2, short yardage figure 6 on
// row 0.
constexpr uint32_t goal_line_figure = 3;
constexpr uint8_t goal_line_row = 2;
constexpr uint32_t short_yardage_figure = 6;
constexpr uint8_t short_yardage_row = 0;

// Adds the rounding in the value's own direction, then cuts toward zero. With 0.5, 11 units scale
// to 1.55 and give 2, and -11 gives -2; zero units become -0.5, which cuts to 0.
int32_t to_cells(float units, float rounding) {
    const float scaled = bits_float(cells_per_unit_bits) * units;
    return truncate_to_word(scaled + (units > 0.0f ? rounding : -rounding));
}

uint32_t start(uint32_t figure) { return figure_path(play_edit_buffer, figure); }

void set_start_row(uint8_t* rdram, uint32_t figure, uint8_t row) { byte(rdram, start(figure) + player_path::y) = row; }

} // namespace

void clear_formation(uint8_t* rdram) {
    for (uint32_t figure = 0; figure < play_record::figures; ++figure) {
        byte(rdram, play_edit_buffer + play_record::roles + figure) = 0;
        half(rdram, play_edit_buffer + play_record::figure_flags + 2 * figure) = 0;
        for (uint32_t point = 1; point < player_path::points; ++point) {
            const uint32_t at = start(figure) + player_path::point_size * point;
            byte(rdram, at + player_path::x) = 0;
            byte(rdram, at + player_path::y) = 0;
            half(rdram, at + player_path::point_flags) = 0;
        }
    }
    // 0xFF stands for no lead, since 0 is a real figure.
    byte(rdram, play_edit_buffer + play_record::lead_figure) = 0xFF;
}

void write_formation(uint8_t* rdram, uint32_t side, uint32_t formation) {
    // The table holds one address per formation, so the index must be one the side has.
    const uint32_t table =
        word(rdram, (side == defense_side ? defense_formations : offense_formations) + 4 * formation);
    byte(rdram, play_edit_buffer + play_record::formation) = static_cast<uint8_t>(formation);
    uint32_t leads = 0;
    for (uint32_t figure = 0; figure < play_record::figures; ++figure) {
        const uint32_t at = table + entry::size * figure;
        const int32_t rows = to_cells(read_float(rdram, at + entry::depth), 0.5f);
        // The larger rounding pushes more fractions outward: 24.5 units scale to 3.456 and give 4,
        // so column 24, where 0.5 would give 3.
        byte(rdram, start(figure) + player_path::x) =
            static_cast<uint8_t>(to_cells(read_float(rdram, at + entry::lateral), 0.55f) + centre_column);
        // The sides mirror each other about row 10: -11 units is -2 rows, which puts offense on
        // row 8 and defense on row 12.
        set_start_row(rdram, figure,
                      static_cast<uint8_t>(side == defense_side ? scrimmage_row - rows : rows + scrimmage_row));
        const uint8_t role = static_cast<uint8_t>(word(rdram, at + entry::role));
        const uint32_t flags = word(rdram, at + entry::flags);
        byte(rdram, play_edit_buffer + play_record::roles + figure) = role;
        half(rdram, play_edit_buffer + play_record::figure_flags + 2 * figure) = static_cast<uint16_t>(flags);
        half(rdram, start(figure) + player_path::point_flags) = start_point_flags;
        // The first matching word gives the index; without a match the figure's index byte stays
        // as it was.
        for (uint32_t code = 0; code < code_count; ++code)
            if (word(rdram, main_segment::player_type_words + 4 * code) == word(rdram, at + entry::code)) {
                byte(rdram, play_edit_buffer + play_record::code_indexes + figure) = static_cast<uint8_t>(code);
                break;
            }
        // With several flagged figures the last one stays the lead.
        if ((flags & lead_flag) != 0)
            byte(rdram, play_edit_buffer + play_record::lead_figure) = static_cast<uint8_t>(figure);
        for (uint8_t lead_role : lead_roles)
            leads += role == lead_role ? 1 : 0;
    }
    // Counted afresh and stored whole, so stepping through formations does not add up.
    word(rdram, play_lead_count) = leads;
    word(rdram, play_changed) = 1;
    const uint32_t kind = byte(rdram, play_edit_buffer + play_record::play_kind);
    // Has to follow the loop, which writes every start row; these kinds then override one of them.
    if (kind == goal_line_kind)
        set_start_row(rdram, goal_line_figure, goal_line_row);
    else if (kind == short_yardage_kind)
        set_start_row(rdram, short_yardage_figure, short_yardage_row);
}

// Looks only at each figure's first point after the start, where column 0 counts as no path.
bool any_path_drawn(uint8_t* rdram) {
    for (uint32_t figure = 0; figure < play_record::figures; ++figure)
        if (byte(rdram, start(figure) + player_path::point_size + player_path::x) != 0)
            return true;
    return false;
}

} // namespace ovl_b
