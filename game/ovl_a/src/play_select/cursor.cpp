// The play menu's cursor: which slot steers it, its two sprites (and the
// slot's marker with four players), its moves over the nine cells, the two
// presses of up on the first cell that hide it, and its blinking.
#include "play_select.hpp"

#include <array>

namespace ovl_a::play_select {

namespace {

// Works on cursor state kept in the frame words named by slot. take_picker comes first, because
// the picker and colour it stores are read when the two cursor sprites and the marker are set up.
// After that steer turns each change of direction into a move, an edge bump or a hide, and blink
// recolours the sprites. Cues are only noted in frame words and sprite arguments only filled in;
// the calls that use them are left to the caller.
constexpr uint32_t cue_volume = 0xFF;
constexpr uint32_t cue_pan = 0x7F;
constexpr uint32_t move_control = 10;
constexpr uint32_t edge_control = 0xF;

constexpr std::array<uint32_t, 4> slot_colours{0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFF00};
constexpr uint32_t flash_colour = 0xFFFFFFFF;
constexpr uint32_t flash_at = 12;
constexpr uint32_t flash_end = 15;

constexpr float cursor_depth = 1.3f;
constexpr float marker_depth = 1.2f;
constexpr float marker_offset = 42.0f;
constexpr uint32_t marker_owner = 0x520A;
constexpr uint32_t marker_class = 0x34;
constexpr uint32_t draw_dx = 0x14;
constexpr uint32_t draw_dy = 0x16;

constexpr uint32_t up = 1;
constexpr uint32_t down = 2;
constexpr uint32_t left = 4;
constexpr uint32_t right = 8;
constexpr uint32_t columns = 3;
constexpr uint32_t cells = 9;
constexpr uint32_t hiding_presses = 2;

uint32_t side(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, slot::side); }

// Each side has its own block of places, four bytes a cell: a signed 16-bit x, then y two bytes
// on. Cell 4 has its x at 16 and its y at 18 from the start of its side's block.
int32_t cell_x(uint8_t* rdram, uint32_t side, uint32_t cell) {
    return signed_half(rdram, menu_cell_places + menu_data::cells_side_stride * side + 4 * cell);
}
int32_t cell_y(uint8_t* rdram, uint32_t side, uint32_t cell) {
    return signed_half(rdram, menu_cell_places + menu_data::cells_side_stride * side + 4 * cell + 2);
}

// Only notes the cue, and starts no sound. The table holds one word a side.
void set_step_cue(uint8_t* rdram, dideve_context* ctx, uint32_t table, uint32_t control) {
    frame_word(rdram, ctx, slot::cue) = word(rdram, table + 4 * side(rdram, ctx));
    frame_word(rdram, ctx, slot::cue_control) = control;
}

void set_both_colours(uint8_t* rdram, dideve_context* ctx, uint32_t colour) {
    word(rdram, frame_word(rdram, ctx, slot::cursor_a) + main_segment::sprite::colour) = colour;
    word(rdram, frame_word(rdram, ctx, slot::cursor_b) + main_segment::sprite::colour) = colour;
}

// Copies its place from cursor sprite a, so it must run after that sprite has moved. A zero marker
// word means there is no marker to move.
void place_marker(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t marker = frame_word(rdram, ctx, slot::marker);
    if (marker == 0)
        return;
    const uint32_t a = frame_word(rdram, ctx, slot::cursor_a);
    write_float(rdram, marker + main_segment::sprite::x,
                read_float(rdram, a + main_segment::sprite::x) + marker_offset);
    write_float(rdram, marker + main_segment::sprite::y, read_float(rdram, a + main_segment::sprite::y));
}

// The cell word, both sprites, the marker and the cue change together here. Callers check the
// edges first, since nothing here bounds the table index.
void move_to(uint8_t* rdram, dideve_context* ctx, uint32_t cell) {
    frame_word(rdram, ctx, slot::cell) = cell;
    const auto x = static_cast<float>(cell_x(rdram, side(rdram, ctx), cell));
    const auto y = static_cast<float>(cell_y(rdram, side(rdram, ctx), cell) - 1);
    for (uint32_t sprite_slot : {slot::cursor_a, slot::cursor_b}) {
        write_float(rdram, frame_word(rdram, ctx, sprite_slot) + main_segment::sprite::x, x);
        write_float(rdram, frame_word(rdram, ctx, sprite_slot) + main_segment::sprite::y, y);
    }
    place_marker(rdram, ctx);
    set_step_cue(rdram, ctx, menu_data::move_sound, move_control);
}

// Moving down or right ends a run of presses of up, unless they hid the
// cursor already.
void move_on(uint8_t* rdram, dideve_context* ctx, uint32_t cell) {
    // A count already at two is kept, so later presses of up cannot reach two again and hide the
    // menu a second time.
    if (frame_word(rdram, ctx, slot::hides) < hiding_presses)
        frame_word(rdram, ctx, slot::hides) = 0;
    move_to(rdram, ctx, cell);
}

// Running into the menu's edge is heard only once the offence has hidden
// its menu.
void bump(uint8_t* rdram, dideve_context* ctx) {
    // Otherwise cue_control keeps the 0 that steer stored, and no cue is noted for this step.
    if (word(rdram, offense_menu_hidden) != 0)
        set_step_cue(rdram, ctx, menu_data::edge_sound, edge_control);
}

void hide_menu(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t t = side(rdram, ctx);
    call_with(rdram, ctx, func_8027B238, word(rdram, menu_data::slot_class + 4 * t), 0xFFFFFFFF);
    if (frame_word(rdram, ctx, slot::marker) != 0)
        call_with(rdram, ctx, func_802787A8, frame_word(rdram, ctx, slot::marker));
    // steer clears this word at the start of each call, so it marks only the call in which the
    // menu hides.
    frame_word(rdram, ctx, slot::hide_sound) = 1;
    call_with(rdram, ctx, func_802787A8, frame_word(rdram, ctx, slot::cursor_a));
    call_with(rdram, ctx, func_802787A8, frame_word(rdram, ctx, slot::cursor_b));
    // Both words are reduced to zero or non-zero before they are compared, so this holds when the
    // hiding side has the ball. A hiding defence leaves the flag alone.
    if ((word(rdram, offense_team) != 0) == (t != 0))
        word(rdram, offense_menu_hidden) = 1;
}

void press_up(uint8_t* rdram, dideve_context* ctx, uint32_t cell) {
    // Fires only when the count becomes exactly two; a third press makes it 3 and hides nothing.
    // Moving left between the presses does not reset the count.
    if (cell == 0 && ++frame_word(rdram, ctx, slot::hides) == hiding_presses)
        hide_menu(rdram, ctx);
    // The hiding press comes through here too: cell 0 is in the top row, so it bumps, and for the
    // offence hide_menu has just set the flag that makes the bump heard.
    if (cell < columns)
        bump(rdram, ctx);
    else
        move_to(rdram, ctx, cell - columns);
}

} // namespace

void set_menu_cue(uint8_t* rdram, dideve_context* ctx, uint32_t cue, uint32_t control) {
    set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, cue, cue_volume, cue_pan, control);
}

// The lead teammate only decides when both of the side's slots are human;
// one human picks with his own slot.
void take_picker(uint8_t* rdram, dideve_context* ctx, uint32_t lead) {
    const uint32_t t = side(rdram, ctx);
    const uint32_t humans = (word(rdram, human_slots) >> (2 * t)) & 3;
    // With one human the shift turns 1 into teammate 0 and 2 into teammate 1; with none it gives
    // 0. For side 1 and human_slots 8, humans is 2, teammate 1 and picker 3.
    const uint32_t teammate = humans == 3 ? lead & 1 : humans >> 1;
    const uint32_t picker = 2 * t + teammate;
    frame_word(rdram, ctx, slot::picker) = picker;
    // The bit stays set until record_pick clears it for this slot.
    half(rdram, play_select_active) = static_cast<uint16_t>(half(rdram, play_select_active) | 1u << picker);
    frame_word(rdram, ctx, slot::colour) = slot_colours[picker];
}

void set_cursor_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t image) {
    const uint32_t t = side(rdram, ctx);
    main_segment::set_sprite_arguments(rdram, ctx, image, static_cast<float>(cell_x(rdram, t, 0)),
                                       static_cast<float>(cell_y(rdram, t, 0)), cursor_depth,
                                       word(rdram, menu_data::slot_class + 4 * frame_word(rdram, ctx, slot::picker)));
}

// Must run while r2 still holds the new sprite's address. dx and dy are added to the offsets
// already in the draw record, so a second run would shift the sprite twice.
void finish_cursor(uint8_t* rdram, dideve_context* ctx, uint32_t sprite_slot, int16_t dx, int16_t dy) {
    const uint32_t sprite = low(ctx->r2);
    frame_word(rdram, ctx, sprite_slot) = sprite;
    const uint32_t draw_record = word(rdram, sprite + main_segment::sprite::extension_address);
    half(rdram, draw_record + draw_dx) = static_cast<uint16_t>(signed_half(rdram, draw_record + draw_dx) + dx);
    half(rdram, draw_record + draw_dy) = static_cast<uint16_t>(signed_half(rdram, draw_record + draw_dy) + dy);
    word(rdram, sprite + main_segment::sprite::colour) = frame_word(rdram, ctx, slot::colour);
}

// Needs cursor a stored by finish_cursor. The offset is the one place_marker uses, so the marker
// keeps its distance from the first move on.
void set_marker_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t a = frame_word(rdram, ctx, slot::cursor_a);
    main_segment::set_sprite_arguments(
        rdram, ctx, word(rdram, menu_data::slot_marker_image + 4 * frame_word(rdram, ctx, slot::picker)),
        read_float(rdram, a + main_segment::sprite::x) + marker_offset, read_float(rdram, a + main_segment::sprite::y),
        marker_depth, marker_owner);
}

// Takes the marker from r2, so no other call may come in between. The non-zero word is what
// place_marker and hide_menu test.
void mark_marker(uint8_t* rdram, dideve_context* ctx) {
    frame_word(rdram, ctx, slot::marker) = low(ctx->r2);
    word(rdram, low(ctx->r2) + main_segment::sprite::tag) = marker_class;
}

// A held direction moves the cursor once: only a change of direction is a
// new step.
void steer(uint8_t* rdram, dideve_context* ctx, uint32_t direction) {
    // Cleared before the early return, so a held direction does not repeat the last step's cue or
    // hide sound.
    frame_word(rdram, ctx, slot::hide_sound) = 0;
    frame_word(rdram, ctx, slot::cue_control) = 0;
    if (direction == frame_word(rdram, ctx, slot::direction))
        return;
    // Direction 0 is stored too and matches no branch below, which lets a second press of the same
    // direction count as a new step.
    frame_word(rdram, ctx, slot::direction) = direction;
    const uint32_t cell = frame_word(rdram, ctx, slot::cell) % cells;
    // The whole value is compared, so two directions at once, such as 5 for up with left, move
    // nothing.
    if (direction == down) {
        if (cell < cells - columns)
            move_on(rdram, ctx, cell + columns);
        else
            bump(rdram, ctx);
    } else if (direction == up) {
        press_up(rdram, ctx, cell);
    } else if (direction == left) {
        if (cell % columns == 0)
            bump(rdram, ctx);
        else
            move_to(rdram, ctx, cell - 1);
    } else if (direction == right) {
        if (cell % columns == columns - 1)
            bump(rdram, ctx);
        else
            move_on(rdram, ctx, cell + 1);
    }
}

// A cycle is 15 calls: the twelfth turns both sprites white and the fifteenth restores the
// picker's colour and restarts the count, so white lasts three calls.
void blink(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t count = ++frame_word(rdram, ctx, slot::blink);
    if (count == flash_at) {
        set_both_colours(rdram, ctx, flash_colour);
    } else if (count >= flash_end) {
        frame_word(rdram, ctx, slot::blink) = 0;
        set_both_colours(rdram, ctx, frame_word(rdram, ctx, slot::colour));
    }
}

} // namespace ovl_a::play_select
