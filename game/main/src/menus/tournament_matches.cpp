// The tournament's match cycle: starting the next match from the tournament
// menu, entering a finished match into the bracket and the participants'
// statistics, and the champion screen after the final.
#include "menu_code.hpp"

#include <main_segment/tournament.hpp>
#include <main_segment/menu_names.hpp>

using namespace main_segment;
using namespace main_segment::tournament;

namespace {

// Takes the chosen match from its start to its entry in the bracket. func_80261558 runs the
// pre-match screen and the match; func_802617C4 then finds the node through func_80260944, adds
// both sides' figures with add_match and moves the winner up, going on to func_80261B2C only after
// the final. Two short entries share tournament_item_screen, which ends by starting the main menu
// again. Whatever is needed after a QUARN_CALL is kept in frame words, because registers are
// reused by the calls.
constexpr uint32_t start_frame_size = 0x28;
constexpr uint32_t frame_player = 0x20;

constexpr uint32_t full_wipe = 2;
constexpr uint32_t music_cue = 9;
constexpr uint32_t music_volume = 0xB4;
constexpr uint32_t music_pan = 0x7F;
constexpr uint32_t music_control = 0x8000;
constexpr uint32_t setup_blocks[4] = {0x802BE440, 0x802E03F8, 0x802CA790, 0x802EB2A0};
constexpr uint32_t setup_block_size = 60;
constexpr uint32_t play_the_match = 1;

// The match statistics of a side, offsets in its team statistics record.
namespace match_statistic {
// These offsets are read as words and differ from the participant's: yardage is at 0x4C here and
// at 0x20 there.
inline constexpr uint32_t touchdown_passes = 0x0C;
inline constexpr uint32_t statistic_a = 0x2C;
inline constexpr uint32_t interceptions = 0x3C;
inline constexpr uint32_t yardage = 0x4C;
inline constexpr uint32_t attempts = 0x50;
inline constexpr uint32_t completions = 0x54;
inline constexpr uint32_t passing_yards = 0x58;
inline constexpr uint32_t statistic_b = 0x68;
} // namespace match_statistic

// Name record fields the match adds to.
namespace name_record {
// Only two bytes separate statistic_a from statistic_b, so both must be added with add_half; a
// word write to the first would run into the second.
inline constexpr uint32_t statistic_a = 0x18;
inline constexpr uint32_t statistic_b = 0x1A;
inline constexpr uint32_t passing_yards = 0x1C;
inline constexpr uint32_t yardage = 0x20;
inline constexpr uint32_t attempts = 0x28;
inline constexpr uint32_t completions = 0x2C;
inline constexpr uint32_t touchdown_passes = 0x30;
inline constexpr uint32_t interceptions = 0x34;
} // namespace name_record

constexpr uint32_t record_frame_size = 0x20;
// Both durations are multiplied by the tick rate before use: at 60 ticks a second they give 600
// and 3600.
constexpr uint32_t champion_seconds = 10;
constexpr uint32_t champion_minute = 60;

constexpr uint32_t champion_frame_size = 0x38;
constexpr uint32_t frame_minimum = 0x20;
constexpr uint32_t frame_champion = 0x24;
// Serves twice: first as the index of the text line being printed, then as the count of ticks
// waited.
constexpr uint32_t frame_tick = 0x28;
constexpr uint32_t frame_background = 0x2C;
constexpr uint32_t frame_leave = 0x30;
constexpr uint32_t champion_menu_cursor = 3;
constexpr uint32_t background_image = 0x0A0004DC;
constexpr float background_y = 384.0f;
constexpr float background_z = 100.0f;
constexpr uint32_t champion_font = 6;
constexpr uint32_t champion_owner = 0x694;
constexpr int32_t champion_x = 132;
constexpr float champion_z = 99.0f;
// Runs parallel to champion_y, one entry for each of the three lines that the printing loop
// counts.
constexpr uint32_t champion_formats[3] = {0x802AC480, participant_format, 0x802AC49C};
constexpr int32_t champion_y[3] = {230, 200, 175};
// Keeps the upper four bits of each byte: 0x10 in the lowest byte counts as held, 0x01 does not.
constexpr uint32_t held_buttons = 0xF0F0F0F0;

constexpr uint32_t item_frame_size = 0x28;
// The next word, at 0x24, holds which of the two screens was asked for; it is the last word of the
// 0x28 frame.
constexpr uint32_t frame_item_player = 0x20;

// The two sides' records lie one after the other, so side 1 starts team_statistics_size bytes
// after side 0.
uint32_t side_statistic(uint32_t side, uint32_t offset) { return team_stats + team_statistics_size * side + offset; }

// Overwrites the argument and result registers, so a caller must first save what it still needs
// from them.
uint32_t points(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    set_arguments(ctx, side);
    func_8024D508(rdram, ctx);
    return low(ctx->r2);
}

// Sums wrap, so an amount holding a negative number subtracts: 20 plus 0xFFFFFFFB (-5) gives 15.
void add_word(uint8_t* rdram, uint32_t address, uint32_t amount) { word(rdram, address) += amount; }
void add_half(uint8_t* rdram, uint32_t address, uint32_t amount) {
    // Only the low 16 bits are kept: 65535 plus 1 becomes 0, and the neighbouring halfword is not
    // disturbed.
    half(rdram, address) = static_cast<uint16_t>(half(rdram, address) + amount);
}

// One side's match into its participant's record.
void add_match(uint8_t* rdram, uint32_t record, uint32_t side, uint32_t own_points, uint32_t other_points) {
    // Holds only for sides 0 and 1; any other value would wrap and lead outside the two records.
    const uint32_t other = 1 - side;
    add_half(rdram, record + name_record::statistic_a, word(rdram, side_statistic(side, match_statistic::statistic_a)));
    add_word(rdram, record + name_record::passing_yards,
             word(rdram, side_statistic(side, match_statistic::passing_yards)));
    add_word(rdram, record + name_record::yardage, word(rdram, side_statistic(side, match_statistic::yardage)));
    add_half(rdram, record + name_record::statistic_b, word(rdram, side_statistic(side, match_statistic::statistic_b)));
    add_word(rdram, record + name_record::attempts, word(rdram, side_statistic(side, match_statistic::attempts)));
    add_word(rdram, record + name_record::completions, word(rdram, side_statistic(side, match_statistic::completions)));
    add_word(rdram, record + name_record::touchdown_passes,
             word(rdram, side_statistic(side, match_statistic::touchdown_passes)));
    // The one figure taken from the other side's record: what stands there for side 1 is added to
    // side 0's participant.
    add_word(rdram, record + name_record::interceptions,
             word(rdram, side_statistic(other, match_statistic::interceptions)));
    add_half(rdram, record + player_record::points_for, own_points);
    add_half(rdram, record + player_record::points_against, other_points);
    add_half(rdram, record + player_record::played, 1);
}

void set_display(uint8_t* rdram, dideve_context* ctx, uint32_t on) {
    set_arguments(ctx, on);
    func_802741B0(rdram, ctx);
}

} // namespace

// a0 the controlling player: prepares and starts the chosen match, or goes
// back to the main menu when the players turn back at the pre-match screen;
// either way the calling process ends.
extern "C" void func_80261558(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80261558, 0x80261558) {
        {
            // Saved before set_arguments replaces a0; the way back to the main menu needs it much
            // later.
            const uint32_t player = low(ctx->r4);
            open_frame(ctx, start_frame_size);
            frame_word(rdram, ctx, frame_player) = player;
            set_arguments(ctx, full_wipe);
            func_80261CA0(rdram, ctx);
        }
        // An answer of 0 means that the cover has still to be run; otherwise it is skipped.
        if (low(ctx->r2) == 0) {
            set_display(rdram, ctx, 1);
            QUARN_CALL(cover, func_80261CB4);
        }
        set_display(rdram, ctx, 0);
        QUARN_CALL(scene_reset, func_80248F58);
        set_arguments(ctx, 1);
        QUARN_CALL(settle, process_sleep);
        func_8027BB48(rdram, ctx);
        // Four arguments fill a0 to a3, so the fifth has to go on the stack.
        set_arguments(ctx, voice_bank, music_cue, music_volume, music_pan);
        set_stack_arguments(rdram, ctx, {music_control});
        QUARN_CALL(music, func_8027BF6C);
        // The loop variable can be a plain local because the call inside is not a QUARN_CALL; a
        // resumable one would need its index in the frame.
        for (uint32_t block : setup_blocks) {
            set_arguments(ctx, block, setup_block_size);
            func_8024A1F0(rdram, ctx);
        }
        QUARN_CALL(closed_wipe, func_80261EBC);
        QUARN_CALL(pre_match, func_80265150);
        // The pre-match screen's answer is still in v0 here and must be tested before another call
        // replaces it.
        if (low(ctx->r2) == play_the_match) {
            QUARN_CALL(stop_idle, func_8025A3EC);
            QUARN_CALL(rumble_notice, ovl_b_func_802F8D24);
            QUARN_CALL(select_sides, ovl_b_func_802F8594);
            QUARN_CALL(versus, func_8024C264);
            QUARN_CALL(match, func_8024922C);
            set_arguments(ctx, 1);
            QUARN_CALL(after_match, process_sleep);
        } else {
            QUARN_CALL(cover_again, func_80261CB4);
            // The player is handed on as word 0. Word 1 is 0 here, while tournament_item_screen
            // passes 1 to the same entry.
            set_process_arguments(rdram, ctx, tournament_menu_name, restart_id, mode_menu_restart_entry,
                                  {frame_word(rdram, ctx, frame_player), 0, 0, 0});
            QUARN_CALL(main_menu, func_802740D4);
        }
        QUARN_CALL(end, func_80273D04);
        close_frame(ctx, start_frame_size);
    }
}

// Enters the finished match into the bracket and the participants'
// statistics; after the final, shows the champion. A drawn match changes
// nothing.
extern "C" void func_802617C4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802617C4, 0x802617C4) {
        open_frame(ctx, record_frame_size);
        {
            func_80260944(rdram, ctx);
            // An unused slot of open_matches holds 0, which the range test below turns down. The
            // remainder test refuses an address inside a node, and the order of the tests keeps
            // child_occupant from reading through an unchecked address.
            const uint32_t node = low(ctx->r2);
            // The chosen match must be a pairing of two known sides.
            const bool pairing = node >= nodes && node < node_address(node_count) && (node - nodes) % node_size == 0 &&
                                 child_occupant(rdram, node, first_child) != none &&
                                 child_occupant(rdram, node, second_child) != none;
            const uint32_t side_a = points(rdram, ctx, 0);
            const uint32_t side_b = points(rdram, ctx, 1);
            // Leaves before anything is added. After a draw the node has no occupant still, so
            // func_8026120C can list the match again.
            if (!pairing || side_a == side_b) {
                close_frame(ctx, record_frame_size);
                return;
            }
            // These are node indices of the two children, not participants; child_occupant gives
            // the participant sitting in each.
            const uint32_t a = static_cast<uint32_t>(child(rdram, node, first_child));
            const uint32_t b = static_cast<uint32_t>(child(rdram, node, second_child));
            add_match(rdram, participant(static_cast<uint32_t>(child_occupant(rdram, node, first_child))), 0, side_a,
                      side_b);
            add_match(rdram, participant(static_cast<uint32_t>(child_occupant(rdram, node, second_child))), 1, side_b,
                      side_a);
            const uint32_t winner = node_address(side_a > side_b ? a : b);
            // The winner of this match in whichever round; it is the tournament's champion only if
            // the node turns out to be the final.
            const uint32_t champion = participant(static_cast<uint32_t>(occupant_of(rdram, winner)));
            add_half(rdram, champion + player_record::won, 1);
            // Wins are counted on the winner's own child node, so each side of a pairing has its
            // separate count.
            byte(rdram, winner + series_count) += 1;
            // Without the series flag one win is enough. With it the second win decides: after 1-0
            // the count is 1 and the match stays open, though its statistics have already been
            // added.
            const bool moves_on = byte(rdram, series_flag) == 0 || byte(rdram, winner + series_count) == 2;
            if (!moves_on) {
                close_frame(ctx, record_frame_size);
                return;
            }
            // Decides the pairing: func_8026120C no longer lists this node, and the winner becomes
            // a known side of the parent's pairing.
            byte(rdram, node + occupant) = byte(rdram, winner + occupant);
            // Only the final has no parent, so every earlier round ends here.
            if (node_byte(rdram, node, parent) != none) {
                close_frame(ctx, record_frame_size);
                return;
            }
            const uint32_t rate = word(rdram, boot::tick_rate);
            set_arguments(ctx, champion_seconds * rate, champion_minute * rate, champion);
        }
        QUARN_CALL(champion, func_80261B2C);
        QUARN_CALL(tournament_screens, load_overlay_c);
        set_arguments(ctx, 1);
        // Rebuilds the list now that the final has an occupant; the earlier returns leave
        // open_matches as it was.
        func_8026120C(rdram, ctx);
        close_frame(ctx, record_frame_size);
    }
}

// a0 the fewest ticks, a1 not used, a2 the champion's record: the champion
// screen, until a button is held after those ticks.
extern "C" void func_80261B2C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80261B2C, 0x80261B2C) {
        {
            const uint32_t minimum = low(ctx->r4);
            const uint32_t champion = low(ctx->r6);
            open_frame(ctx, champion_frame_size);
            frame_word(rdram, ctx, frame_minimum) = minimum;
            frame_word(rdram, ctx, frame_champion) = champion;
            word(rdram, tournament_menu_cursor) = champion_menu_cursor;
        }
        QUARN_CALL(scene_reset, func_80248F58);
        set_sprite_arguments(rdram, ctx, background_image, 0.0f, background_y, background_z, 0);
        QUARN_CALL(background, func_8027785C);
        // The handle is kept for the deletion at the end, since the next calls overwrite v0.
        frame_word(rdram, ctx, frame_background) = low(ctx->r2);
        set_arguments(ctx, champion_font);
        func_802796A4(rdram, ctx);
        // The same number is given to func_8027A010 at the end to delete the lines, so the two
        // uses must agree.
        set_arguments(ctx, champion_owner);
        func_80279748(rdram, ctx);
        // The index lives in the frame because printing a line is a resumable call within the
        // loop.
        for (frame_word(rdram, ctx, frame_tick) = 0; frame_word(rdram, ctx, frame_tick) < 3;
             ++frame_word(rdram, ctx, frame_tick)) {
            {
                const uint32_t line = frame_word(rdram, ctx, frame_tick);
                set_arguments(ctx, static_cast<uint32_t>(champion_x), static_cast<uint32_t>(champion_y[line]),
                              float_bits(champion_z));
                func_80279670(rdram, ctx);
                // A participant's record begins with its name, so the record's address also serves
                // as the address of the text to print.
                set_arguments(ctx, champion_formats[line], 10, 0xFFFFFFFF, frame_word(rdram, ctx, frame_champion));
            }
            QUARN_CALL(line, func_8027A374);
        }
        // The printing loop left 3 here; without the reset the wait would be three ticks short.
        frame_word(rdram, ctx, frame_tick) = 0;
        frame_word(rdram, ctx, frame_leave) = 0;
        while (frame_word(rdram, ctx, frame_leave) == 0) {
            {
                // A button held on any controller, once the fewest ticks
                // have passed, makes this tick the last.
                func_80276ED8(rdram, ctx);
                const bool held = (low(ctx->r2) & held_buttons) != 0;
                // The comparison is strict: with a minimum of 600, the first tick that can end the
                // screen is number 601. A button already held by then counts, and with none held
                // the screen stays. Setting a flag instead of leaving at once lets the last tick
                // sleep too.
                if (held && frame_word(rdram, ctx, frame_tick) > frame_word(rdram, ctx, frame_minimum))
                    frame_word(rdram, ctx, frame_leave) = 1;
                frame_word(rdram, ctx, frame_tick) += 1;
            }
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }
        set_arguments(ctx, frame_word(rdram, ctx, frame_background));
        QUARN_CALL(delete_background, func_80277DE0);
        set_arguments(ctx, champion_owner, 0xFFFFFFFF);
        QUARN_CALL(delete_lines, func_8027A010);
        close_frame(ctx, champion_frame_size);
    }
}

// The tournament overlay's item screens' common body: a0 the item's
// argument words (word 0 the player), a1 = 0 for the first screen, 1 for
// the second. The main menu is started again afterwards.
extern "C" void tournament_item_screen(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(tournament_item_screen, 0xC1000040) {
        {
            // Both arguments are fetched before the calls below reuse a0 and a1, the player
            // through the pointer in a0.
            const uint32_t player = word(rdram, low(ctx->r4));
            const uint32_t second = low(ctx->r5);
            open_frame(ctx, item_frame_size);
            frame_word(rdram, ctx, frame_item_player) = player;
            frame_word(rdram, ctx, frame_item_player + 4) = second;
            // Stays 1 for as long as the screen runs and is cleared before the main menu is
            // started.
            word(rdram, option_running) = 1;
            set_display(rdram, ctx, 0);
        }
        // Has to precede the choice below, as both screens are functions of this overlay.
        QUARN_CALL(tournament_screens, load_overlay_c);
        QUARN_CALL(fonts, func_8025A19C);
        // Set only now, because the two calls above may have changed a0; either screen gets the
        // player there.
        set_arguments(ctx, frame_word(rdram, ctx, frame_item_player));
        if (frame_word(rdram, ctx, frame_item_player + 4) == 0) {
            QUARN_CALL(first_screen, ovl_c_func_802F2A70);
        } else {
            QUARN_CALL(second_screen, ovl_c_func_802F2FB0);
        }
        word(rdram, option_running) = 0;
        set_display(rdram, ctx, 0);
        set_process_arguments(rdram, ctx, tournament_menu_name, restart_id, mode_menu_restart_entry,
                              {frame_word(rdram, ctx, frame_item_player), 1, 0, 0});
        QUARN_CALL(main_menu, func_802740D4);
        close_frame(ctx, item_frame_size);
    }
}

extern "C" void func_802616AC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802616AC, 0x802616AC) {
        // Only a1 is chosen here; a0 passes through untouched with the address of the argument
        // words.
        ctx->r5 = 0;
        QUARN_CALL(screen, tournament_item_screen);
    }
}

extern "C" void func_80261738(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80261738, 0x80261738) {
        ctx->r5 = 1;
        QUARN_CALL(screen, tournament_item_screen);
    }
}
