// The offense and defense play menus: the user picks one of the side's nine
// slots in the slot grid at once (the menu's first item, taken without a
// press), then works on that play with the menu's items (its kind or
// formation, its paths and start points, a test in a match, its name) and
// leaves with the last item, which stores the edited play in its slot.
#include "editor_menus.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

#include <algorithm>

using namespace ovl_b;

namespace {

enum Action : uint32_t {
    slot_grid,
    kind_picker,
    formation_picker,
    path_menu,
    test_without_opponent,
    test_with_opponent,
    name_entry,
    store_and_leave,
};
constexpr uint32_t item_count = 7;
constexpr Action actions[2][item_count] = {
    {slot_grid, kind_picker, path_menu, test_without_opponent, test_with_opponent, name_entry, store_and_leave},
    {slot_grid, kind_picker, formation_picker, path_menu, test_with_opponent, name_entry, store_and_leave},
};

// By side: the menu, its buttons' owner, and the menus its path and test
// items open.
constexpr uint32_t side_menus[2] = {1, 2};
constexpr uint32_t button_owners[2] = {0xC0A, 0xC0B};
constexpr uint32_t path_menus[2] = {8, 9};
constexpr uint32_t test_menus[2] = {6, 7};
constexpr uint32_t main_menu = 0;
constexpr uint32_t offense_group = 0x6004;
constexpr uint32_t all = 0xFFFFFFFF;

constexpr uint32_t editor_phase = 7;
constexpr uint32_t phase_without_opponent = 8;
constexpr uint32_t phase_with_opponent = 9;
constexpr uint32_t test_opponent_item = 2;
// The defense menu's item that stays grey unless the formation has two
// leading figures.
constexpr uint32_t two_leads_item = 7;
constexpr uint32_t two_leads = 2;
constexpr uint32_t slots = 18;

constexpr uint32_t choice_cue = 0x1E;
constexpr uint32_t choice_volume = 0xB4;
constexpr uint32_t pan_centre = 0x7F;
constexpr uint32_t choice_priority = 10;

// Frame: the calls' argument slots and the side.
constexpr uint32_t frame_side = outgoing_area;
constexpr uint32_t frame_size = frame_side + 8;

uint32_t side(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_side); }
uint32_t menu(uint8_t* rdram) { return current_menu_record(word(rdram, current_menu)); }
uint32_t cursor(uint8_t* rdram) { return word(rdram, menu(rdram) + menu_record::cursor); }
// What the item chosen last does (below the seven items only).
Action chosen(uint8_t* rdram, dideve_context* ctx) { return actions[side(rdram, ctx)][word(rdram, menu_choice)]; }

// Every item of `record` selectable, as far as a menu holds.
void enable_all(uint8_t* rdram, uint32_t record) {
    const uint32_t count = std::min(word(rdram, record + menu_record::count), menu_record::most_items);
    for (uint32_t item = 0; item < count; ++item)
        word(rdram, record + menu_record::disabled + 4 * item) = 0;
}

void set_owner_arguments(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, button_owners[side(rdram, ctx)], all);
}

} // namespace

extern "C" void play_side_menu(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(play_side_menu, 0xC10B7000) {
        {
            const uint32_t side_index = low(ctx->r4) != 0 ? 1 : 0;
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_side) = side_index;
            word(rdram, current_menu) = side_menus[side_index];
            word(rdram, edit_side) = side_index;
            word(rdram, auto_choose) = 1;
        }
        if (side(rdram, ctx) == 0) {
            set_arguments(ctx, offense_group, all);
            QUARN_CALL(offense_held, func_802763AC);
        }
        word(rdram, menu(rdram) + menu_record::cursor) = 0;
        call_with(rdram, ctx, ovl_b_func_8030A814, menu_record::greyed);
        word(rdram, menu(rdram) + menu_record::disabled) = 0;

        for (;;) {
            word(rdram, current_menu) = side_menus[side(rdram, ctx)];
            set_arguments(ctx, button_owners[side(rdram, ctx)]);
            QUARN_CALL(buttons, ovl_b_func_80309FBC);
            set_arguments(ctx, side(rdram, ctx));
            QUARN_CALL(banner, ovl_b_func_8030A890);
            set_arguments(ctx, side(rdram, ctx));
            QUARN_CALL(play_panel, ovl_b_func_803074B4);

            // Choices until an item leaves the menu's buttons behind.
            for (;;) {
                call_with(rdram, ctx, ovl_b_func_80303F88);
                QUARN_CALL(highlight, ovl_b_func_80306834);
                if (word(rdram, auto_choose) == 0) {
                    QUARN_CALL(choose, ovl_b_func_8030A174);
                }
                main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, choice_cue, choice_volume,
                                                pan_centre, choice_priority);
                QUARN_CALL(choice_cue, func_8027BF6C);
                word(rdram, auto_choose) = 0;
                set_arguments(ctx, cursor(rdram), editor_sprite_flags);
                QUARN_CALL(flash, ovl_b_func_8030A55C);
                word(rdram, menu_choice) = cursor(rdram);
                if (word(rdram, menu_choice) >= item_count)
                    continue;

                if (chosen(rdram, ctx) == slot_grid) {
                    set_arguments(ctx, side(rdram, ctx));
                    QUARN_CALL(slot_grid, ovl_b_func_80305060);
                    call_with(rdram, ctx, ovl_b_func_8030A814, 0);
                } else if (chosen(rdram, ctx) == kind_picker) {
                    set_arguments(ctx, 0, side(rdram, ctx));
                    QUARN_CALL(kind_picker, ovl_b_func_8030A8FC);
                } else if (chosen(rdram, ctx) == formation_picker) {
                    set_arguments(ctx, 0, 1);
                    QUARN_CALL(formation_picker, ovl_b_func_8030BD34);
                    word(rdram, current_menu_record(side_menus[1]) + menu_record::disabled + 4 * two_leads_item) =
                        word(rdram, play_lead_count) != two_leads ? menu_record::greyed : 0;
                    call_with(rdram, ctx, ovl_b_func_80303F88);
                } else if (chosen(rdram, ctx) == name_entry) {
                    set_arguments(ctx, side(rdram, ctx));
                    QUARN_CALL(name_entry, ovl_b_func_80304238);
                } else {
                    break;
                }
            }

            // The items that leave the buttons: the path menu, a test run
            // and leaving with the play stored.
            set_owner_arguments(rdram, ctx);
            QUARN_CALL(buttons_gone, func_80278088);
            set_owner_arguments(rdram, ctx);
            QUARN_CALL(labels_gone, func_8027A010);
            if (chosen(rdram, ctx) == store_and_leave)
                break;
            if (chosen(rdram, ctx) == path_menu) {
                word(rdram, current_menu) = path_menus[side(rdram, ctx)];
                QUARN_CALL(path_menu, ovl_b_func_8030D184);
            } else {
                {
                    const bool without_opponent = chosen(rdram, ctx) == test_without_opponent;
                    word(rdram, current_menu) = test_menus[side(rdram, ctx)];
                    enable_all(rdram, menu(rdram));
                    word(rdram, menu(rdram) + menu_record::disabled + 4 * test_opponent_item) =
                        without_opponent ? menu_record::greyed : 0;
                    word(rdram, main_segment::game_phase) =
                        without_opponent ? phase_without_opponent : phase_with_opponent;
                }
                set_arguments(ctx, side(rdram, ctx));
                QUARN_CALL(test_menu, ovl_b_func_80303A40);
                // The match loaded the overlay again, and its menu records
                // with it: the menus the user comes back through are
                // selectable again.
                enable_all(rdram, menu(rdram));
                enable_all(rdram, current_menu_record(main_menu));
                enable_all(rdram, current_menu_record(side_menus[side(rdram, ctx)]));
                word(rdram, main_segment::game_phase) = editor_phase;
            }
        }

        // The edited play back in its slot (only a slot there is).
        if (word(rdram, edit_slot) < slots)
            call_with(rdram, ctx, ovl_b_func_80307410,
                      word(rdram, play_slots) + play_record::size * word(rdram, edit_slot), play_edit_buffer);
        word(rdram, edit_slot) = 0xFFFFFFFF;
        QUARN_CALL(banner_gone, ovl_b_func_8030A8DC);
        word(rdram, menu(rdram) + menu_record::cursor) = 0;
        if (side(rdram, ctx) == 0) {
            set_arguments(ctx, offense_group, all);
            QUARN_CALL(offense_released, func_80276478);
        }
        close_frame(ctx, frame_size);
    }
}

// No arguments: the offense play menu (slots 0-8).
extern "C" void ovl_b_func_80302C20(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80302C20, 0x80302C20) {
        set_arguments(ctx, 0);
        QUARN_CALL(offense, play_side_menu);
    }
}

// No arguments: the defense play menu (slots 9-17).
extern "C" void ovl_b_func_80302FE0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80302FE0, 0x80302FE0) {
        set_arguments(ctx, 1);
        QUARN_CALL(defense, play_side_menu);
    }
}
