// The season menu's team leaders: every club ranked by one of its per-game
// season averages, eleven lines a page over three pages, the player's club
// highlighted. Left and right change the statistic, up and down the page,
// each once per press; arrows show which ways are open. The back button
// leaves.
#include "season_menu.hpp"

#include <ovl_b/season_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_b;
using namespace ovl_b::season_menu;

namespace {

constexpr uint32_t lines_owner = 0x609;
constexpr uint32_t screen_owner = 0x607;
constexpr uint32_t image_owner = 0x6001;
constexpr uint32_t backdrop = 0x0A0004C5;
// The arrows in the order they are made: page up, page down, previous and
// next category.
constexpr uint32_t arrow_images[] = {0x0A0004CA, 0x0A0004C6, 0x0A0004C7, 0x0A0004C8};
// Counts the entries of arrow_images by hand. Raising it without adding an image would make the
// loop that creates the arrows read past the end of that array.
constexpr uint32_t arrows = 4;
// The values index both arrow_images and the handles stored at frame_arrows, so they must follow
// the order of the images.
enum Arrow : uint32_t { page_up = 0, page_down = 1, previous_category = 2, next_category = 3 };
// One point serves the backdrop and all four arrows; no arrow has a position of its own.
constexpr float image_x = 400.0f;
constexpr float image_y = 40.0f;
constexpr float image_z = 50.0f;
constexpr int32_t title_x = 256;
constexpr int32_t title_y = 300;
constexpr float text_z = 98.0f;
constexpr int32_t club_x = 270;
constexpr int32_t value_x = 350;
constexpr int32_t first_line_y = 264;
constexpr int32_t line_step = 18;
// One more than page_step, so the last line of a page comes back as the first line of the next:
// page 0 shows places 0-10, page 1 places 10-20, page 2 places 20-30.
constexpr uint32_t lines = 11;
constexpr uint32_t page_step = 10;
constexpr uint32_t last_page = 2;
constexpr uint32_t move_cue = 0x11;
constexpr uint32_t cue_volume = 255;
constexpr uint32_t cue_pan = 128;
constexpr uint32_t cue_control = 15;
// Direction values as read from the port. They are compared for equality, so a reading that
// combined two of them, such as 5, would match none and move nothing.
constexpr uint32_t page_back = 1;
constexpr uint32_t page_on = 2;
constexpr uint32_t category_back = 4;
constexpr uint32_t category_on = 8;

// Frame: the calls' argument slots, the port, category, page, the direction
// last acted on and the one read, the button state read, whether a move
// sounds, the line printed, the arrows, and the ranking's values and places.
constexpr uint32_t frame_port = outgoing_area;
// These are offsets from the stack pointer, not addresses. Whatever must outlast a QUARN_CALL is
// kept here; no C++ local of the screen function lives across one.
constexpr uint32_t frame_category = frame_port + 4;
constexpr uint32_t frame_page = frame_port + 8;
constexpr uint32_t frame_acted = frame_port + 12;
constexpr uint32_t frame_direction = frame_port + 16;
constexpr uint32_t frame_button = frame_port + 20;
constexpr uint32_t frame_moved = frame_port + 24;
constexpr uint32_t frame_line = frame_port + 28;
constexpr uint32_t frame_arrows = frame_port + 32;
// Words come before the byte array so that they stay aligned. Both arrays have room for
// season_teams_32 clubs, whichever of its two counts the ranking uses.
constexpr uint32_t frame_values = frame_arrows + 4 * arrows;
constexpr uint32_t frame_places = frame_values + 4 * season_teams_32;
constexpr uint32_t frame_size = frame_places + season_teams_32;

// The byte is signed: 0xFF reads as -1, which leaves category 0 with no way forward.
int32_t last_category_index(uint8_t* rdram) { return static_cast<int8_t>(byte(rdram, last_category)); }

// The move a new direction makes; true when it moved (and sounds).
bool take_direction(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t direction = frame_word(rdram, ctx, frame_direction);
    uint32_t& category = frame_word(rdram, ctx, frame_category);
    uint32_t& page = frame_word(rdram, ctx, frame_page);
    // The category is compared as signed to match last_category_index. Against a last index of -1
    // an unsigned comparison would let category 0 move on.
    if (direction == category_back && as_signed(category) > 0) {
        --category;
        return true;
    }
    if (direction == category_on && as_signed(category) < last_category_index(rdram)) {
        ++category;
        return true;
    }
    // The page is unsigned, so the test against 0 must come before the decrement, which would
    // otherwise wrap to 0xFFFFFFFF and send line_place far outside the ranking.
    if (direction == page_back && page > 0) {
        --page;
        return true;
    }
    if (direction == page_on && page < last_page) {
        ++page;
        return true;
    }
    return false;
}

// Puts all four arrows in the hidden state first and then brings back those whose move is open, so
// no record of the previous state is needed. The conditions mirror those of take_direction and
// must change together with them: on category 0, page 2, only page up and, if there is a further
// category, next category appear.
void show_arrows(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t which = 0; which < arrows; ++which)
        call_with(rdram, ctx, func_802787A8, frame_word(rdram, ctx, frame_arrows + 4 * which));
    const int32_t category = as_signed(frame_word(rdram, ctx, frame_category));
    const uint32_t page = frame_word(rdram, ctx, frame_page);
    if (category > 0)
        call_with(rdram, ctx, func_802788A0, frame_word(rdram, ctx, frame_arrows + 4 * previous_category));
    if (category < last_category_index(rdram))
        call_with(rdram, ctx, func_802788A0, frame_word(rdram, ctx, frame_arrows + 4 * next_category));
    if (page > 0)
        call_with(rdram, ctx, func_802788A0, frame_word(rdram, ctx, frame_arrows + 4 * page_up));
    if (page < last_page)
        call_with(rdram, ctx, func_802788A0, frame_word(rdram, ctx, frame_arrows + 4 * page_down));
}

// The title is printed under lines_owner like the rows, so one clearing call removes both before a
// redraw.
void set_title_arguments(uint8_t* rdram, dideve_context* ctx) {
    main_segment::set_text(rdram, ctx, title_font, lines_owner, title_x, title_y, text_z);
    set_arguments(ctx, leaders_screen_title_format, centred, heading,
                  word(rdram, category_titles + 4 * frame_word(rdram, ctx, frame_category)));
}

uint32_t line_place(uint8_t* rdram, dideve_context* ctx) {
    return page_step * frame_word(rdram, ctx, frame_page) + frame_word(rdram, ctx, frame_line);
}
uint32_t line_club(uint8_t* rdram, dideve_context* ctx) {
    return byte(rdram, low(ctx->r29) + frame_places + line_place(rdram, ctx));
}
int32_t line_y(uint8_t* rdram, dideve_context* ctx) {
    return first_line_y - line_step * as_signed(frame_word(rdram, ctx, frame_line));
}

// The row setters give a position but no font or owner; those are set beforehand by the title's
// arguments and the row font call. The club's second text is the fifth argument after the format
// and so on, which is why it goes to the stack instead of a register.
void set_club_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t club = line_club(rdram, ctx);
    main_segment::set_text_place(rdram, ctx, club_x, line_y(rdram, ctx), text_z);
    set_arguments(ctx, club_format, right_aligned, club_colour(rdram, club), club_name(club));
    set_stack_arguments(rdram, ctx, {club_second_text(club)});
}

// The value is looked up by place, not by club: the ranking ends by rewriting its value array in
// the order of the places. The colour still needs the club, which line_club finds through the
// place array.
void set_value_arguments(uint8_t* rdram, dideve_context* ctx) {
    main_segment::set_text_place(rdram, ctx, value_x, line_y(rdram, ctx), text_z);
    set_arguments(ctx, value_format, right_aligned, club_colour(rdram, line_club(rdram, ctx)),
                  frame_word(rdram, ctx, frame_values + 4 * line_place(rdram, ctx)));
}

// Turns the category shown into the statistic it stands for through the category_statistics bytes,
// then has the ranking fill both frame arrays. It must run before any row is set up, since
// line_club and the row values read those arrays.
void rank(uint8_t* rdram, dideve_context* ctx) {
    call_with(rdram, ctx, ovl_b_func_802FFEC0, low(ctx->r29) + frame_values, low(ctx->r29) + frame_places,
              static_cast<uint32_t>(
                  static_cast<int8_t>(byte(rdram, category_statistics + frame_word(rdram, ctx, frame_category)))));
}

void read_port(uint8_t* rdram, dideve_context* ctx) {
    frame_word(rdram, ctx, frame_direction) = call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, frame_port));
    frame_word(rdram, ctx, frame_button) = call_with(rdram, ctx, func_8024D548, frame_word(rdram, ctx, frame_port));
}

} // namespace

extern "C" {

// a0 = the controller port of the player who opened it.
void ovl_b_func_802FF8F0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802FF8F0, 0x802FF8F0) {
        {
            // The port is taken from its register and stored at once, because the argument
            // registers are reused by the calls that follow.
            const uint32_t port = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = port;
            frame_word(rdram, ctx, frame_category) = 0;
            frame_word(rdram, ctx, frame_page) = 0;
            // No direction read yet equals this, so the first pass of the loop draws the screen.
            // The direction of 0 beside it matches no move, so that first drawing neither moves
            // nor sounds.
            frame_word(rdram, ctx, frame_acted) = 0xFFFFFFFF;
            frame_word(rdram, ctx, frame_direction) = 0;
            frame_word(rdram, ctx, frame_button) = 0;
            set_arguments(ctx, port, leaders);
        }
        QUARN_CALL(opening, season_menu_opening);
        main_segment::set_sprite_arguments(rdram, ctx, backdrop, image_x, image_y, image_z, image_owner);
        QUARN_CALL(backdrop, func_8027785C);
        // The line counter doubles as the arrow counter here because it lies in the frame and
        // survives the call in the loop body.
        for (frame_word(rdram, ctx, frame_line) = 0; frame_word(rdram, ctx, frame_line) < arrows;
             ++frame_word(rdram, ctx, frame_line)) {
            main_segment::set_sprite_arguments(rdram, ctx, arrow_images[frame_word(rdram, ctx, frame_line)], image_x,
                                               image_y, image_z, image_owner);
            QUARN_CALL(arrow, func_8027785C);
            // The handle must be taken from the result register right after the call, before
            // another call replaces it; show_arrows works through these handles.
            frame_word(rdram, ctx, frame_arrows + 4 * frame_word(rdram, ctx, frame_line)) = low(ctx->r2);
        }
        for (uint32_t which = 0; which < arrows; ++which)
            call_with(rdram, ctx, func_802787A8, frame_word(rdram, ctx, frame_arrows + 4 * which));
        call_with(rdram, ctx, func_802741B0, 1);
        while (frame_word(rdram, ctx, frame_button) != pressed_back) {
            // Acts on a change of direction, not on its being held. The readings 8, 8, 0, 8 move
            // the category twice: the second 8 equals the one acted on, and the 0 of the release
            // re-arms it. The release also redraws, without a move.
            if (frame_word(rdram, ctx, frame_direction) != frame_word(rdram, ctx, frame_acted)) {
                frame_word(rdram, ctx, frame_acted) = frame_word(rdram, ctx, frame_direction);
                call_with(rdram, ctx, func_8025A454);
                // At either end of a range the press changes nothing and stays silent, but the
                // redraw below still happens.
                if (take_direction(rdram, ctx)) {
                    main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, move_cue, cue_volume,
                                                    cue_pan, cue_control);
                    QUARN_CALL(move_cue, func_8027BF6C);
                }
                show_arrows(rdram, ctx);
                rank(rdram, ctx);
                // The old title and rows go before the new ones are printed, or both would stand
                // on the screen together.
                set_arguments(ctx, lines_owner, all);
                QUARN_CALL(clear_lines, func_8027A010);
                set_title_arguments(rdram, ctx);
                QUARN_CALL(title, func_8027A374);
                call_with(rdram, ctx, func_802796A4, row_font);
                for (frame_word(rdram, ctx, frame_line) = 0; frame_word(rdram, ctx, frame_line) < lines;
                     ++frame_word(rdram, ctx, frame_line)) {
                    set_club_arguments(rdram, ctx);
                    QUARN_CALL(club, func_8027A374);
                    set_value_arguments(rdram, ctx);
                    QUARN_CALL(value, func_8027A374);
                }
            }
            // The wait comes before the port is read, so the first drawing is done before any
            // input counts. A back press ends the loop at its next test, before a direction read
            // with it is acted on.
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            read_port(rdram, ctx);
            if (group_gone(rdram, ctx)) {
                set_placeholder_arguments(rdram, ctx, leaders);
                QUARN_CALL(placeholder, func_802740D4);
            }
        }
        call_with(rdram, ctx, func_8025A454);
        // The title and rows belong to lines_owner, so clearing screen_owner alone would leave
        // them; both are cleared. The images need a single call, as backdrop and arrows share an
        // owner.
        set_arguments(ctx, screen_owner, all);
        QUARN_CALL(screen_texts_gone, func_8027A010);
        set_arguments(ctx, lines_owner, all);
        QUARN_CALL(lines_gone, func_8027A010);
        set_arguments(ctx, image_owner, all);
        QUARN_CALL(images_gone, func_80278088);
        close_frame(ctx, frame_size);
    }
}
}
