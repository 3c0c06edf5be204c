// The play editor's main menu: the user signs in with a name and a PIN (the
// record found on the chosen Controller Pak, or among the resident records,
// or a new user with empty plays), then each of the menu's seven items runs
// its screen and comes back, until the user leaves.
#include "editor_sprites.hpp"
#include "pak_box.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <boot/console_libraries.hpp>
#include <boot/functions.hpp>
#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/flow_screens.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/mode_neighbours.hpp>
#include <main_segment/names.hpp>
#include <main_segment/season_functions.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;

namespace {

// Index of the menu record this function works on. The building, recolouring and cursor routines
// find their record through current_menu, so this value has to be stored there before any of them
// runs.
constexpr uint32_t main_menu = 0;
constexpr uint32_t menu_owner = 0xC09;
constexpr uint32_t item_count = 7;
constexpr uint32_t disabled = 1;
constexpr uint32_t enabled = 0;

// Values follow the cursor positions in the menu record, 0 to 6. The dispatch treats save and
// leave first, and its last branch takes playbook as the one value left, so a new item needs both
// places changed.
enum Item : uint32_t { team = 0, offense_plays, defense_plays, copy_and_delete, playbook, save, leave };

constexpr uint32_t entry_group = 0x6002;
constexpr uint32_t defense_group = 0x6005;
constexpr uint32_t copy_group = 0x6006;
constexpr uint32_t team_owner = 0x6007;
constexpr uint32_t backdrop_owner = 0xC08;
constexpr uint32_t entry_panel_owner = 0xC05;
constexpr uint32_t entry_panel_image = 0x0A0001F0;
constexpr float entry_panel_x = 364.0f;
constexpr float entry_panel_y = 32.0f;
constexpr float entry_panel_z = 2.5f;
constexpr uint32_t pak_panel_image = 0x0A0001EF;
constexpr float pak_panel_y = 217.0f;
constexpr float pak_list_z = 3.0f;
constexpr uint32_t backdrop_image = 0x0A000084;
constexpr uint32_t backdrop_tag = 0x6003;
// Byte offset of the picture word inside a team's 100-byte record. For team 3 the word is read at
// 3 * 100 + 0x5C = 392 bytes into team_records.
constexpr uint32_t team_emblem = 0x5C;

constexpr uint32_t pak_request_x = 0x16C;
constexpr uint32_t pak_request_y = 0xF2;
constexpr uint32_t pak_request_z = 5;
constexpr uint32_t new_user_message = 0;
constexpr uint32_t pak_again_question = 10;
constexpr float question_x = 364.0f;
constexpr float question_y = 142.0f;
constexpr float question_scale = 1.0f;
constexpr uint32_t resident_ticks = 60;
constexpr uint32_t no_slot = 0xFFFFFFFF;
// All ones reads as -1 when taken as signed, which is how the sign-in's end tells that there is no
// team image to show.
constexpr uint32_t no_team = 0xFFFFFFFF;
constexpr uint32_t not_found = 0xFFFFFFFF;

constexpr uint32_t welcome_cue = 8;
constexpr uint32_t welcome_volume = 0xE1;
constexpr uint32_t welcome_control = 0xE282;
constexpr uint32_t choice_cue = 0x1E;
constexpr uint32_t choice_volume = 0xB4;
constexpr uint32_t choice_priority = 10;
constexpr uint32_t pan_centre = 0x7F;
constexpr uint32_t display_off = 0;
constexpr uint32_t display_on = 1;

// Frame: the calls' argument slots, then the pak panel, a result and the
// resident record found.
constexpr uint32_t frame_size = outgoing_area + 0x10;
// These values are needed after a resumable call, so they live in the frame: a C++ local would not
// outlast the function being left and resumed at that call.
constexpr uint32_t frame_panel = outgoing_area;
constexpr uint32_t frame_result = outgoing_area + 4;
constexpr uint32_t frame_resident = outgoing_area + 8;

uint32_t port(uint8_t* rdram) { return word(rdram, user_port); }
uint32_t menu_cursor(uint8_t* rdram) { return word(rdram, current_menu_record(main_menu) + menu_record::cursor); }

// Everything of one owner or image group (the mask that takes every id).
void set_every_arguments(dideve_context* ctx, uint32_t owner) { set_arguments(ctx, owner, 0xFFFFFFFF); }

// Needs a real team in test_team. With no_team the index wraps to -1 and the picture word would
// come from 8 bytes before the table, so callers test or set the team first.
void set_team_image_arguments(uint8_t* rdram, dideve_context* ctx) {
    set_owned_sprite_arguments(rdram, ctx,
                               word(rdram, main_segment::team_records + 100 * word(rdram, test_team) + team_emblem),
                               110.0f, 45.0f, 190.0f, editor_sprite_flags, team_owner);
}

// A new user: empty plays, the default playbook, no pak record, no team.
void start_new_user(uint8_t* rdram, dideve_context* ctx) {
    // The word at play_slots is itself the address to fill. The length is play_size times
    // play_count, so one call covers the whole set of plays.
    call_with(rdram, ctx, func_800268B0, word(rdram, play_slots), 0,
              main_segment::playbook::play_size * main_segment::playbook::play_count);
    // Without this the slot would keep whatever value it held before, and the new user would seem
    // to have a record on the pak.
    word(rdram, pak_user_slot) = no_slot;
    call_with(rdram, ctx, ovl_b_func_80302188, playbook_slots);
    word(rdram, test_team) = no_team;
}

// Copies a resident record over the working plays and the playbook block. The index must be one
// the search returned, not not_found, since it is multiplied by playbook_size without a check:
// index 2 starts 2 * playbook_size bytes into the resident table.
void take_resident_record(uint8_t* rdram, uint32_t index) {
    namespace layout = main_segment::playbook;
    const uint32_t record = main_segment::playbook_slots + main_segment::playbook_size * index;
    copy_bytes(rdram, working_plays, record + layout::plays, layout::play_size * layout::play_count);
    copy_bytes(rdram, playbook_slots, record + layout::page_orders, playbook_block_size);
}

// The user's controller becomes logical player 0 for team select, changing
// places with the player that had it.
void user_plays_first(uint8_t* rdram, dideve_context* ctx) {
    // The player holding the user's port is looked up before either assignment changes the
    // mapping. With player 2 on port 2 the calls are (2, 0) and then (0, 2). If the user is
    // already player 0, both calls write player 0, and the second must come last so that the
    // user's port is what remains.
    const uint32_t player = call_with(rdram, ctx, func_80000D20, port(rdram));
    call_with(rdram, ctx, func_80000D0C, player, 0);
    call_with(rdram, ctx, func_80000D0C, 0, port(rdram));
}

// Both words are written together: 1 just before team select runs and 0 right after it, whatever
// they held earlier.
void set_team_choice(uint8_t* rdram, uint32_t on) {
    word(rdram, main_segment::human_slots) = on;
    word(rdram, main_segment::front_end_words[2]) = on;
}

} // namespace

// No arguments: signs the user in and runs the main menu until the user
// leaves (or backs out of the name).
extern "C" void ovl_b_func_8030234C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030234C, 0x8030234C) {
        open_frame(ctx, frame_size);
        QUARN_CALL(fonts, func_8025A19C);
        // Set before the calls below, which reach the menu's record through this word. The cursor
        // is reset as well, so the editor opens on the team item.
        word(rdram, current_menu) = main_menu;
        word(rdram, current_menu_record(main_menu) + menu_record::cursor) = 0;
        // The items stay disabled during the sign-in. The words are set first because the
        // recolouring reads them, and the buttons are built before the recolouring because it goes
        // through the label texts that the building stores.
        set_arguments(ctx, disabled);
        QUARN_CALL(all_grey, ovl_b_func_8030A814);
        set_arguments(ctx, menu_owner);
        QUARN_CALL(first_buttons, ovl_b_func_80309FBC);
        QUARN_CALL(first_recolour, ovl_b_func_80303F88);
        set_arguments(ctx, main_help);
        QUARN_CALL(help, ovl_b_func_803068DC);

        // The sign-in: the name, then the PIN; backing out of the PIN goes
        // back to the name, backing out of the name ends the editor.
        for (;;) {
            set_owned_sprite_arguments(rdram, ctx, entry_panel_image, entry_panel_x, entry_panel_y, entry_panel_z,
                                       editor_sprite_flags, entry_panel_owner);
            QUARN_CALL(entry_panel, func_8024D610);
            // Cleared before the name entry so that a cancel left from earlier is not taken for
            // the user backing out now.
            word(rdram, sign_in_cancelled) = 0;
            QUARN_CALL(name, ovl_b_func_80304840);
            if (word(rdram, sign_in_cancelled) != 0) {
                // The frame opened at the start has to be closed on this early way out too, as on
                // the leave item.
                close_frame(ctx, frame_size);
                return;
            }
            QUARN_CALL(pin, ovl_b_func_80304D20);
            if (word(rdram, sign_in_cancelled) == 0)
                break;
            word(rdram, sign_in_cancelled) = 0;
        }

        // A pass ends the loop in one of four ways: the user found on the pak, a new user with a
        // pak, a resident record, or a new user without a pak. Another pass, with the panel and
        // list shown afresh, comes only from a nonzero answer to the question at the end.
        for (;;) {
            main_segment::set_sprite_arguments(rdram, ctx, pak_panel_image, entry_panel_x, pak_panel_y, pak_box::z,
                                               editor_sprite_flags);
            QUARN_CALL(pak_panel, func_8027785C);
            // Kept at once, because the list's own result replaces r2. It is 0 when the panel
            // could not be made, and the removal below is then skipped.
            frame_word(rdram, ctx, frame_panel) = low(ctx->r2);
            set_arguments(ctx, port(rdram), float_bits(entry_panel_x), float_bits(pak_panel_y), float_bits(pak_list_z));
            QUARN_CALL(pak_list, ovl_b_func_802F7E70);
            word(rdram, pak_choice) = low(ctx->r2);
            if (frame_word(rdram, ctx, frame_panel) != 0) {
                set_arguments(ctx, frame_word(rdram, ctx, frame_panel));
                QUARN_CALL(pak_panel_gone, func_80277DE0);
            }
            QUARN_CALL(pak_status, func_802649D4);

            // A pak not looked at yet is asked for; the user may give up on
            // it and go on without a pak.
            frame_word(rdram, ctx, frame_result) = 0;
            // A nonzero answer skips the request and leaves the result at 0, which counts as a
            // usable pak further down.
            if (call_with(rdram, ctx, func_80003224, word(rdram, pak_choice)) == 0) {
                // Repeats the request until it returns 0 or the user answers the error box with 0.
                // In the second case the error stays in frame_result: an error of 5 and a refusal
                // leave 5 there, so the pak lookup is passed over and the resident records are
                // searched.
                for (;;) {
                    set_arguments(ctx, word(rdram, pak_choice));
                    QUARN_CALL(pak_request, func_80003394);
                    frame_word(rdram, ctx, frame_result) = low(ctx->r2);
                    if (frame_word(rdram, ctx, frame_result) == 0)
                        break;
                    pak_box::set_error_arguments(rdram, ctx, frame_word(rdram, ctx, frame_result), pak_request_y,
                                                 pak_request_z);
                    QUARN_CALL(pak_request_error, func_80268F38);
                    if (low(ctx->r2) == 0)
                        break;
                }
            }

            if (frame_word(rdram, ctx, frame_result) == 0) {
                set_arguments(ctx, user_name_entry);
                QUARN_CALL(pak_lookup, ovl_b_func_80301D30);
                // Zero means found here, unlike the resident search, which reports failure as all
                // ones. A name missing from a usable pak makes a new user straight away, without
                // trying the resident records.
                if (low(ctx->r2) == 0) {
                    set_arguments(ctx, word(rdram, pak_choice), word(rdram, pak_user_slot));
                    QUARN_CALL(reload, ovl_b_func_803097F0);
                    break;
                }
                set_arguments(ctx, new_user_message, port(rdram));
                QUARN_CALL(new_user, ovl_b_func_80304BC8);
                start_new_user(rdram, ctx);
                break;
            }

            // Reached when the pak gave an error that the user did not retry. The search takes
            // both the name and the PIN and returns a record index or not_found.
            frame_word(rdram, ctx, frame_resident) =
                call_with(rdram, ctx, func_80250EFC, user_name_entry, user_pin_entry);
            if (frame_word(rdram, ctx, frame_resident) != not_found) {
                take_resident_record(rdram, frame_word(rdram, ctx, frame_resident));
                set_every_arguments(ctx, pak_box::text_owner);
                QUARN_CALL(resident_texts_cleared, func_8027A010);
                // Chosen before the two lines are printed, so that both belong to this owner and
                // the clearing after the wait removes them together.
                call_with(rdram, ctx, func_80279748, pak_box::text_owner);
                main_segment::set_text_place(rdram, ctx, pak_box::text_x, pak_box::first_line_y, pak_box::text_z);
                set_arguments(ctx, pak_box::outcome_line, line_mode, line_colour);
                QUARN_CALL(resident, func_8027A374);
                main_segment::set_text_place(rdram, ctx, pak_box::text_x, pak_box::second_line_y, pak_box::text_z);
                set_arguments(ctx, pak_box::stored_line, line_mode, line_colour);
                QUARN_CALL(resident_second, func_8027A374);
                // Leaves the two lines on screen for 60 ticks before they are cleared and the
                // sign-in ends.
                set_arguments(ctx, resident_ticks);
                QUARN_CALL(resident_wait, process_sleep);
                set_every_arguments(ctx, pak_box::text_owner);
                QUARN_CALL(resident_texts_gone, func_8027A010);
                break;
            }
            set_arguments(ctx, pak_again_question, port(rdram), float_bits(question_x), float_bits(question_y));
            // The scale is the fifth argument. The console's calling convention passes the first
            // four in registers, so this one goes on the stack.
            set_stack_arguments(rdram, ctx, {float_bits(question_scale)});
            QUARN_CALL(pak_again, func_80264A20);
            if (low(ctx->r2) != 0)
                continue;
            set_arguments(ctx, new_user_message, port(rdram));
            QUARN_CALL(new_user_without_pak, ovl_b_func_80304BC8);
            start_new_user(rdram, ctx);
            break;
        }

        set_every_arguments(ctx, entry_group);
        QUARN_CALL(entry_released, func_80276478);
        set_every_arguments(ctx, backdrop_owner);
        QUARN_CALL(backdrop_gone, func_80278088);
        // This changes the disabled words alone. The labels stay grey until the recolouring at the
        // top of the choice loop reads them.
        set_arguments(ctx, enabled);
        QUARN_CALL(all_enabled, ovl_b_func_8030A814);
        // A signed test, so that no_team (-1) shows no image; a new user therefore starts without
        // one.
        if (as_signed(word(rdram, test_team)) >= 0) {
            set_team_image_arguments(rdram, ctx);
            QUARN_CALL(first_team_image, func_8024D610);
        }
        main_segment::set_cue_arguments(rdram, ctx, main_segment::voice_bank, welcome_cue, welcome_volume, pan_centre,
                                        welcome_control);
        QUARN_CALL(welcome, func_8027BF6C);

        // The menu: the play panel, then choices until one that leaves the
        // menu's buttons behind (items 0-4 rebuild them; item 5 keeps them).
        for (;;) {
            set_arguments(ctx, 0);
            QUARN_CALL(play_panel, ovl_b_func_803074B4);
            // Going round this inner loop keeps the buttons as they are; breaking out of it takes
            // them down, runs a screen and builds them again.
            for (;;) {
                QUARN_CALL(recolour, ovl_b_func_80303F88);
                QUARN_CALL(choose, ovl_b_func_8030A174);
                main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, choice_cue, choice_volume,
                                                pan_centre, choice_priority);
                QUARN_CALL(choice_cue, func_8027BF6C);
                set_arguments(ctx, menu_cursor(rdram), editor_sprite_flags);
                QUARN_CALL(flash, ovl_b_func_8030A55C);
                // The choice is the cursor where the user confirmed, copied from the menu's record
                // once the flash has finished.
                word(rdram, menu_choice) = menu_cursor(rdram);
                // The cursor wraps by the count in the menu's record, not by item_count, so a
                // value of 7 or more is turned away here and the user chooses again.
                if (word(rdram, menu_choice) >= item_count)
                    continue;
                if (word(rdram, menu_choice) == save) {
                    QUARN_CALL(save_pak_status, func_802649D4);
                    QUARN_CALL(save, ovl_b_func_80306730);
                    continue;
                }
                if (word(rdram, menu_choice) == leave) {
                    QUARN_CALL(leave_pak_status, func_802649D4);
                    set_arguments(ctx, port(rdram));
                    QUARN_CALL(leave, ovl_b_func_80306780);
                    QUARN_CALL(fonts_gone, func_8025A21C);
                    close_frame(ctx, frame_size);
                    return;
                }
                break;
            }

            // Buttons and labels were made under the same owner, but sprites and texts are removed
            // by different calls, so both are needed.
            set_every_arguments(ctx, menu_owner);
            QUARN_CALL(buttons_gone, func_80278088);
            set_every_arguments(ctx, menu_owner);
            QUARN_CALL(labels_gone, func_8027A010);
            if (word(rdram, menu_choice) == team) {
                // The old image goes before team select, because a new one is made afterwards for
                // whichever team was picked.
                set_every_arguments(ctx, team_owner);
                QUARN_CALL(team_image_gone, func_80278088);
                user_plays_first(rdram, ctx);
                set_team_choice(rdram, 1);
                QUARN_CALL(team_select, ovl_b_func_802F8594);
                set_team_choice(rdram, 0);
                // The display stays off while the fonts and the backdrop are set up again, and
                // comes back on once the backdrop has been made.
                call_with(rdram, ctx, func_802741B0, display_off);
                QUARN_CALL(team_screen_reset, func_80248F58);
                QUARN_CALL(team_fonts, func_8025A19C);
                call_with(rdram, ctx, func_80000B38, 0);
                // Takes over team select's result. It must precede the image's arguments below,
                // which read test_team to find the picture.
                word(rdram, test_team) = word(rdram, main_segment::team_id);
                call_with(rdram, ctx, func_80000CDC);
                main_segment::set_sprite_arguments(rdram, ctx, backdrop_image, 0.0f, 384.0f, 500.0f, backdrop_tag);
                QUARN_CALL(team_backdrop, func_8027785C);
                call_with(rdram, ctx, func_802741B0, display_on);
                QUARN_CALL(team_path_images, func_80250200);
                set_team_image_arguments(rdram, ctx);
                QUARN_CALL(team_image, func_8024D610);
            } else if (word(rdram, menu_choice) == offense_plays) {
                QUARN_CALL(offense, ovl_b_func_80302C20);
            } else if (word(rdram, menu_choice) == defense_plays) {
                // The same group id goes to the call before the screen and to the one after it, so
                // the two form a pair; the copy item does likewise with its own group.
                set_every_arguments(ctx, defense_group);
                QUARN_CALL(defense_held, func_802763AC);
                QUARN_CALL(defense, ovl_b_func_80302FE0);
                set_every_arguments(ctx, defense_group);
                QUARN_CALL(defense_released, func_80276478);
            } else if (word(rdram, menu_choice) == copy_and_delete) {
                set_every_arguments(ctx, copy_group);
                QUARN_CALL(copy_held, func_802763AC);
                QUARN_CALL(copy, ovl_b_func_80303358);
                set_every_arguments(ctx, copy_group);
                QUARN_CALL(copy_released, func_80276478);
            } else {
                // Only playbook gets here: items 0 to 3 are tested above, and save, leave and
                // values out of range do not get out of the choice loop.
                QUARN_CALL(playbook_menu, ovl_b_func_8030D884);
            }

            // A screen may have made another menu current, so the main menu is put back before its
            // buttons are built. The cursor is not reset, and the user returns to the item last
            // recorded there.
            word(rdram, current_menu) = main_menu;
            word(rdram, menu_choice) = menu_cursor(rdram);
            set_arguments(ctx, menu_owner);
            QUARN_CALL(buttons, ovl_b_func_80309FBC);
        }
    }
}
