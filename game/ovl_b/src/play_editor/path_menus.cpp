// The path menus of the play being edited: the offense's (menu 8: the paths
// of the three figures after the leads, the two-way toggle, the start points
// of figures 0-2, back) and the defense's (menu 9: the start points of the
// five figures after the leads, back). Each item's screen runs with the
// menu's buttons left on screen.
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

constexpr uint32_t offense_path_menu = 8;
constexpr uint32_t defense_path_menu = 9;
constexpr uint32_t menu_owner = 0xC0F;
constexpr uint32_t all = 0xFFFFFFFF;

// Menu 8: items 0-2 paths, 3 the toggle, 4-6 start points, 7 back; menu 9:
// items 0-4 start points, 5 back.
constexpr uint32_t offense_paths = 3;
constexpr uint32_t offense_toggle = 3;
constexpr uint32_t offense_first_start = 4;
constexpr uint32_t offense_back = 7;
constexpr uint32_t defense_starts = 5;
constexpr uint32_t defense_back = 5;

constexpr uint32_t choice_cue = 0x1E;
constexpr uint32_t choice_volume = 0xB4;
constexpr uint32_t pan_centre = 0x7F;
constexpr uint32_t choice_priority = 10;

// Frame: the calls' argument slots and whether the menu is the offense's.
constexpr uint32_t frame_offense = outgoing_area;
constexpr uint32_t frame_size = frame_offense + 8;

uint32_t record(uint8_t* rdram) { return current_menu_record(word(rdram, current_menu)); }
uint32_t cursor(uint8_t* rdram) { return word(rdram, record(rdram) + menu_record::cursor); }
bool offense(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_offense) != 0; }
uint32_t leads(uint8_t* rdram) { return word(rdram, play_lead_count); }

bool back_chosen(uint8_t* rdram, dideve_context* ctx) {
    return word(rdram, menu_choice) == (offense(rdram, ctx) ? offense_back : defense_back);
}

void set_owner_arguments(dideve_context* ctx) { set_arguments(ctx, menu_owner, all); }

} // namespace

// No arguments: the path menu of `current_menu` (8 the offense's; any other
// value runs as the defense's); returns on its back item.
extern "C" void ovl_b_func_8030D184(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030D184, 0x8030D184) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_offense) = word(rdram, current_menu) == offense_path_menu ? 1 : 0;
        call_with(rdram, ctx, ovl_b_func_8030A814, 0);
        // A start-point item that would address a figure past the seven
        // (with three leads, item 4 names figure 7) is greyed and passed over.
        if (word(rdram, current_menu) == defense_path_menu) {
            for (uint32_t item = 0; item < defense_starts; ++item)
                if (leads(rdram) + item >= play_record::figures)
                    word(rdram, record(rdram) + menu_record::disabled + 4 * item) = menu_record::greyed;
        }
        word(rdram, record(rdram) + menu_record::cursor) = 0;
        set_arguments(ctx, menu_owner);
        QUARN_CALL(buttons, ovl_b_func_80309FBC);

        for (;;) {
            call_with(rdram, ctx, ovl_b_func_80303F88);
            QUARN_CALL(choose, ovl_b_func_8030A174);
            main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, choice_cue, choice_volume,
                                            pan_centre, choice_priority);
            QUARN_CALL(choice_cue, func_8027BF6C);
            set_arguments(ctx, cursor(rdram), editor_sprite_flags);
            QUARN_CALL(flash, ovl_b_func_8030A55C);
            word(rdram, menu_choice) = cursor(rdram);
            if (back_chosen(rdram, ctx))
                break;

            if (offense(rdram, ctx)) {
                if (word(rdram, menu_choice) < offense_paths) {
                    set_arguments(ctx, leads(rdram) + word(rdram, menu_choice));
                    QUARN_CALL(path, ovl_b_func_80305D30);
                } else if (word(rdram, menu_choice) == offense_toggle) {
                    QUARN_CALL(toggle, ovl_b_func_803059DC);
                } else if (word(rdram, menu_choice) < offense_back) {
                    set_arguments(ctx, word(rdram, menu_choice) - offense_first_start, 0);
                    QUARN_CALL(offense_start, ovl_b_func_8030AD80);
                }
            } else if (word(rdram, menu_choice) < defense_starts) {
                set_arguments(ctx, leads(rdram) + word(rdram, menu_choice), 1);
                QUARN_CALL(defense_start, ovl_b_func_8030AD80);
            }
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }

        set_arguments(ctx, offense(rdram, ctx) ? 0 : 1);
        QUARN_CALL(play_panel, ovl_b_func_803074B4);
        set_owner_arguments(ctx);
        QUARN_CALL(buttons_gone, func_80278088);
        set_owner_arguments(ctx);
        QUARN_CALL(labels_gone, func_8027A010);
        close_frame(ctx, frame_size);
    }
}
