// The play test: a four-item menu of either editor side that drives the
// edited play in a real match, picks the test's start value, lets the user
// choose the opponent's play in the match overlay, or leaves. A test or a
// choice replaces the whole front-end overlay and loads it again, so the
// menu keeps its state in the main segment's memory and rebuilds its
// screen after each.
#include "choice_screen.hpp"
#include "editor_sprites.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <boot/names.hpp>
#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;

namespace {

enum Item : uint32_t { test_drive, start_value, opponent_play, leave };

constexpr uint32_t menu_owner = 0xC0E;
constexpr uint32_t panel_text_owner = 0xC1A;
// The menu of each side while it is rebuilt after a match.
constexpr uint32_t first_test_menu = 6;
constexpr uint32_t phase_without_opponent = 8;
constexpr uint32_t opponent_item_disabled = 1;
constexpr uint32_t choice_cue = 0x1E;
constexpr uint32_t choice_volume = 0xB4;
constexpr uint32_t choice_priority = 10;

constexpr uint32_t test_clock = 0x20000;
constexpr uint32_t drive_delay = 6;
constexpr uint32_t ports = 4;
constexpr uint32_t resident_user_size = 0x1378;

// The opponent's play each start value stands for when the user has not
// chosen one: an offense play against the defense side, a defense play
// against the offense side.
struct StartPlay {
    int32_t value;
    uint32_t against_defense;
    uint32_t against_offense;
};
constexpr StartPlay start_plays[] = {
    {60, 0x802916D4, 0x80291818}, {70, 0x80291548, 0x80291914}, {80, 0x802915FC, 0x80291884},
    {90, 0x802915B4, 0x802918F0}, {98, 0x80291644, 0x8029183C},
};
constexpr StartPlay other_start{0, 0x802914DC, 0x802918CC};

// The match's own record of each side's test play.
constexpr uint32_t defense_test_play = main_segment::own_play_records + 36;

// The image groups the test holds, the team emblem and the backdrop shown
// again when the front end comes back.
constexpr uint32_t side_group = 0x6004;
constexpr uint32_t screen_group = 0x6001;
constexpr uint32_t emblem_owner = 0x6007;
constexpr uint32_t team_emblem = 0x5C;
constexpr uint32_t backdrop_image = 0x0A000084;
constexpr uint32_t backdrop_group = 0x6003;

// Menu frame: the calls' argument slots, the side and whether the screen
// is rebuilt before the next choice.
constexpr uint32_t frame_side = outgoing_area;
constexpr uint32_t frame_rebuild = frame_side + 4;
constexpr uint32_t frame_size = frame_side + 8;

// Drive frame: the calls' argument slots and the side.
constexpr uint32_t drive_frame_side = outgoing_area;
constexpr uint32_t drive_frame_size = outgoing_area + 8;

uint32_t side_state(uint32_t side) { return main_segment::round_trip_argument + test_state::size * side; }
uint8_t& state_flags(uint8_t* rdram, uint32_t side) { return byte(rdram, side_state(side) + test_state::flags); }
uint32_t record(uint8_t* rdram) { return current_menu_record(word(rdram, current_menu)); }

uint32_t derived_play(int32_t value, uint32_t side) {
    StartPlay found = other_start;
    for (const StartPlay& play : start_plays)
        if (play.value == value)
            found = play;
    return side != 0 ? found.against_defense : found.against_offense;
}

// The opponent's play from the start value, unless the user chose one.
void derive_opponent(uint8_t* rdram, uint32_t side) {
    if ((state_flags(rdram, side) & (test_state::start_value_picked | test_state::opponent_chosen)) !=
        test_state::start_value_picked)
        return;
    word(rdram, side_state(side) + test_state::opponent_play) =
        derived_play(as_signed(word(rdram, side_state(side) + test_state::start_value)), side);
    state_flags(rdram, side) = static_cast<uint8_t>(state_flags(rdram, side) & ~test_state::start_value_picked);
}

uint32_t& port_of(uint8_t* rdram, uint32_t player) { return word(rdram, boot::port_players + 4 * player); }

// The user's controller becomes logical player 0, changing places with the
// player that had it.
void user_first(uint8_t* rdram) {
    const uint32_t port = word(rdram, user_port);
    for (uint32_t player = 0; player < ports; ++player) {
        if (port_of(rdram, player) == port) {
            port_of(rdram, player) = 0;
            port_of(rdram, 0) = port;
            return;
        }
    }
}

// The players of a match: the user's controller alone, or the usual four.
void set_test_players(uint8_t* rdram, bool testing) {
    word(rdram, main_segment::human_slots) = testing ? 1 : 0;
    word(rdram, main_segment::menu_entry_word) = testing ? 1 : 0;
    half(rdram, boot::custom_mapping_on) = testing ? 1 : 0;
    if (testing) {
        user_first(rdram);
        return;
    }
    for (uint32_t player = 0; player < ports; ++player)
        port_of(rdram, player) = player;
}

// The resident user record of the logical player on port 0.
uint32_t first_port_user(uint8_t* rdram) {
    uint32_t player = 0;
    while (player + 1 < ports && port_of(rdram, player) != 0)
        ++player;
    return main_segment::playbook_slots + resident_user_size * player;
}

} // namespace

// a0 = the editor side (0 offense plays, 1 defense plays); returns when the
// user leaves.
extern "C" void ovl_b_func_80303A40(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80303A40, 0x80303A40) {
        {
            const uint32_t side = low(ctx->r4) != 0 ? 1 : 0;
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_side) = side;
            frame_word(rdram, ctx, frame_rebuild) = 1;
            const int32_t team = as_signed(word(rdram, test_team));
            word(rdram, main_segment::team_id) = team < 0 ? 0 : static_cast<uint32_t>(team);
            word(rdram, main_segment::team_b) = word(rdram, main_segment::team_id);
        }
        for (;;) {
            if (frame_word(rdram, ctx, frame_rebuild) != 0) {
                frame_word(rdram, ctx, frame_rebuild) = 0;
                set_arguments(ctx, menu_owner);
                QUARN_CALL(buttons, ovl_b_func_80309FBC);
                set_arguments(ctx, frame_word(rdram, ctx, frame_side));
                QUARN_CALL(diagram, ovl_b_func_803074B4);
                set_arguments(ctx, frame_word(rdram, ctx, frame_side));
                QUARN_CALL(first_test_panel, ovl_b_func_8030CFBC);
            }
            QUARN_CALL(recolour, ovl_b_func_80303F88);
            QUARN_CALL(choose, ovl_b_func_8030A174);
            main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, choice_cue, choice_volume,
                                            choice_screen::pan_centre, choice_priority);
            QUARN_CALL(choice_cue, func_8027BF6C);
            set_arguments(ctx, word(rdram, record(rdram) + menu_record::cursor), editor_sprite_flags);
            QUARN_CALL(flash, ovl_b_func_8030A55C);
            word(rdram, menu_choice) = word(rdram, record(rdram) + menu_record::cursor);

            if (word(rdram, menu_choice) == test_drive) {
                derive_opponent(rdram, frame_word(rdram, ctx, frame_side));
                {
                    const uint32_t value =
                        word(rdram, side_state(frame_word(rdram, ctx, frame_side)) + test_state::start_value);
                    word(rdram, main_segment::situation::game_clock) = test_clock;
                    for (uint32_t player = 0; player < ports; ++player)
                        word(rdram, main_segment::match_record_ports + 4 * player) = 0xFFFFFFFF;
                    word(rdram, main_segment::situation::scrimmage_yard) = value;
                    word(rdram, main_segment::situation::scrimmage_display) = value;
                }
                set_arguments(ctx, drive_delay);
                QUARN_CALL(drive_delay, process_sleep);
                set_arguments(ctx, 0);
                QUARN_CALL(display_off, func_802741B0);
                set_test_players(rdram, true);
                set_arguments(ctx, 0, frame_word(rdram, ctx, frame_side));
                QUARN_CALL(drive, ovl_b_func_8030A6E8);
                set_arguments(ctx, frame_word(rdram, ctx, frame_side));
                QUARN_CALL(drive_banner, ovl_b_func_8030A890);
                set_test_players(rdram, false);
                frame_word(rdram, ctx, frame_rebuild) = 1;
                word(rdram, current_menu) = first_test_menu + frame_word(rdram, ctx, frame_side);
                word(rdram, record(rdram) + menu_record::disabled + 4 * opponent_play) =
                    word(rdram, main_segment::game_phase) == phase_without_opponent ? opponent_item_disabled : 0;
            } else if (word(rdram, menu_choice) == start_value) {
                set_arguments(ctx, frame_word(rdram, ctx, frame_side));
                QUARN_CALL(start_value, ovl_b_func_8030C788);
                {
                    const uint32_t side = frame_word(rdram, ctx, frame_side);
                    word(rdram, side_state(side) + test_state::start_value) = low(ctx->r2);
                    state_flags(rdram, side) =
                        static_cast<uint8_t>(state_flags(rdram, side) | test_state::start_value_picked);
                }
            } else if (word(rdram, menu_choice) == opponent_play) {
                frame_word(rdram, ctx, frame_rebuild) = 1;
                word(rdram, current_menu) = first_test_menu + frame_word(rdram, ctx, frame_side);
                set_test_players(rdram, true);
                word(rdram, main_segment::situation::down) = 1;
                word(rdram, main_segment::offense_team) = frame_word(rdram, ctx, frame_side) == 0 ? 1 : 0;
                set_arguments(ctx, first_port_user(rdram));
                QUARN_CALL(default_playbook, func_8024D3D4);
                QUARN_CALL(choose_in_match, load_overlay_b_3);
                main_segment::set_sprite_arguments(rdram, ctx, backdrop_image, 0.0f, 384.0f, 500.0f, backdrop_group);
                QUARN_CALL(choice_backdrop, func_8027785C);
                set_arguments(ctx, frame_word(rdram, ctx, frame_side));
                QUARN_CALL(choice_banner, ovl_b_func_8030A890);
                set_test_players(rdram, false);
                set_arguments(ctx, frame_word(rdram, ctx, frame_side));
                QUARN_CALL(choice_diagram, ovl_b_func_803074B4);
                {
                    const uint32_t side = frame_word(rdram, ctx, frame_side);
                    word(rdram, side_state(side) + test_state::opponent_play) = word(rdram, main_segment::side_play);
                    state_flags(rdram, side) =
                        static_cast<uint8_t>(state_flags(rdram, side) | test_state::opponent_chosen);
                }
            } else if (word(rdram, menu_choice) == leave) {
                set_arguments(ctx, menu_owner, 0xFFFFFFFF);
                QUARN_CALL(buttons_gone, func_80278088);
                set_arguments(ctx, menu_owner, 0xFFFFFFFF);
                QUARN_CALL(labels_gone, func_8027A010);
                set_arguments(ctx, panel_text_owner, 0xFFFFFFFF);
                QUARN_CALL(panel_texts_gone, func_8027A010);
                word(rdram, record(rdram) + menu_record::cursor) = 0;
                break;
            }
            set_arguments(ctx, frame_word(rdram, ctx, frame_side));
            QUARN_CALL(test_panel, ovl_b_func_8030CFBC);
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }
        close_frame(ctx, frame_size);
    }
}

// a1 = the editor side: one test drive of the edited play, back in the
// front end afterwards.
extern "C" void ovl_b_func_8030A6E8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030A6E8, 0x8030A6E8) {
        {
            const uint32_t side = low(ctx->r5) != 0 ? 1 : 0;
            open_frame(ctx, drive_frame_size);
            frame_word(rdram, ctx, drive_frame_side) = side;
        }
        set_arguments(ctx, side_group + frame_word(rdram, ctx, drive_frame_side), 0xFFFFFFFF);
        QUARN_CALL(side_released, func_80276478);
        set_arguments(ctx, screen_group, 0xFFFFFFFF);
        QUARN_CALL(screen_released, func_80276478);
        QUARN_CALL(screen_reset, func_80248F58);
        set_arguments(ctx, 1);
        QUARN_CALL(tick, process_sleep);
        set_arguments(ctx, play_edit_buffer, frame_word(rdram, ctx, drive_frame_side));
        QUARN_CALL(convert, func_8025032C);
        {
            const uint32_t side = frame_word(rdram, ctx, drive_frame_side);
            const uint32_t opponent = word(rdram, side_state(side) + test_state::opponent_play);
            // The side's own play always lands in the first side's word.
            if (side == 0)
                set_arguments(ctx, own_play_records, opponent, 0);
            else
                set_arguments(ctx, opponent, defense_test_play, 1);
        }
        QUARN_CALL(match, load_overlay_b_2);
        set_arguments(ctx, side_group + frame_word(rdram, ctx, drive_frame_side), 0xFFFFFFFF);
        QUARN_CALL(side_held, func_802763AC);
        if (as_signed(word(rdram, test_team)) >= 0) {
            set_owned_sprite_arguments(
                rdram, ctx, word(rdram, main_segment::team_records + 100 * word(rdram, test_team) + team_emblem),
                110.0f, 45.0f, 190.0f, editor_sprite_flags, emblem_owner);
            QUARN_CALL(emblem, func_8024D610);
        }
        set_arguments(ctx, screen_group, 0xFFFFFFFF);
        QUARN_CALL(screen_held, func_802763AC);
        main_segment::set_sprite_arguments(rdram, ctx, backdrop_image, 0.0f, 384.0f, 500.0f, backdrop_group);
        QUARN_CALL(backdrop, func_8027785C);
        close_frame(ctx, drive_frame_size);
    }
}
