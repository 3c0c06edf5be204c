// The playbook menu (its three offense pages, the defense page, the
// custom-play menu and back) and the custom-play menu (the offense and the
// defense custom plays and back): one loop, in which the chosen item stays
// white while the screen it starts runs beside the menu, and the menu is
// built again when that screen returns.
#include "editor_menus.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

#include <array>

using namespace ovl_b;

namespace {

constexpr uint32_t playbook_menu = 10;
constexpr uint32_t custom_play_menu = 11;
constexpr uint32_t menu_owner = 0xC0C;
constexpr uint32_t all = 0xFFFFFFFF;

enum Action : uint32_t { none, playbook_page, custom_plays_menu, custom_plays, back };

// What item `item` of menu `menu` starts: the playbook's pages 0-3 (the
// last the defense page), the custom-play menu, a side's custom plays, or
// back. An item past the menu's table starts nothing.
Action action_of(uint32_t menu, uint32_t item) {
    if (menu == playbook_menu) {
        constexpr Action items[] = {playbook_page, playbook_page,     playbook_page,
                                    playbook_page, custom_plays_menu, back};
        return item < std::size(items) ? items[item] : none;
    }
    constexpr Action items[] = {custom_plays, custom_plays, back};
    return item < std::size(items) ? items[item] : none;
}

constexpr uint32_t defense_page = 3;

constexpr uint32_t choice_cue = 0x1E;
constexpr uint32_t choice_volume = 0xB4;
constexpr uint32_t pan_centre = 0x7F;
constexpr uint32_t choice_priority = 10;

// Frame: the calls' argument slots and the menu.
constexpr uint32_t frame_menu = outgoing_area;
constexpr uint32_t frame_size = frame_menu + 8;

uint32_t menu(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_menu); }
uint32_t record(uint8_t* rdram, dideve_context* ctx) { return current_menu_record(menu(rdram, ctx)); }
uint32_t cursor(uint8_t* rdram, dideve_context* ctx) { return word(rdram, record(rdram, ctx) + menu_record::cursor); }
Action chosen(uint8_t* rdram, dideve_context* ctx) { return action_of(menu(rdram, ctx), word(rdram, menu_choice)); }

// The menu current again, every item white and selectable.
void enable_menu(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, current_menu) = menu(rdram, ctx);
    call_with(rdram, ctx, ovl_b_func_8030A814, 0);
    call_with(rdram, ctx, ovl_b_func_80303F88);
}

void set_owner_arguments(dideve_context* ctx) { set_arguments(ctx, menu_owner, all); }

} // namespace

extern "C" void playbook_menu_loop(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(playbook_menu_loop, 0xC10B7010) {
        {
            const uint32_t menu_index = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_menu) = menu_index;
            word(rdram, current_menu) = menu_index;
            word(rdram, record(rdram, ctx) + menu_record::cursor) = 0;
            call_with(rdram, ctx, ovl_b_func_8030A814, 0);
        }
        for (;;) {
            set_arguments(ctx, menu_owner);
            QUARN_CALL(buttons, ovl_b_func_80309FBC);
            set_arguments(ctx, 0);
            QUARN_CALL(play_panel, ovl_b_func_803074B4);

            // Choices until one starts a screen.
            for (;;) {
                call_with(rdram, ctx, ovl_b_func_80303F88);
                QUARN_CALL(choose, ovl_b_func_8030A174);
                main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, choice_cue, choice_volume,
                                                pan_centre, choice_priority);
                QUARN_CALL(choice_cue, func_8027BF6C);
                set_arguments(ctx, cursor(rdram, ctx), editor_sprite_flags);
                QUARN_CALL(flash, ovl_b_func_8030A55C);
                word(rdram, menu_choice) = cursor(rdram, ctx);
                // The chosen item alone stays white.
                call_with(rdram, ctx, ovl_b_func_8030A814, menu_record::greyed);
                if (cursor(rdram, ctx) < menu_record::most_items)
                    word(rdram, record(rdram, ctx) + menu_record::disabled + 4 * cursor(rdram, ctx)) = 0;
                call_with(rdram, ctx, ovl_b_func_80303F88);
                if (chosen(rdram, ctx) != none)
                    break;
                // An item that starts nothing leaves the menu as it was,
                // every item selectable (the others would stay greyed and
                // the cursor could go nowhere else).
                enable_menu(rdram, ctx);
                set_arguments(ctx, 1);
                QUARN_CALL(nothing_started, process_sleep);
            }

            if (chosen(rdram, ctx) == back) {
                set_owner_arguments(ctx);
                QUARN_CALL(buttons_gone, func_80278088);
                set_owner_arguments(ctx);
                QUARN_CALL(labels_gone, func_8027A010);
                word(rdram, edit_slot) = 0xFFFFFFFF;
                word(rdram, record(rdram, ctx) + menu_record::cursor) = 0;
                close_frame(ctx, frame_size);
                return;
            }
            if (chosen(rdram, ctx) == playbook_page) {
                set_arguments(ctx, word(rdram, menu_choice), word(rdram, menu_choice) == defense_page ? 1 : 0);
                QUARN_CALL(page, ovl_b_func_8030E488);
            } else {
                // The next menu's buttons take these ones' place.
                set_owner_arguments(ctx);
                QUARN_CALL(leaving_buttons_gone, func_80278088);
                set_owner_arguments(ctx);
                QUARN_CALL(leaving_labels_gone, func_8027A010);
                if (chosen(rdram, ctx) == custom_plays_menu) {
                    QUARN_CALL(custom_play_menu, ovl_b_func_8030F1F4);
                } else {
                    set_arguments(ctx, word(rdram, menu_choice));
                    QUARN_CALL(custom_plays, ovl_b_func_8030F724);
                }
            }

            set_owner_arguments(ctx);
            QUARN_CALL(rebuilt_buttons_gone, func_80278088);
            set_owner_arguments(ctx);
            QUARN_CALL(rebuilt_labels_gone, func_8027A010);
            enable_menu(rdram, ctx);
        }
    }
}

// No arguments: the playbook menu; returns on its back item.
extern "C" void ovl_b_func_8030D884(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030D884, 0x8030D884) {
        set_arguments(ctx, playbook_menu);
        QUARN_CALL(playbook, playbook_menu_loop);
    }
}

// No arguments: the custom-play menu; returns on its back item.
extern "C" void ovl_b_func_8030F1F4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030F1F4, 0x8030F1F4) {
        set_arguments(ctx, custom_play_menu);
        QUARN_CALL(custom_plays, playbook_menu_loop);
    }
}
