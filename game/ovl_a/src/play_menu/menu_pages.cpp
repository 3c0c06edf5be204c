// A side's play menu drawn: a page of nine cells with names and pictures
// and the page's title, and for the offence the processes of its page and
// the text beside the cursor's cell; or a page of the profile's own custom
// plays, by the names kept in the profile.
#include "../ovl_a_code.hpp"

#include <ovl_a/play_menu_names.hpp>

#include <resumable/resumable.hpp>

namespace ovl_a {

namespace {

// The frame: the callees' stack arguments, then the page's words.
constexpr uint32_t frame_size = 0x58;
// The words from here on carry what the two drawing functions need after a QUARN_CALL. No C++
// local crosses such a call: the locals sit in blocks that close before it, and a new value needed
// later must get a frame word too.
constexpr uint32_t frame_side = 0x20;
constexpr uint32_t frame_page = 0x24;
constexpr uint32_t frame_mirror = 0x28;
constexpr uint32_t frame_cursor = 0x2C;
constexpr uint32_t frame_effective = 0x30;
constexpr uint32_t frame_lead = 0x34;
constexpr uint32_t frame_slot = 0x38;
// The page the cells are looked up by, kept apart from the page asked for and from the effective
// page because the three can differ on one draw.
constexpr uint32_t frame_cell_page = 0x3C;
constexpr uint32_t frame_cell = 0x40;
constexpr uint32_t frame_picture = 0x44;
constexpr uint32_t frame_mark = 0x48;
// set_stack_arguments writes the callee's fifth and later arguments at the bottom of this frame,
// so the page's words must begin above that area or a call would overwrite the side.
static_assert(frame_side >= outgoing_area);

constexpr uint32_t any = 0xFFFFFFFF;
// Clears the low four bits. The cursor texts' ids run from 0xFA0 to 0xFA8 by cell, so under this
// mask they share 0xFA0 and one call covers them, while the kick banner's 0xFB0 stays outside.
constexpr uint32_t group = 0xFFFFFFF0;
constexpr uint32_t cell_font = 3;
constexpr uint32_t title_font = 4;
constexpr float cell_depth = 1.5f;
constexpr float title_depth = 1.8f;
constexpr float picture_depth = 9.0f;
constexpr uint32_t text_mode = 10;
constexpr uint32_t white = 0xFFFFFFFF;
constexpr uint32_t yellow = 0xFFFFFF00;
constexpr uint32_t mark_colour = 0xFF00FFFF;
constexpr uint32_t mirrored_picture_word = 0x08;
constexpr uint32_t mirrored_picture = 8;
constexpr uint32_t no_lead = 0xFFFFFFFF;

// Pages of the offence: the try's, the field goal's and the punt's.
constexpr uint32_t try_page = 8;
constexpr uint32_t field_goal_page = 5;
constexpr uint32_t punt_page = 4;
constexpr uint32_t last_page = 2;
// Stored in shown_menu_page by the custom pages, so that a later draw of the offence's page 0 or 1
// counts as a page change and starts that page's processes again.
constexpr uint32_t custom_shown = 2;

// The page's processes.
struct PageProcess {
    uint32_t name;
    uint32_t id;
    uint32_t entry;
    // Indexed by side with no range check, so the side must be 0 or 1: the try's banner goes to x
    // 46 for side 0 and to 305 for side 1.
    uint32_t x[2];
    uint32_t y;
};
constexpr PageProcess page_banner{0x8033A0FC, 0xF10, 0x8030B3F4, {165, 344}, 306};
constexpr PageProcess try_banner{0x80339F08, 0xFB0, 0x8030C694, {46, 305}, 237};
constexpr PageProcess field_goal_banner{0x80339F08, 0xFB0, 0x8030C784, {46, 303}, 70};
constexpr PageProcess punt_banner{0x80339F08, 0xFB0, 0x8030C850, {46, 303}, 70};
constexpr uint32_t cursor_text_id = 0xFA0;
// The three kick banners share this id, so ending it removes whichever one the situation had
// started.
constexpr uint32_t kick_banner_id = 0xFB0;
constexpr uint32_t page_texts = 0x300;
constexpr uint32_t banner_texts = 0x200;

uint32_t side_class(uint8_t* rdram, uint32_t side) { return word(rdram, menu_side_class + 4 * side); }
uint32_t title_owner(uint8_t* rdram, uint32_t side) { return word(rdram, menu_title_owner + 4 * side); }
// The table holds nine pairs of signed halfwords for a side, x before y, hence 36 bytes a side.
// Side 1, cell 2 has its x at byte 36 + 8 = 44 and its y at 46.
int32_t cell_x(uint8_t* rdram, uint32_t side, uint32_t cell) {
    return signed_half(rdram, menu_cell_places + 36 * side + 4 * cell);
}
int32_t cell_y(uint8_t* rdram, uint32_t side, uint32_t cell) {
    return signed_half(rdram, menu_cell_places + 36 * side + 4 * cell + 2);
}

// Both halves must hold: a yard of 50 or more, unless fg_any_yard lifts that, and either fourth
// down or a low clock in period index 1 or from 3 on. At yard 60 on second down with the clock at
// 0x800, period index 3 passes and 2 does not.
bool field_goal_situation(uint8_t* rdram) {
    const int32_t period = signed_word(rdram, period_index);
    return (signed_word(rdram, scrimmage_yard) >= 50 || word(rdram, fg_any_yard) != 0) &&
           (signed_word(rdram, down) == 4 || (signed_word(rdram, game_clock) <= 0xFFF && (period == 1 || period >= 3)));
}
// The field goal takes precedence, so the two situations never hold together. On fourth down with
// fg_any_yard and no_punt_page both 0, yard 49 gives the punt and yard 50 the field goal.
bool punt_situation(uint8_t* rdram) {
    return !field_goal_situation(rdram) && signed_word(rdram, scrimmage_yard) <= 49 && word(rdram, no_punt_page) == 0 &&
           signed_word(rdram, down) == 4;
}

// Page 0 becomes 8, 5 or 4 for a try, a field goal or a punt, and stays 0 otherwise. Pages 1 and 2
// pass through and higher ones become 2, so a 4 or 5 in the result always means a kick and not a
// page asked for.
uint32_t effective_page(uint8_t* rdram, uint32_t page) {
    if (page != 0)
        return page > last_page ? last_page : page;
    if (word(rdram, play_kind) == kind_try)
        return try_page;
    if (field_goal_situation(rdram))
        return field_goal_page;
    return punt_situation(rdram) ? punt_page : 0;
}

// The kick banner of page 0, if the situation has one.
const PageProcess* kick_banner(uint8_t* rdram) {
    // The order of these tests must match effective_page, or the banner would belong to another
    // kick than the one cursor_on_kick goes by.
    if (word(rdram, play_kind) == kind_try)
        return &try_banner;
    if (field_goal_situation(rdram))
        return &field_goal_banner;
    return punt_situation(rdram) ? &punt_banner : nullptr;
}

void set_page_process(uint8_t* rdram, dideve_context* ctx, const PageProcess& process, uint32_t side, uint32_t third) {
    // This only loads the arguments; the caller starts the process with a QUARN_CALL straight
    // afterwards, before anything else can overwrite them.
    set_process_arguments(rdram, ctx, process.name, process.id, process.entry, {process.x[side], process.y, third, 0});
}

// The title of the side's menu: its font and place, and the format with its
// colour and page number.
void set_title(uint8_t* rdram, dideve_context* ctx, uint32_t side, uint32_t number) {
    // The title font stays selected on return, so a caller that prints cells afterwards has to
    // select the cell font again.
    call_with(rdram, ctx, func_802796A4, title_font);
    const uint32_t place = menu_title_place + 8 * side;
    main_segment::set_text_place(rdram, ctx, truncate_to_word(read_float(rdram, place)),
                                 truncate_to_word(read_float(rdram, place + 4)), title_depth);
    // The print arguments go in last because the calls above use the same argument registers. The
    // caller's next step must be the print call itself.
    set_arguments(ctx, title_format, text_mode, yellow, number);
}

// Whether one of the custom records 9-17 of the slot's profile is defined.
bool has_second_custom_page(uint8_t* rdram, uint32_t slot) {
    // The slot must be a real one: with no_lead, 4 x 0xFFFFFFFF wraps to -4 and the word before
    // the table would be taken for a profile. The caller tests for that first.
    const uint32_t profile_record = word(rdram, slot_profile + 4 * slot);
    for (uint32_t record = menu_cells; record < 2 * menu_cells; ++record)
        if ((byte(rdram, profile_record + profile::own_play_size * record + own_play::flags) & own_play::defined) != 0)
            return true;
    return false;
}

bool cursor_on_kick(uint8_t* rdram, dideve_context* ctx) {
    if (frame_word(rdram, ctx, frame_page) != 0)
        return false;
    const uint32_t cursor = frame_word(rdram, ctx, frame_cursor);
    const uint32_t effective = frame_word(rdram, ctx, frame_effective);
    // A try has its kick in cell 0, a punt or field goal in cell 6. The fake in cell 7 is not
    // counted, so the cursor there still gets its text.
    return (word(rdram, play_kind) == kind_try && cursor == 0) ||
           ((effective == punt_page || effective == field_goal_page) && cursor == 6);
}

// The custom record of a cell and its text lines' x.
uint32_t custom_record(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t profile_record = word(rdram, slot_profile + 4 * frame_word(rdram, ctx, frame_slot));
    // The result points at the record's name, not at its start, so offsets that callers add count
    // from the name. Custom page 1, cell 2 is record 9 + 2 = 11.
    return profile_record +
           profile::own_play_size *
               (menu_cells * frame_word(rdram, ctx, frame_page) + frame_word(rdram, ctx, frame_cell)) +
           own_play::name;
}
int32_t custom_x(uint8_t* rdram, dideve_context* ctx) {
    // Comes to the cell's x + 43, one less than the x + 44 at which the stock pages print their
    // names.
    return truncate_to_word(
        41.0f +
        static_cast<float>(cell_x(rdram, frame_word(rdram, ctx, frame_side), frame_word(rdram, ctx, frame_cell))) +
        2.0f);
}
int32_t custom_y(uint8_t* rdram, dideve_context* ctx) {
    return cell_y(rdram, frame_word(rdram, ctx, frame_side), frame_word(rdram, ctx, frame_cell));
}

} // namespace

} // namespace ovl_a

using namespace ovl_a;

// a0 side, a1 page, a2 mirror flag, a3 the cursor's cell.
extern "C" void ovl_a_func_8032F274(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8032F274, 0x8032F274) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_side) = low(ctx->r4);
        frame_word(rdram, ctx, frame_page) = low(ctx->r5);
        frame_word(rdram, ctx, frame_mirror) = low(ctx->r6);
        frame_word(rdram, ctx, frame_cursor) = low(ctx->r7);
        frame_word(rdram, ctx, frame_effective) = effective_page(rdram, low(ctx->r5));
        // The class is cleared before anything is drawn, since the new names and pictures belong
        // to the same class and a later clearing would take them as well.
        set_arguments(ctx, side_class(rdram, frame_word(rdram, ctx, frame_side)), any);
        QUARN_CALL(sprites_off, func_80278088);
        set_arguments(ctx, side_class(rdram, frame_word(rdram, ctx, frame_side)), any);
        QUARN_CALL(texts_off, func_8027A010);
        call_with(rdram, ctx, func_80279748, side_class(rdram, frame_word(rdram, ctx, frame_side)));
        call_with(rdram, ctx, func_802796A4, cell_font);
        {
            const bool offence = frame_word(rdram, ctx, frame_side) == word(rdram, offense_team);
            const uint32_t lead = call_with(rdram, ctx, ovl_a_func_8032D9B4, frame_word(rdram, ctx, frame_side));
            frame_word(rdram, ctx, frame_lead) = lead;
            // With no human on the side, the cells are read from the profile of its first slot, 2
            // for side 1. The lead keeps its no_lead value because the defence's title depends on
            // a human being there.
            frame_word(rdram, ctx, frame_slot) = lead == no_lead ? 2 * frame_word(rdram, ctx, frame_side) : lead;
            // Page 0 goes on as 0 even when the effective page is 8, 5 or 4: the fixed kick cells
            // are found on page 0 alone, and such a number would index far past the lists. For the
            // offence the cap at page 2 matters here, as ovl_a_func_8032D738 does not apply one.
            frame_word(rdram, ctx, frame_cell_page) = frame_word(rdram, ctx, frame_page) == 0 ? 0
                                                      : offence ? frame_word(rdram, ctx, frame_effective)
                                                                : frame_word(rdram, ctx, frame_page);
        }
        for (frame_word(rdram, ctx, frame_cell) = 0; frame_word(rdram, ctx, frame_cell) < menu_cells;
             frame_word(rdram, ctx, frame_cell) += 1) {
            {
                const uint32_t side = frame_word(rdram, ctx, frame_side);
                const uint32_t cell = frame_word(rdram, ctx, frame_cell);
                main_segment::set_text_place(
                    rdram, ctx, truncate_to_word(static_cast<float>(cell_x(rdram, side, cell)) + 42.0f + 2.0f),
                    truncate_to_word(static_cast<float>(cell_y(rdram, side, cell)) - 82.0f), cell_depth);
                // The fourth argument is the role, not the side: side 1 passes 0 while it has the
                // ball.
                set_arguments(ctx, frame_word(rdram, ctx, frame_slot), frame_word(rdram, ctx, frame_cell_page), cell,
                              side == word(rdram, offense_team) ? 0 : 1);
                // The callee writes the picture through this address into our own frame. It stores
                // 0 there first, so a cell without a picture does not inherit the last cell's.
                set_stack_arguments(rdram, ctx, {frame_word(rdram, ctx, frame_mirror), low(ctx->r29) + frame_picture});
                ovl_a_func_8032D738(rdram, ctx);
                // The name is still in r2 from the call above, so nothing that calls out may come
                // between the two.
                set_arguments(ctx, cell_format, text_mode, white, low(ctx->r2));
            }
            QUARN_CALL(cell_name, func_8027A374);
            // The try's kick is a cell with a name and picture 0, and it gets no sprite.
            if (frame_word(rdram, ctx, frame_picture) != 0) {
                {
                    const uint32_t side = frame_word(rdram, ctx, frame_side);
                    const uint32_t cell = frame_word(rdram, ctx, frame_cell);
                    main_segment::set_sprite_arguments(rdram, ctx, frame_word(rdram, ctx, frame_picture),
                                                       static_cast<float>(cell_x(rdram, side, cell) + 3),
                                                       static_cast<float>(cell_y(rdram, side, cell)), picture_depth,
                                                       side_class(rdram, side));
                }
                QUARN_CALL(cell_picture, func_8027785C);
                // r2 holds the new sprite's address, or 0 if there is none, and has to be used
                // before the next call replaces it. This applies to either side, while mirrored
                // names exist for the offence alone.
                if (frame_word(rdram, ctx, frame_mirror) != 0 && low(ctx->r2) != 0)
                    word(rdram, low(ctx->r2) + mirrored_picture_word) = mirrored_picture;
            }
        }

        if (frame_word(rdram, ctx, frame_side) != word(rdram, offense_team)) {
            // The defence gets a title only if a human leads it, his own plays are on and a second
            // custom page has something in it. The lead is tested first because the other two
            // index by it.
            if (frame_word(rdram, ctx, frame_lead) != no_lead &&
                word(rdram, slot_own_plays + 4 * frame_word(rdram, ctx, frame_lead)) == 1 &&
                has_second_custom_page(rdram, frame_word(rdram, ctx, frame_lead))) {
                set_arguments(ctx, title_owner(rdram, frame_word(rdram, ctx, frame_side)), any);
                QUARN_CALL(defence_title_off, func_8027A010);
                set_title(rdram, ctx, frame_word(rdram, ctx, frame_side), frame_word(rdram, ctx, frame_page) + 1);
                QUARN_CALL(defence_title, func_8027A374);
            }
            // The defence leaves here, so in this function shown_menu_page, shown_mirror and the
            // processes below are touched for the offence only.
            close_frame(ctx, frame_size);
            return;
        }

        ctx->f12.fl = 0.0f;
        func_80279730(rdram, ctx);
        set_arguments(ctx, title_owner(rdram, frame_word(rdram, ctx, frame_side)), any);
        QUARN_CALL(offence_title_off, func_8027A010);
        set_title(rdram, ctx, frame_word(rdram, ctx, frame_side), frame_word(rdram, ctx, frame_page) + 1);
        QUARN_CALL(offence_title, func_8027A374);
        // Redrawing the same page leaves its processes running. The page asked for is compared,
        // not the effective one.
        if (frame_word(rdram, ctx, frame_page) != word(rdram, shown_menu_page)) {
            set_arguments(ctx, cursor_text_id, group);
            QUARN_CALL(cursor_texts_end, func_80275058);
            // The old banner must end before a new one starts below, since both carry the same id
            // and the new one would be ended with it.
            set_arguments(ctx, kick_banner_id, any);
            QUARN_CALL(kick_banner_end, func_80275058);
            set_arguments(ctx, page_texts, any);
            QUARN_CALL(page_texts_off, func_8027A010);
            set_arguments(ctx, banner_texts, group);
            QUARN_CALL(banner_texts_off, func_8027A010);
            word(rdram, shown_menu_page) = frame_word(rdram, ctx, frame_page);
            set_page_process(rdram, ctx, page_banner, frame_word(rdram, ctx, frame_side), 1);
            QUARN_CALL(page_banner, func_802740D4);
            if (frame_word(rdram, ctx, frame_page) == 0 && kick_banner(rdram) != nullptr) {
                set_page_process(rdram, ctx, *kick_banner(rdram), frame_word(rdram, ctx, frame_side), 0);
                QUARN_CALL(kick_banner, func_802740D4);
            }
        }
        // A change of the mirror flag starts the cursor's text, a cursor move alone does not.
        // shown_mirror is stored only when the text starts, so a change met on the kick cell or
        // with the menu hidden is picked up by a later draw.
        if (!cursor_on_kick(rdram, ctx) && word(rdram, offense_menu_hidden) == 0 &&
            frame_word(rdram, ctx, frame_mirror) != word(rdram, shown_mirror)) {
            word(rdram, shown_mirror) = frame_word(rdram, ctx, frame_mirror);
            {
                const uint32_t side = frame_word(rdram, ctx, frame_side);
                const uint32_t cursor = frame_word(rdram, ctx, frame_cursor);
                set_process_arguments(rdram, ctx, cursor_text_name, cursor_text_id + cursor, cursor_text_entry,
                                      {static_cast<uint32_t>(cell_x(rdram, side, cursor)),
                                       static_cast<uint32_t>(cell_y(rdram, side, cursor)), cursor, 0});
            }
            QUARN_CALL(cursor_text, func_802740D4);
        }
        close_frame(ctx, frame_size);
    }
}

// a0 slot, a1 side, a2 mark flag, a3 custom page (0 or 1).
extern "C" void ovl_a_func_8032FC94(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8032FC94, 0x8032FC94) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_slot) = low(ctx->r4);
        frame_word(rdram, ctx, frame_side) = low(ctx->r5);
        frame_word(rdram, ctx, frame_mark) = low(ctx->r6);
        frame_word(rdram, ctx, frame_page) = low(ctx->r7);
        word(rdram, shown_menu_page) = custom_shown;
        set_arguments(ctx, side_class(rdram, frame_word(rdram, ctx, frame_side)), any);
        QUARN_CALL(sprites_off, func_80278088);
        set_arguments(ctx, side_class(rdram, frame_word(rdram, ctx, frame_side)), any);
        QUARN_CALL(texts_off, func_8027A010);
        set_arguments(ctx, title_owner(rdram, frame_word(rdram, ctx, frame_side)), any);
        QUARN_CALL(title_off, func_8027A010);
        // Custom page 1 leaves the page texts and the kick banner as they are; the cursor's texts
        // below end for either page.
        if (frame_word(rdram, ctx, frame_page) == 0) {
            set_arguments(ctx, page_texts, any);
            QUARN_CALL(page_texts_off, func_8027A010);
            set_arguments(ctx, kick_banner_id, any);
            QUARN_CALL(kick_banner_end, func_80275058);
        }
        set_arguments(ctx, cursor_text_id, group);
        QUARN_CALL(cursor_texts_end, func_80275058);

        ctx->f12.fl = 0.0f;
        func_80279730(rdram, ctx);
        call_with(rdram, ctx, func_80279748, side_class(rdram, frame_word(rdram, ctx, frame_side)));
        // The custom pages are numbered backwards: page 0 is titled 3 and page 1 is titled 2. The
        // subtraction is unsigned, so a page above 3 would wrap.
        set_title(rdram, ctx, frame_word(rdram, ctx, frame_side), 3 - frame_word(rdram, ctx, frame_page));
        QUARN_CALL(title, func_8027A374);
        // set_title has left the title font selected, and the cells' names need their own.
        call_with(rdram, ctx, func_802796A4, cell_font);

        for (frame_word(rdram, ctx, frame_cell) = 0; frame_word(rdram, ctx, frame_cell) < menu_cells;
             frame_word(rdram, ctx, frame_cell) += 1) {
            // Set ahead of the branch, this place serves the first line of a defined cell and of
            // an empty one alike. For a cell y of 200 the lines fall at 164 and 144.
            main_segment::set_text_place(rdram, ctx, custom_x(rdram, ctx), custom_y(rdram, ctx) - 36, cell_depth);
            if ((byte(rdram, custom_record(rdram, ctx) + own_play::second_line) & own_play::defined) != 0) {
                set_arguments(ctx, cell_format, text_mode, white, custom_record(rdram, ctx));
                QUARN_CALL(name_first, func_8027A374);
                main_segment::set_text_place(rdram, ctx, custom_x(rdram, ctx), custom_y(rdram, ctx) - 56, cell_depth);
                // The second line of the name begins 9 bytes after the first.
                set_arguments(ctx, cell_format, text_mode, white, custom_record(rdram, ctx) + 9);
                QUARN_CALL(name_second, func_8027A374);
                // The mark goes on defined cells only, at the cell's y - 83, below both lines: 117
                // for a y of 200.
                if (frame_word(rdram, ctx, frame_mark) != 0) {
                    main_segment::set_text_place(
                        rdram, ctx, custom_x(rdram, ctx),
                        truncate_to_word(static_cast<float>(custom_y(rdram, ctx)) - 88.0f + 5.0f), cell_depth);
                    set_arguments(ctx, mark_format, text_mode, mark_colour);
                    QUARN_CALL(mark, func_8027A374);
                }
            } else {
                set_arguments(ctx, empty_first_line, text_mode, yellow);
                QUARN_CALL(empty_first, func_8027A374);
                main_segment::set_text_place(rdram, ctx, custom_x(rdram, ctx), custom_y(rdram, ctx) - 56, cell_depth);
                set_arguments(ctx, empty_second_line, text_mode, yellow);
                QUARN_CALL(empty_second, func_8027A374);
            }
        }
        close_frame(ctx, frame_size);
    }
}
