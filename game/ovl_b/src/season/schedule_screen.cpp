// The season menu's schedule, on two tabs: a club's season (each week's
// opponent, an away marker for away games, a bye line in a regular week
// without a game) and a week's games with both scores once played. Left and
// right pick the tab, up and down the club or the week, each once per
// press; the back button leaves.
#include "schedule_screen.hpp"

#include <ovl_b/season_names.hpp>

#include <resumable/resumable.hpp>

#include <algorithm>

using namespace ovl_b;
using namespace ovl_b::season_menu;
using namespace ovl_b::season_schedule;

namespace {

// Three floats a tab: x, y and z.
constexpr uint32_t place_size = 12;

constexpr uint32_t screen_owner = 0x690;
constexpr uint32_t image_owner = 0x6900;
constexpr uint32_t tab_marker = 0x0A000107;
// Taken off the tab's z so that a label does not share the depth of its own tab image.
constexpr float label_lift = 1.0f;
// The tab number is also the index into the tab places, images and labels and into the frame's
// values and labels, so the two must stay 0 and 1.
constexpr uint32_t club_tab = 0;
constexpr uint32_t week_tab = 1;
// An inclusive limit: clubs count from 0, so 31 is the last of 32.
constexpr uint32_t last_club_32 = 31;
constexpr uint32_t step_back = 1;
constexpr uint32_t step_on = 2;
constexpr uint32_t to_club_tab = 4;
constexpr uint32_t to_week_tab = 8;

// Screen frame: the calls' argument slots, the port, tab, the two values
// (club, week), the direction acted on and the one read, the button state
// read, the leave flag, the marker, the two labels and the label printed.
constexpr uint32_t frame_port = outgoing_area;
constexpr uint32_t frame_tab = frame_port + 4;
// Two words, one for each tab, indexed by tab: the club at +8 and the week at +12. The labels
// further down take two words in the same way, so another tab would shift the offsets after both.
constexpr uint32_t frame_values = frame_port + 8;
constexpr uint32_t frame_acted = frame_port + 16;
constexpr uint32_t frame_direction = frame_port + 20;
constexpr uint32_t frame_button = frame_port + 24;
constexpr uint32_t frame_leave = frame_port + 28;
constexpr uint32_t frame_marker = frame_port + 32;
constexpr uint32_t frame_labels = frame_port + 36;
constexpr uint32_t frame_label = frame_port + 44;
constexpr uint32_t frame_size = frame_port + 48;

// The highest value the tab may show, itself included. The wide league and the advanced mode have
// fixed limits; otherwise the limit is a word in memory.
uint32_t limit_of(uint8_t* rdram, uint32_t tab) {
    if (tab == club_tab)
        return wide_league() ? last_club_32 : word(rdram, club_limit);
    return advanced() ? advanced_last_week : word(rdram, week_limit);
}

// Up and down change the value of the open tab alone, so each tab keeps its place while the other
// is open. A step past either end is ignored: with a limit of 31, club 31 stays at 31. Unlike the
// leaders' version it does not report whether anything moved, and the caller redraws in any case.
void take_direction(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t direction = frame_word(rdram, ctx, frame_direction);
    const uint32_t tab = frame_word(rdram, ctx, frame_tab);
    if (direction == step_on && frame_word(rdram, ctx, frame_values + 4 * tab) < limit_of(rdram, tab))
        ++frame_word(rdram, ctx, frame_values + 4 * tab);
    // The value is unsigned; without this test a step back from 0 would wrap to 0xFFFFFFFF.
    if (direction == step_back && frame_word(rdram, ctx, frame_values + 4 * tab) >= 1)
        --frame_word(rdram, ctx, frame_values + 4 * tab);
    if (direction == to_club_tab)
        frame_word(rdram, ctx, frame_tab) = club_tab;
    if (direction == to_week_tab)
        frame_word(rdram, ctx, frame_tab) = week_tab;
}

// Field 0 is x, 1 is y and 2 is z. The week tab's y therefore lies at 12 * 1 + 4 * 1 = 16 bytes
// into the table.
float tab_coordinate(uint8_t* rdram, uint32_t tab, uint32_t field) {
    return read_float(rdram, tab_places + place_size * tab + 4 * field);
}

// Reads the open tab from the frame, so a change of tab must be stored before this is called.
void set_marker_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t tab = frame_word(rdram, ctx, frame_tab);
    main_segment::set_sprite_arguments(rdram, ctx, tab_marker, tab_coordinate(rdram, tab, 0),
                                       tab_coordinate(rdram, tab, 1), tab_coordinate(rdram, tab, 2), image_owner);
}

// Dims both labels and then colours the open one. The order matters: dimming afterwards would undo
// the highlight, and this way the tab that was open before need not be known.
void colour_labels(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t tab = club_tab; tab <= week_tab; ++tab)
        call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_labels + 4 * tab), dimmed);
    call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_labels + 4 * frame_word(rdram, ctx, frame_tab)),
              yellow);
}

// Refreshes the direction read and leaves the one acted on alone; the difference between the two
// is what the loop takes for a new press.
void read_port(uint8_t* rdram, dideve_context* ctx) {
    frame_word(rdram, ctx, frame_direction) = call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, frame_port));
    frame_word(rdram, ctx, frame_button) = call_with(rdram, ctx, func_8024D548, frame_word(rdram, ctx, frame_port));
}

} // namespace

extern "C" {

// a0 = the controller port of the player who opened it.
void ovl_b_func_803010C0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_803010C0, 0x803010C0) {
        {
            const uint32_t port = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = port;
            frame_word(rdram, ctx, frame_tab) = club_tab;
            // The club tab opens on the club numbered by this byte.
            frame_word(rdram, ctx, frame_values + 4 * club_tab) = byte(rdram, running_season);
            // The season's week can be past the last one the screen lists. Since stepping never
            // pulls a value down to its limit, it is cut here: week 20 with a last week of 16
            // opens on 16.
            frame_word(rdram, ctx, frame_values + 4 * week_tab) =
                std::min<uint32_t>(byte(rdram, season_week), last_week());
            // Differs from the direction of 0 set next, so the first pass draws the open tab
            // without waiting for a press.
            frame_word(rdram, ctx, frame_acted) = 0xFFFFFFFF;
            frame_word(rdram, ctx, frame_direction) = 0;
            frame_word(rdram, ctx, frame_button) = 0;
            frame_word(rdram, ctx, frame_leave) = 0;
            set_arguments(ctx, port, schedule);
        }
        QUARN_CALL(opening, season_menu_opening);
        for (frame_word(rdram, ctx, frame_label) = club_tab; frame_word(rdram, ctx, frame_label) <= week_tab;
             ++frame_word(rdram, ctx, frame_label)) {
            {
                // The tab number is a local in a block that closes before the call; the loop
                // itself counts in the frame, where the count survives it.
                const uint32_t tab = frame_word(rdram, ctx, frame_label);
                main_segment::set_sprite_arguments(rdram, ctx, word(rdram, tab_images + 4 * tab),
                                                   tab_coordinate(rdram, tab, 0), tab_coordinate(rdram, tab, 1),
                                                   tab_coordinate(rdram, tab, 2), image_owner);
            }
            QUARN_CALL(tab_image, func_8027785C);
        }
        set_marker_arguments(rdram, ctx);
        QUARN_CALL(marker, func_8027785C);
        // The handle is kept because the marker is taken away and made again on each change of
        // direction.
        frame_word(rdram, ctx, frame_marker) = low(ctx->r2);
        for (frame_word(rdram, ctx, frame_label) = club_tab; frame_word(rdram, ctx, frame_label) <= week_tab;
             ++frame_word(rdram, ctx, frame_label)) {
            {
                const uint32_t tab = frame_word(rdram, ctx, frame_label);
                // Text positions are whole numbers while the table holds floats, so x and y lose
                // their fraction; z stays a float.
                main_segment::set_text(
                    rdram, ctx, line_font, screen_owner, truncate_to_word(tab_coordinate(rdram, tab, 0)),
                    truncate_to_word(tab_coordinate(rdram, tab, 1)), tab_coordinate(rdram, tab, 2) - label_lift);
                // Both labels start dimmed. Their handles are stored below, and the open tab's
                // label is coloured through its handle once the loop is done.
                set_arguments(ctx, name_format, centred, dimmed, word(rdram, tab_labels + 4 * tab));
            }
            QUARN_CALL(label, func_8027A374);
            frame_word(rdram, ctx, frame_labels + 4 * frame_word(rdram, ctx, frame_label)) = low(ctx->r2);
        }
        call_with(rdram, ctx, func_8027A808,
                  frame_word(rdram, ctx, frame_labels + 4 * frame_word(rdram, ctx, frame_tab)), yellow);
        call_with(rdram, ctx, func_802741B0, 1);
        while (frame_word(rdram, ctx, frame_leave) == 0) {
            // A held direction equals the one acted on and does nothing more, so a list moves one
            // step a press. Letting go is a change too: it redraws the tab but moves nothing.
            if (frame_word(rdram, ctx, frame_direction) != frame_word(rdram, ctx, frame_acted)) {
                frame_word(rdram, ctx, frame_acted) = frame_word(rdram, ctx, frame_direction);
                call_with(rdram, ctx, func_8025A454);
                take_direction(rdram, ctx);
                // The old marker must be removed before its handle is overwritten by the new one;
                // otherwise it would stay on screen until the images of the whole owner are
                // cleared.
                set_arguments(ctx, frame_word(rdram, ctx, frame_marker));
                QUARN_CALL(marker_gone, func_80277DE0);
                set_marker_arguments(rdram, ctx);
                QUARN_CALL(marker_again, func_8027785C);
                frame_word(rdram, ctx, frame_marker) = low(ctx->r2);
                colour_labels(rdram, ctx);
                // Both tab drawings take the open tab's value as their argument. It is set after
                // colour_labels, whose own calls use the same argument registers.
                set_arguments(ctx, frame_word(rdram, ctx, frame_values + 4 * frame_word(rdram, ctx, frame_tab)));
                if (frame_word(rdram, ctx, frame_tab) == club_tab) {
                    QUARN_CALL(club_tab, ovl_b_func_803019A0);
                } else {
                    QUARN_CALL(week_tab, ovl_b_func_80301604);
                }
            }
            // Tested after the direction, so a direction read together with the back button is
            // still acted on. The pass then finishes with one more wait and port read before the
            // loop ends.
            if (frame_word(rdram, ctx, frame_button) == pressed_back) {
                frame_word(rdram, ctx, frame_leave) = 1;
                call_with(rdram, ctx, func_8025A454);
            }
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            read_port(rdram, ctx);
        }
        set_arguments(ctx, screen_owner, all);
        QUARN_CALL(texts_gone, func_8027A010);
        // The tab images and the marker share this owner, so the marker needs no removal by handle
        // here.
        set_arguments(ctx, image_owner, all);
        QUARN_CALL(images_gone, func_80278088);
        // The tab's own lines and picture go too: nothing else clears them,
        // and they would stay over the menu the player goes back to.
        set_arguments(ctx, tab_owner, all);
        QUARN_CALL(tab_texts_gone, func_8027A010);
        set_arguments(ctx, tab_owner, all);
        QUARN_CALL(tab_images_gone, func_80278088);
        // Must give back the same size that open_frame took, or the caller's stack pointer would
        // be off.
        close_frame(ctx, frame_size);
    }
}
}
