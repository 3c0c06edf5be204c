// The Controller Pak choice screen: before a season is written or read, the
// player who opened the menu picks one of the four ports' paks. The ports
// stand side by side with a cursor under the chosen one and the state of its
// pak in the middle; confirming opens the save-slot screen for that pak.
#include "screen_calls.hpp"

#include <main_segment/pak_screens.hpp>
#include <main_segment/flow_names.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Sprites and texts are removed by owner when the screen closes, so whatever is added must use one
// of these owners or bring its own clearing step.
constexpr uint32_t sprite_owner = 0x6000;
constexpr uint32_t fixed_owner = 0x7000;
// The state lines have an owner of their own so that they can be wiped and rewritten while the
// title, port numbers and hints stay up.
constexpr uint32_t state_owner = 0x7001;
constexpr uint32_t backdrop_owner = 0x5F20;
constexpr uint32_t layered = 0xBA; // a sprite's halfword
constexpr uint16_t layer = 8;

constexpr uint32_t title_font = 23;
constexpr uint32_t line_font = 20;
constexpr uint32_t state_font = 21;
constexpr uint32_t text_size = 10;
constexpr uint32_t bright = 0xFFFFFF00;
constexpr uint32_t dim = 0xFFA3A300;
constexpr uint32_t white = 0xFFFFFFFF;

// Titles by mode, for the two game types that have one.
constexpr uint32_t season_type = 2;
constexpr uint32_t tournament_type = 3;
// Indexed by mode first and game type second: mode 1 with tournament_type picks titles[1][1],
// which is 0x802AC8B4.
constexpr uint32_t titles[2][2] = {{0x802AC870, 0x802AC888}, {0x802AC89C, 0x802AC8B4}};

constexpr uint32_t hint_texts[2] = {0x802AC90C, 0x802AC918};
constexpr uint32_t hint_images[2] = {0x0A000444, 0x0A000445};
constexpr int32_t hint_x[2] = {158, 354};
constexpr float hint_gap = 5.0f;

constexpr uint32_t controller_pak_bit = 0x2;

// Compared for equality with the whole polled value, so a value that combines one of these with
// other bits has no effect.
constexpr uint32_t left = 4;
constexpr uint32_t right = 8;
constexpr uint32_t back = 2;
constexpr uint32_t confirm = 1;
constexpr uint32_t last_port = 3;

// Frame: the outgoing stack words, the arguments and the screen's state.
constexpr uint32_t frame_size = 0x68;
constexpr uint32_t frame_mode = 0x20;
constexpr uint32_t frame_opener = 0x24;
constexpr uint32_t frame_cursor = 0x28;
constexpr uint32_t frame_direction = 0x2C;
constexpr uint32_t frame_cursor_sprite = 0x30;
// Scratch word with several uses in turn: the port index while the icons are built, the hint
// index, then in each pass of the main loop the direction-changed flag and after it the polled
// button.
constexpr uint32_t frame_port = 0x34;
constexpr uint32_t frame_leaving = 0x38;
constexpr uint32_t frame_type = 0x3C;
constexpr uint32_t frame_hint = 0x40;
constexpr uint32_t frame_handles = 0x44; // four words
constexpr uint32_t frame_states = 0x54;  // four words

// The state lines' frame: the state byte above the outgoing words.
constexpr uint32_t state_frame_size = 0x28;
constexpr uint32_t state_frame_byte = 0x20;

// Must stay within 0 to 3, because it indexes the icon and column tables as well as the handles
// and states in the frame.
uint32_t cursor(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_cursor); }
float column(uint8_t* rdram, uint32_t port) { return read_float(rdram, port_column_x + 4 * port); }

// Returns 0 for a game type without a title, which the caller takes as nothing to draw. Any mode
// other than 0 counts as 1.
uint32_t title(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t type = frame_word(rdram, ctx, frame_type);
    if (type != season_type && type != tournament_type)
        return 0;
    return titles[frame_word(rdram, ctx, frame_mode) == 0 ? 0 : 1][type == season_type ? 0 : 1];
}

void set_cursor_arguments(uint8_t* rdram, dideve_context* ctx) {
    set_sprite_arguments(rdram, ctx, word(rdram, lit_port_icons + 4 * cursor(rdram, ctx)),
                         column(rdram, cursor(rdram, ctx)), 240.0f, 85.0f, sprite_owner);
}

// Repaints all four numbers from the cursor alone, so the previous port need not be remembered:
// with the cursor at 2, handles 0, 1 and 3 turn dim and handle 2 bright.
void recolour_ports(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t port = 0; port <= last_port; ++port)
        call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_handles + 4 * port),
                  port == cursor(rdram, ctx) ? bright : dim);
}

// Refreshes the frame's copies, from which set_state_line_arguments takes the cursor's entry, so
// this has to run first if the lines are to show the current state.
void read_states(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t port = 0; port <= last_port; ++port)
        frame_word(rdram, ctx, frame_states + 4 * port) = call_with(rdram, ctx, func_80000A40, port);
}

void set_state_line_arguments(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, frame_word(rdram, ctx, frame_states + 4 * cursor(rdram, ctx)), cursor(rdram, ctx));
}

// Only loads the arguments. The func_8027BF6C call has to follow before another call overwrites
// them.
void set_cue(uint8_t* rdram, dideve_context* ctx, uint32_t cue, uint32_t volume, uint32_t priority) {
    set_cue_arguments(rdram, ctx, menu_bank_name, cue, volume, centre_pan, priority);
}

} // namespace

// a0 a pak state byte, a1 the port: the lines that tell what that port
// holds.
extern "C" void func_80268508(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80268508, 0x80268508) {
        {
            // The state goes into the frame first, because the clear and caption calls reuse the
            // argument registers before the state is needed to pick its line.
            const uint32_t state = low(ctx->r4);
            open_frame(ctx, state_frame_size);
            frame_word(rdram, ctx, state_frame_byte) = state;
        }
        // The old lines go first, or each new state would be written on top of the previous one.
        set_arguments(ctx, state_owner, 0xFFFFFFFF);
        QUARN_CALL(clear, func_8027A010);
        set_text(rdram, ctx, title_font, state_owner, 256, 180, 2.0f);
        set_arguments(ctx, pak_state_caption, text_size, dim);
        QUARN_CALL(caption, func_8027A374);
        set_text(rdram, ctx, state_font, state_owner, 256, 100, 2.0f);
        {
            // Only the low byte counts, and zero is tested before the pak bit: 0x00 gives
            // no_controller_line, 0x03 contains 0x2 and gives controller_pak_line, and 0x04 falls
            // through to other_device_line.
            const uint32_t state = frame_word(rdram, ctx, state_frame_byte) & 0xFF;
            const uint32_t line = state == 0                          ? no_controller_line
                                  : (state & controller_pak_bit) != 0 ? controller_pak_line
                                                                      : other_device_line;
            set_arguments(ctx, line, text_size, dim);
        }
        QUARN_CALL(state, func_8027A374);
        close_frame(ctx, state_frame_size);
    }
}

// a0 mode (0 or 1, passed on to the save-slot screen), a1 the port of the
// player who opened the menu: its input is read and the cursor starts under
// it.
extern "C" void func_802673BC(uint8_t* rdram, dideve_context* ctx) {
    // Values needed after a QUARN_CALL live in the frame, while C++ locals stay inside braces that
    // close before the next one. New state that must outlast such a call needs a frame word too.
    QUARN_RESUMABLE(func_802673BC, 0x802673BC) {
        {
            const uint32_t mode = low(ctx->r4);
            const uint32_t opener = low(ctx->r5);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_mode) = mode;
            frame_word(rdram, ctx, frame_opener) = opener;
            // The opener doubles as the first cursor position, so it has to be a port from 0 to 3.
            frame_word(rdram, ctx, frame_cursor) = opener;
            frame_word(rdram, ctx, frame_leaving) = 0;
            frame_word(rdram, ctx, frame_type) = call_with(rdram, ctx, func_8025A26C);
        }
        func_802787C8(rdram, ctx);
        call_with(rdram, ctx, func_80278924, backdrop_owner, 0xFFFFFFFF);
        if (title(rdram, ctx) != 0) {
            set_text(rdram, ctx, title_font, fixed_owner, 256, 362, 2.0f);
            set_arguments(ctx, title(rdram, ctx), text_size, bright);
            QUARN_CALL(title, func_8027A374);
        }
        set_text(rdram, ctx, line_font, fixed_owner, 256, 336, 1.0f);
        // Ports count from 0 in the code and from 1 on the screen, so opener 2 is shown as 3.
        set_arguments(ctx, opening_line, text_size, white, frame_word(rdram, ctx, frame_opener) + 1);
        QUARN_CALL(opening_line, func_8027A374);

        for (frame_word(rdram, ctx, frame_port) = 0; frame_word(rdram, ctx, frame_port) <= last_port;
             frame_word(rdram, ctx, frame_port) += 1) {
            set_sprite_arguments(rdram, ctx, word(rdram, port_icons + 4 * frame_word(rdram, ctx, frame_port)),
                                 column(rdram, frame_word(rdram, ctx, frame_port)), 240.0f, 90.0f, sprite_owner);
            QUARN_CALL(icon, func_8027785C);
            // A zero result means there is no sprite to mark; writing through it would put the
            // layer at address 0xBA.
            if (low(ctx->r2) != 0)
                half(rdram, low(ctx->r2) + layered) = layer;
            // Only the position is set, so font and owner carry over from the set_text above and
            // the numbers belong to fixed_owner.
            call_with(rdram, ctx, func_80279670,
                      static_cast<uint32_t>(truncate_to_word(column(rdram, frame_word(rdram, ctx, frame_port)))), 241,
                      float_bits(80.0f));
            set_arguments(ctx, port_number_format, text_size, dim, frame_word(rdram, ctx, frame_port) + 1);
            QUARN_CALL(port_number, func_8027A374);
            // The text handle is saved before the next call replaces r2; recolour_ports needs it
            // later.
            frame_word(rdram, ctx, frame_handles + 4 * frame_word(rdram, ctx, frame_port)) = low(ctx->r2);
            frame_word(rdram, ctx, frame_states + 4 * frame_word(rdram, ctx, frame_port)) =
                call_with(rdram, ctx, func_80000A40, frame_word(rdram, ctx, frame_port));
        }

        // The two hints along the bottom, each with its button picture
        // beside the text: after the left one, before the right one.
        for (frame_word(rdram, ctx, frame_port) = 0; frame_word(rdram, ctx, frame_port) < 2;
             frame_word(rdram, ctx, frame_port) += 1) {
            call_with(rdram, ctx, func_80279670, static_cast<uint32_t>(hint_x[frame_word(rdram, ctx, frame_port)]), 30,
                      float_bits(99.0f));
            set_arguments(ctx, pak_line_format, text_size, white, hint_texts[frame_word(rdram, ctx, frame_port)]);
            QUARN_CALL(hint, func_8027A374);
            frame_word(rdram, ctx, frame_hint) = low(ctx->r2);
            // The x of 0 is a placeholder. place_beside_text works out the real place from the
            // text, whose handle was saved because this sprite call returns its own in r2.
            set_sprite_arguments(rdram, ctx, hint_images[frame_word(rdram, ctx, frame_port)], 0.0f, 30.0f, 99.0f,
                                 sprite_owner);
            QUARN_CALL(hint_picture, func_8027785C);
            place_beside_text(rdram, ctx, low(ctx->r2), frame_word(rdram, ctx, frame_hint),
                              frame_word(rdram, ctx, frame_port) == 0, hint_gap);
        }

        set_cursor_arguments(rdram, ctx);
        QUARN_CALL(cursor, func_8027785C);
        frame_word(rdram, ctx, frame_cursor_sprite) = low(ctx->r2);
        if (low(ctx->r2) != 0)
            half(rdram, low(ctx->r2) + layered) = layer;
        // All four numbers were created dim, so only the starting one has to change.
        call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_handles + 4 * cursor(rdram, ctx)), bright);
        set_state_line_arguments(rdram, ctx);
        QUARN_CALL(first_state, func_80268508);

        set_panel_arguments(rdram, ctx, 0x441, 400, 120, 256.0f, 160.0f, 50.0f, sprite_owner);
        QUARN_CALL(panel, func_80266560);
        QUARN_CALL(reprobe, func_802649D4);
        call_with(rdram, ctx, func_802741B0, 1);
        // Baseline for the loop: a direction already held when the screen opens is not a change
        // and does not move the cursor.
        frame_word(rdram, ctx, frame_direction) =
            call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, frame_opener));

        while (frame_word(rdram, ctx, frame_leaving) == 0) {
            {
                const uint32_t direction = call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, frame_opener));
                // Only a change counts, so one push moves one port. From cursor 1 with nothing
                // held, the first pass that reads right (8) gives cursor 2, later passes read 8
                // again and do nothing, and letting go is a change without a move.
                frame_word(rdram, ctx, frame_port) = direction != frame_word(rdram, ctx, frame_direction) ? 1 : 0;
                if (direction != frame_word(rdram, ctx, frame_direction)) {
                    frame_word(rdram, ctx, frame_direction) = direction;
                    func_8025A454(rdram, ctx);
                    // The cursor stops at the ends instead of wrapping: left at port 0 and right
                    // at port 3 leave it where it is.
                    if (direction == left && cursor(rdram, ctx) > 0)
                        frame_word(rdram, ctx, frame_cursor) = cursor(rdram, ctx) - 1;
                    if (direction == right && cursor(rdram, ctx) < last_port)
                        frame_word(rdram, ctx, frame_cursor) = cursor(rdram, ctx) + 1;
                }
            }
            // Any change gets here, a release included, so the states are read again even if the
            // cursor stayed. The cue is limited to left and right, and it also plays when an end
            // stopped the move.
            if (frame_word(rdram, ctx, frame_port) != 0) {
                if (frame_word(rdram, ctx, frame_direction) == left ||
                    frame_word(rdram, ctx, frame_direction) == right) {
                    set_cue(rdram, ctx, 87, 255, 15);
                    QUARN_CALL(move_cue, func_8027BF6C);
                }
                // The old sprite has to be dropped while its handle is still in the frame, since
                // the new cursor's handle overwrites it.
                set_arguments(ctx, frame_word(rdram, ctx, frame_cursor_sprite));
                QUARN_CALL(drop_cursor, func_80277DE0);
                set_cursor_arguments(rdram, ctx);
                QUARN_CALL(new_cursor, func_8027785C);
                frame_word(rdram, ctx, frame_cursor_sprite) = low(ctx->r2);
                if (low(ctx->r2) != 0)
                    half(rdram, low(ctx->r2) + layered) = layer;
                recolour_ports(rdram, ctx);
                read_states(rdram, ctx);
                set_state_line_arguments(rdram, ctx);
                QUARN_CALL(moved_state, func_80268508);
            }
            {
                const uint32_t button = call_with(rdram, ctx, func_8024D548, frame_word(rdram, ctx, frame_opener));
                frame_word(rdram, ctx, frame_port) = button;
                if (button == back || button == confirm) {
                    func_8025A454(rdram, ctx);
                    // These arguments are used by the first call of whichever branch follows, so
                    // no other call may come in between.
                    set_cue(rdram, ctx, 27, 180, 10);
                }
            }
            if (frame_word(rdram, ctx, frame_port) == back) {
                QUARN_CALL(back_cue, func_8027BF6C);
                frame_word(rdram, ctx, frame_leaving) = 1;
            } else if (frame_word(rdram, ctx, frame_port) == confirm) {
                QUARN_CALL(confirm_cue, func_8027BF6C);
                // The chosen port and the opener are passed separately, because a player may pick
                // a pak in another player's port.
                set_arguments(ctx, frame_word(rdram, ctx, frame_mode), cursor(rdram, ctx),
                              frame_word(rdram, ctx, frame_opener));
                QUARN_CALL(slots, func_802679B8);
                // Nonzero closes this screen as well. Zero returns to the choice, with the state
                // lines written again for the port under the cursor.
                if (low(ctx->r2) != 0) {
                    frame_word(rdram, ctx, frame_leaving) = 1;
                } else {
                    set_state_line_arguments(rdram, ctx);
                    QUARN_CALL(state_again, func_80268508);
                }
            }
            // Each pass gives up one tick; without this the loop would poll without pausing.
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }

        set_arguments(ctx, sprite_owner, 0xFFFFFFFF);
        QUARN_CALL(clear_sprites, func_80278088);
        set_arguments(ctx, fixed_owner, 0xFFFFFFFF);
        QUARN_CALL(clear_fixed, func_8027A010);
        // func_80268508 clears these lines only when it starts, so its last ones are still up
        // here.
        set_arguments(ctx, state_owner, 0xFFFFFFFF);
        QUARN_CALL(clear_state, func_8027A010);
        func_802788C4(rdram, ctx);
        close_frame(ctx, frame_size);
    }
}
