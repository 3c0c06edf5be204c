// Copying and deleting plays: a small menu (copy, delete, back) leads to
// the copy and the delete screens, each a menu of the two sides and back.
// A copy picks its source and then its destination in the side's slot
// grid, a delete the play to delete; replacing or deleting a play asks
// first. A delete only marks the slot unused: the play's name and paths
// stay in the record.
#include "editor_menus.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t copy_and_delete_menu = 3;
constexpr uint32_t copy_menu = 4;
constexpr uint32_t menu_owner = 0xC0C;
constexpr uint32_t screen_owner = 0xC0D;
constexpr uint32_t banner = 2;
constexpr uint32_t all = 0xFFFFFFFF;
enum MenuItem : uint32_t { copy_item, delete_item, menu_back };
enum ScreenItem : uint32_t { offense_side, defense_side, screen_back };
enum Screen : uint32_t { copy_screen, delete_screen };

constexpr uint32_t yes = 1;
constexpr uint32_t in_use = 1;
constexpr uint32_t slots = 18;

constexpr uint32_t choice_cue = 0x1E;
constexpr uint32_t choice_volume = 0xB4;
constexpr uint32_t pan_centre = 0x7F;
constexpr uint32_t choice_priority = 10;

// Menu frame: the calls' argument slots.
constexpr uint32_t menu_frame_size = outgoing_area;

// Screen frame: the calls' argument slots, the screen and a copy's source.
constexpr uint32_t frame_screen = outgoing_area;
constexpr uint32_t frame_source = frame_screen + 4;
constexpr uint32_t frame_size = frame_screen + 8;

uint32_t record(uint8_t* rdram) { return current_menu_record(word(rdram, current_menu)); }
uint32_t cursor(uint8_t* rdram) { return word(rdram, record(rdram) + menu_record::cursor); }
bool copying(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_screen) == copy_screen; }

// The play record of `slot`, 0 when the slot is none of the eighteen.
uint32_t slot_record(uint8_t* rdram, uint32_t slot) {
    return slot < slots ? word(rdram, play_slots) + play_record::size * slot : 0;
}
bool slot_in_use(uint8_t* rdram, uint32_t slot) {
    const uint32_t record = slot_record(rdram, slot);
    return record != 0 && (byte(rdram, record + play_record::flags) & in_use) != 0;
}
uint32_t chosen_slot(uint8_t* rdram) { return word(rdram, edit_slot); }

void set_choice_cue(uint8_t* rdram, dideve_context* ctx) {
    main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, choice_cue, choice_volume, pan_centre,
                                    choice_priority);
}

} // namespace

// No arguments: the copy and delete menu; returns on its back item.
extern "C" void ovl_b_func_80303358(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80303358, 0x80303358) {
        open_frame(ctx, menu_frame_size);
        word(rdram, current_menu) = copy_and_delete_menu;
        word(rdram, record(rdram) + menu_record::cursor) = 0;
        call_with(rdram, ctx, ovl_b_func_8030A814, 0);
        for (;;) {
            set_arguments(ctx, menu_owner);
            QUARN_CALL(buttons, ovl_b_func_80309FBC);
            set_arguments(ctx, banner);
            QUARN_CALL(banner, ovl_b_func_8030A890);
            set_arguments(ctx, 0);
            QUARN_CALL(play_panel, ovl_b_func_803074B4);

            call_with(rdram, ctx, ovl_b_func_80303F88);
            QUARN_CALL(choose, ovl_b_func_8030A174);
            set_choice_cue(rdram, ctx);
            QUARN_CALL(choice_cue, func_8027BF6C);
            set_arguments(ctx, cursor(rdram), editor_sprite_flags);
            QUARN_CALL(flash, ovl_b_func_8030A55C);
            word(rdram, menu_choice) = cursor(rdram);
            set_arguments(ctx, menu_owner, all);
            QUARN_CALL(buttons_gone, func_80278088);
            set_arguments(ctx, menu_owner, all);
            QUARN_CALL(labels_gone, func_8027A010);

            if (word(rdram, menu_choice) == menu_back)
                break;
            // An item that starts nothing gets the menu drawn again: the
            // cursor must not go on over the buttons just deleted.
            if (word(rdram, menu_choice) == copy_item) {
                QUARN_CALL(copy_plays, ovl_b_func_803034F8);
            } else if (word(rdram, menu_choice) == delete_item) {
                QUARN_CALL(delete_plays, ovl_b_func_803037D4);
            }
            word(rdram, current_menu) = copy_and_delete_menu;
        }
        word(rdram, edit_slot) = 0xFFFFFFFF;
        word(rdram, record(rdram) + menu_record::cursor) = 0;
        QUARN_CALL(banner_gone, ovl_b_func_8030A8DC);
        close_frame(ctx, menu_frame_size);
    }
}

extern "C" void copy_or_delete_screen(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(copy_or_delete_screen, 0xC10B7020) {
        {
            const uint32_t screen = low(ctx->r4) != 0 ? delete_screen : copy_screen;
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_screen) = screen;
            word(rdram, current_menu) = copy_menu + screen;
            word(rdram, record(rdram) + menu_record::cursor) = 0;
            call_with(rdram, ctx, ovl_b_func_8030A814, 0);
        }
        set_arguments(ctx, screen_owner);
        QUARN_CALL(buttons, ovl_b_func_80309FBC);

        for (;;) {
            call_with(rdram, ctx, ovl_b_func_80303F88);
            QUARN_CALL(choose, ovl_b_func_8030A174);
            set_choice_cue(rdram, ctx);
            QUARN_CALL(choice_cue, func_8027BF6C);
            set_arguments(ctx, cursor(rdram), editor_sprite_flags);
            QUARN_CALL(flash, ovl_b_func_8030A55C);
            word(rdram, menu_choice) = cursor(rdram);
            // The chosen side alone stays white while its grid runs.
            call_with(rdram, ctx, ovl_b_func_8030A814, menu_record::greyed);
            if (cursor(rdram) < menu_record::most_items)
                word(rdram, record(rdram) + menu_record::disabled + 4 * cursor(rdram)) = 0;
            call_with(rdram, ctx, ovl_b_func_80303F88);

            if (word(rdram, menu_choice) == screen_back)
                break;
            if (word(rdram, menu_choice) < screen_back) {
                word(rdram, edit_side) = word(rdram, menu_choice);
                set_arguments(ctx, copying(rdram, ctx) ? copy_source_help : delete_help);
                QUARN_CALL(first_help, ovl_b_func_803068DC);
                set_arguments(ctx, 0);
                QUARN_CALL(first_grid, ovl_b_func_80305060);
                if (copying(rdram, ctx) && slot_in_use(rdram, chosen_slot(rdram))) {
                    frame_word(rdram, ctx, frame_source) = chosen_slot(rdram);
                    word(rdram, edit_slot) = 0xFFFFFFFF;
                    set_arguments(ctx, copy_destination_help);
                    QUARN_CALL(destination_help, ovl_b_func_803068DC);
                    set_arguments(ctx, 0);
                    QUARN_CALL(destination_grid, ovl_b_func_80305060);
                    // Ask before a play is replaced; the copy goes through
                    // the edit buffer.
                    set_result(ctx, yes);
                    if (slot_in_use(rdram, chosen_slot(rdram))) {
                        set_arguments(ctx, copy_and_delete_replace_question);
                        QUARN_CALL(replace_asked, ovl_b_func_80308324);
                    }
                    if (low(ctx->r2) == yes && slot_record(rdram, chosen_slot(rdram)) != 0) {
                        call_with(rdram, ctx, ovl_b_func_80307410, play_edit_buffer,
                                  slot_record(rdram, frame_word(rdram, ctx, frame_source)));
                        call_with(rdram, ctx, ovl_b_func_80307410, slot_record(rdram, chosen_slot(rdram)),
                                  play_edit_buffer);
                        word(rdram, play_changed) = 1;
                    }
                } else if (!copying(rdram, ctx) && slot_in_use(rdram, chosen_slot(rdram))) {
                    set_arguments(ctx, copy_and_delete_delete_question);
                    QUARN_CALL(delete_asked, ovl_b_func_80308324);
                    if (low(ctx->r2) == yes) {
                        byte(rdram, slot_record(rdram, chosen_slot(rdram)) + play_record::flags) ^= in_use;
                        word(rdram, play_changed) = 1;
                    }
                }
            }
            word(rdram, edit_slot) = 0xFFFFFFFF;
            call_with(rdram, ctx, ovl_b_func_8030A814, 0);
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }

        word(rdram, edit_slot) = 0xFFFFFFFF;
        set_arguments(ctx, 0);
        QUARN_CALL(play_panel, ovl_b_func_803074B4);
        set_arguments(ctx, screen_owner, all);
        QUARN_CALL(buttons_gone, func_80278088);
        set_arguments(ctx, screen_owner, all);
        QUARN_CALL(labels_gone, func_8027A010);
        close_frame(ctx, frame_size);
    }
}

// No arguments: the copy screen; returns on its back item.
extern "C" void ovl_b_func_803034F8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_803034F8, 0x803034F8) {
        set_arguments(ctx, copy_screen);
        QUARN_CALL(copy_screen_run, copy_or_delete_screen);
    }
}

// No arguments: the delete screen; returns on its back item.
extern "C" void ovl_b_func_803037D4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_803037D4, 0x803037D4) {
        set_arguments(ctx, delete_screen);
        QUARN_CALL(delete_screen_run, copy_or_delete_screen);
    }
}
