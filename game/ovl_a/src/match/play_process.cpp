// The play process: it sets the match up, then runs it play by play (the
// play's set-up and kickoffs, the pre-snap rounds, the live play, the
// result's bookkeeping and the clock check), and when the match is over it
// hands the game back to the front end and ends. Everything it needs after
// a call that can wait lives in its frame or in the match's words.
#include "play_words.hpp"

#include <ovl_a/display_names.hpp>
#include <ovl_a/match_hooks.hpp>

#include <resumable/resumable.hpp>

#include <array>

namespace ovl_a {

namespace {

// The frame: outgoing stack arguments, then the process's own words.
constexpr uint32_t frame_size = 0x40;
// These offsets count from the stack pointer once open_frame has lowered it. The assertion below
// keeps the first of them clear of the area where stack arguments are written, and the last word
// ends at 0x38, inside the 0x40 bytes of the frame.
constexpr uint32_t frame_first_kickoff = 0x20;
constexpr uint32_t frame_after_halftime = 0x24;
constexpr uint32_t frame_match_type = 0x28;
constexpr uint32_t frame_index = 0x2C;
constexpr uint32_t frame_turnover = 0x30;
constexpr uint32_t frame_period_end = 0x34;
static_assert(frame_first_kickoff >= outgoing_area);

// A process the play process starts: its name, id and entry.
struct ProcessStart {
    uint32_t name;
    uint32_t id;
    uint32_t entry;
};

constexpr uint32_t any = 0xFFFFFFFF;
// Used as a mask, this drops the low four bits of an id, so 0xF10 to 0xF1F all agree with 0xF10;
// the all-ones value above drops no bit.
constexpr uint32_t group_mask = 0xFFFFFFF0;

// The standing processes of the match, in the order they start, with the
// creation form and the priority each gets (0: the form's own); the
// controllers' display objects are made before the scoring process.
enum class Creation { at_head, after_current, larger_stack };
// The name and entry of each row are addresses in the game's own memory, kept as 32-bit numbers
// and handed on as such.
struct StandingProcess {
    ProcessStart start;
    Creation creation;
    uint32_t priority;
};
constexpr uint32_t default_priority = 0;
constexpr StandingProcess standing_processes[] = {
    {{0x803377B8, 0x900, 0x80326A30}, Creation::at_head, 0x28},             // ball
    {{0x803377C0, 0xA00, 0x8031DFD0}, Creation::at_head, 0x23},             // player contact
    {{0x803377C8, 0x1400, 0x80319094}, Creation::after_current, 5},         // camera
    {{0x803377D0, 0x502, 0x802FB6A8}, Creation::larger_stack, 0x1D},        // culling
    {{0x803377D8, 0x500, 0x802FDD04}, Creation::at_head, 0xF},              // players
    {{0x803377E0, 0xF81, 0x8032AA60}, Creation::at_head, 0x1E},             // ground markings
    {{0x803377E8, 0xF00, 0x80303644}, Creation::at_head, default_priority}, // scoring
    {{0x803377F0, 0x700, 0x8030AE40}, Creation::at_head, default_priority}, // markers
    {{0x803377F8, 0xFD0, 0x8030C214}, Creation::at_head, default_priority}, // possession box
};
// An index into the table above: the scoring row is number 6, counted from 0. Adding, removing or
// moving a row ahead of it means changing this number too.
constexpr uint32_t controller_objects_before = 6;
constexpr uint32_t culling_extra_stack = 0x1000;

// The processes of each play.
constexpr ProcessStart play_help_process{0x80337800, 0xF9B, 0x8030E3BC};
constexpr ProcessStart snap_watch_process{0x80337808, 0, 0x803057A4};
constexpr ProcessStart labels_process{0x80337810, 0xF80, 0x80324FE0};
constexpr ProcessStart pass_buttons_process{0x80337818, 0xF82, 0x802FE204};
constexpr ProcessStart line_process{0x80337824, 0x800, 0x8030ABD0};
constexpr ProcessStart presnap_cue_process{0x8033782C, 0x580, 0x802F0B10};
constexpr ProcessStart shared_team_process{0x80337834, 0xF9A, 0x8030E0C4};
// The meter and the gauge below share one name and the id 0xF70, so the single kill by that id in
// a restarted pre-snap round is meant for both.
constexpr ProcessStart place_kick_meter_process{0x8033783C, 0xF70, 0x803071A4};
constexpr ProcessStart punt_gauge_process{0x8033783C, 0xF70, 0x80306878};
constexpr ProcessStart streak_effect_process{0x80337844, 0xF98, 0x802F8460};
constexpr ProcessStart front_end_process{0x8033784C, 0x100, main_segment::front_end_entry};
constexpr ProcessStart mode_menu_process{0x80337854, 0xC00, main_segment::mode_menu_restart_entry};

constexpr uint32_t menu_process_id = 0xC00;
constexpr uint32_t block_objects = 0x4E3F;
constexpr uint32_t front_end_objects = 5000;
// The order matters: without four-player mode the loop in the set-up stops after the first four
// entries, so 7 and 8 are reached only in that mode.
constexpr uint32_t front_end_owners[] = {0x59, 6, 5, 4, 7, 8};
constexpr uint32_t two_port_owners = 4;
constexpr uint32_t match_set_up_ticks = 10;
constexpr uint32_t display_on = 1;
constexpr uint32_t wipe_closed = 2;
constexpr uint32_t per_play_group = 0x950;
constexpr uint32_t per_play_hooks = 0x450;
constexpr uint32_t kick_objects = 0x800;
constexpr uint32_t kick_processes = 0xF10;
constexpr uint32_t every_play_end = 0xF99;
constexpr uint32_t settle_ticks = 2;
constexpr uint32_t plays_presented = 1;
constexpr uint32_t presentation_removed = 0;
// Each pair is the two arguments of one wait call. The short pair is taken when the play's
// presentation returns 0, the long one for any other result.
constexpr uint32_t short_wait[2] = {30, 120};
constexpr uint32_t long_wait[2] = {70, 145};
// The bits 0x04 and 0x10 of the next mask are also in this one. A play set with only 0x02 or 0x20
// thus has the markers turned off before the snap and on again when the play goes live, while one
// with 0x04 or 0x10 gets no call to turn them on there.
constexpr uint32_t presnap_blocking_flags = 0x36;
constexpr uint32_t markers_shown_flags = 0x14;
constexpr uint32_t match_type_front_end = 1;
constexpr uint32_t match_type_mode_menu = 2;

// The match's cues.
struct Cue {
    uint32_t bank;
    uint32_t cue;
    uint32_t volume;
    uint32_t pan;
    uint32_t control;
};
constexpr Cue kickoff_music{final_sound_bank, 0, 0xE1, 0x7F, 0x8000};
constexpr Cue crowd_start{second_bank, 1, 0x87, 0x7F, 0x8080};
constexpr Cue play_call_cue{menu_bank_name, 0x17, 0xB4, 0x7F, 2};
constexpr Cue streak_ended_cue{effects_bank, 0xC2, 0xFF, 0x7F, 4};
constexpr Cue streak_started_cue{commentary_bank, 0xB9, 0xFF, 0x7F, 0xE284};
constexpr Cue streak_player_cue{effects_bank, 0xC0, 0xFF, 0x7F, 2};
constexpr uint32_t streak_effect_bone = 6;
constexpr uint32_t streak_effect_kind = 4;

// Only loads the arguments. The call that uses them has to be the next one made, because any other
// call may overwrite the argument registers.
void set_cue(uint8_t* rdram, dideve_context* ctx, const Cue& cue) {
    set_cue_arguments(rdram, ctx, cue.bank, cue.cue, cue.volume, cue.pan, cue.control);
}

// Like set_cue, this starts nothing by itself: the caller follows it with the creation call of its
// choice. The four extra arguments go to the new process and are zero unless given.
void set_start(uint8_t* rdram, dideve_context* ctx, const ProcessStart& start,
               std::array<uint32_t, 4> arguments = {0, 0, 0, 0}) {
    set_process_arguments(rdram, ctx, start.name, start.id, start.entry, arguments);
}

// Looks the row up through the index in the frame at every use, so no reference to it has to
// outlast a call that can wait.
const StandingProcess& standing(uint8_t* rdram, dideve_context* ctx) {
    return standing_processes[frame_word(rdram, ctx, frame_index)];
}

// Start handlers of a waiting play: on unless the opening kickoff, the
// kickoff after halftime or the play-call help is on.
uint32_t presnap_handlers(uint8_t* rdram, dideve_context* ctx) {
    // Both frame words are tested before the process lookup, so no lookup is made during those two
    // kickoffs. Otherwise a lookup result of 0, meaning no help process was found, gives 1.
    if (frame_word(rdram, ctx, frame_first_kickoff) != 0 || frame_word(rdram, ctx, frame_after_halftime) != 0)
        return 0;
    return call_with(rdram, ctx, func_80274DD4, play_help_process.id, any) == 0 ? 1 : 0;
}

// Compares with the value stored in the frame by the clock check. The branches make calls that can
// wait, so the answer is kept there as a plain word and not in a C++ local.
bool ending(uint8_t* rdram, dideve_context* ctx, PeriodEnd end) {
    return frame_word(rdram, ctx, frame_period_end) == static_cast<uint32_t>(end);
}

// After the fourth quarter and each overtime period the next kickoff's
// receiving team is drawn.
void kick_off_at_random(uint8_t* rdram, dideve_context* ctx) {
    // One draw, 0 or 1, feeds both words, so the team on offense and the next possession agree.
    // Two separate draws could differ.
    const uint32_t receiving = call_with(rdram, ctx, rand_mod, 2);
    word(rdram, offense_team) = receiving;
    word(rdram, possession_next) = receiving;
    word(rdram, play_kind) = kind_kickoff;
}

} // namespace

} // namespace ovl_a

using namespace ovl_a;

// Control runs from the set-up into one loop pass per play, and leaves through the front-end
// hand-over at the bottom. The gotos within a pass skip stages that a kind of play does not need.
// A C++ local must not be relied on across a QUARN_CALL; put such a value in a frame word.
extern "C" void ovl_a_func_802FEF08(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FEF08, 0x802FEF08) {
        open_frame(ctx, frame_size);

        // The match's set-up.
        frame_word(rdram, ctx, frame_first_kickoff) = 1;
        QUARN_CALL(release_records, func_80275630);
        // The first floating-point argument travels in f12, so it is set by hand just before the
        // call that takes it.
        ctx->f12.fl = 0.0f;
        func_80279730(rdram, ctx);
        frame_word(rdram, ctx, frame_after_halftime) = 0;
        // The type is asked once and kept for set_up_match_words here and begin_play_words at
        // every play. The hand-over at the end asks for it again instead of using this copy.
        frame_word(rdram, ctx, frame_match_type) = call_with(rdram, ctx, func_8025A26C);
        set_up_match_words(rdram, ctx, frame_word(rdram, ctx, frame_match_type));
        call_with(rdram, ctx, ovl_a_func_802F8670);
        QUARN_CALL(uniforms, ovl_a_func_80302ED4);
        QUARN_CALL(old_texts, ovl_a_func_80302F54);
        QUARN_CALL(stadium_first, ovl_a_func_8032395C);
        // Reads the id of the home side's team: team_id is an array of 4-byte words indexed by
        // home_side, so side 1 reads the word at team_id + 4.
        set_arguments(ctx, word(rdram, team_id + 4 * word(rdram, home_side)));
        QUARN_CALL(stadium, ovl_a_func_803234E0);
        QUARN_CALL(fixed_file, func_80273730);
        QUARN_CALL(images, func_802737B0);
        if (word(rdram, game_phase) != 0) {
            set_arguments(ctx, menu_process_id, any);
            QUARN_CALL(menu_kill, func_80275058);
            QUARN_CALL(wipe, func_80261CB4);
            // The inner call runs first and its result becomes the argument of the load that
            // follows. The crowd bank below is handled in the same way.
            set_arguments(ctx, call_with(rdram, ctx, func_8024DAE4, commentary_bank));
            QUARN_CALL(commentary_bank_load, func_8027BF50);
            set_arguments(ctx, call_with(rdram, ctx, func_8024DB24, crowd_bank));
            QUARN_CALL(crowd_bank_load, func_8027BF50);
        }
        call_with(rdram, ctx, func_80276478, block_objects, any);
        set_arguments(ctx, front_end_objects, any);
        QUARN_CALL(front_end_objects_off, func_80278088);
        // The loop counter sits in the frame because the call in the body can wait. The bound is
        // worked out again on each round: six owners with four_player_mode set, four without.
        for (frame_word(rdram, ctx, frame_index) = 0;
             frame_word(rdram, ctx, frame_index) <
             (word(rdram, four_player_mode) != 0 ? std::size(front_end_owners) : two_port_owners);
             frame_word(rdram, ctx, frame_index) += 1) {
            set_arguments(ctx, front_end_owners[frame_word(rdram, ctx, frame_index)], any);
            QUARN_CALL(front_end_texts_off, func_8027A010);
        }
        set_arguments(ctx, 1);
        QUARN_CALL(music_stop, func_8027C4B4);
        call_with(rdram, ctx, func_8027C4AC, 0x23);
        set_cue(rdram, ctx, kickoff_music);
        QUARN_CALL(music, func_8027BF6C);
        set_cue(rdram, ctx, crowd_start);
        QUARN_CALL(crowd, func_8027BF6C);
        settle_option_codes(rdram, ctx);
        // This stands after the match words are set up, so that the set-up does not write over
        // what is restored, and before any standing process is started. The player records are
        // cleared only after it.
        quarn_checkpoint_restore(rdram);
        call_with(rdram, ctx, func_800268B0, player_records, 0, player_records_size);
        QUARN_CALL(field_drawing, ovl_a_func_80323A44);

        for (frame_word(rdram, ctx, frame_index) = 0;
             frame_word(rdram, ctx, frame_index) < std::size(standing_processes);
             frame_word(rdram, ctx, frame_index) += 1) {
            // Runs once, between the creation of the player-marking processes (index 5) and the
            // scoring process (index 6).
            if (frame_word(rdram, ctx, frame_index) == controller_objects_before) {
                QUARN_CALL(controller_objects, ovl_a_func_8030A0AC);
            }
            if (standing(rdram, ctx).creation == Creation::after_current) {
                set_start(rdram, ctx, standing(rdram, ctx).start);
                QUARN_CALL(standing_after_current, func_80274160);
            } else if (standing(rdram, ctx).creation == Creation::larger_stack) {
                // This form takes five arguments. Four go in registers, with a 0 ahead of the
                // entry, and the extra stack size goes in the frame's outgoing area.
                set_arguments(ctx, standing(rdram, ctx).start.name, standing(rdram, ctx).start.id, 0,
                              standing(rdram, ctx).start.entry);
                set_stack_arguments(rdram, ctx, {culling_extra_stack});
                QUARN_CALL(standing_larger_stack, func_8027427C);
            } else {
                set_start(rdram, ctx, standing(rdram, ctx).start);
                QUARN_CALL(standing_at_head, func_802740D4);
            }
            // All three creation calls leave their result in r2, which is read here as the process
            // to adjust. No other call may come between the creation and this line. A priority of
            // 0 skips the adjustment, as for the last three rows.
            if (standing(rdram, ctx).priority != default_priority)
                call_with(rdram, ctx, func_802754A0, low(ctx->r2), standing(rdram, ctx).priority);
        }

        // The processes just created get ten ticks before the display is turned on.
        set_arguments(ctx, match_set_up_ticks);
        QUARN_CALL(set_up_wait, process_sleep);
        call_with(rdram, ctx, func_802741B0, display_on);
        func_8027BB48(rdram, ctx);

        while (match_goes_on(rdram)) {
            // The top of a play.
            if (call_with(rdram, ctx, func_80261CA0, wipe_closed) != 0) {
                // With the wipe closed, the display is turned on and one tick passes before the
                // wipe is opened, so the opening does not start in the same tick.
                call_with(rdram, ctx, func_802741B0, display_on);
                set_arguments(ctx, 1);
                QUARN_CALL(wipe_wait, process_sleep);
                set_arguments(ctx, 0);
                QUARN_CALL(wipe_open, func_80261DD4);
            }
            // Saved at the top of each pass, before begin_play_words and the play call touch the
            // words, so the saved state lies between two plays and never within one.
            quarn_checkpoint_save(rdram);
            begin_play_words(rdram, ctx, frame_word(rdram, ctx, frame_match_type),
                             frame_word(rdram, ctx, frame_first_kickoff) != 0);
            set_arguments(ctx, per_play_group, any);
            QUARN_CALL(per_play_kill, func_80275058);
            set_arguments(ctx, per_play_hooks, any);
            QUARN_CALL(per_play_hooks_off, func_8027B0DC);

            // A skipped try bypasses the snap, the live play and all the bookkeeping of a result.
            // The kind is set to scrimmage first, so that the next pass does not meet the same try
            // again; the clock check may still turn it into a kickoff.
            if (word(rdram, play_kind) == kind_try && try_skipped(rdram, ctx)) {
                word(rdram, play_kind) = kind_scrimmage;
                goto clock_check;
            }
            if (word(rdram, play_kind) != kind_kickoff) {
                set_cue(rdram, ctx, play_call_cue);
                QUARN_CALL(play_call_cue, func_8027BF6C);
                QUARN_CALL(play_call, ovl_a_func_8032B330);
                if (word(rdram, play_kind) == kind_try) {
                    // A chosen kick has no live play of its own: the try becomes the next kickoff
                    // within the same pass, with offense_team set back to the team that snapped.
                    // If the choice is not a kick, the try goes on to the snap set-up.
                    if (try_kick_chosen(rdram)) {
                        word(rdram, play_kind) = kind_kickoff;
                        word(rdram, offense_team) = word(rdram, snap_offense_team);
                        // With no time left the kickoff is not played, and the clock check decides
                        // what comes next.
                        if (word(rdram, game_clock) == 0)
                            goto clock_check;
                        goto kickoff;
                    }
                } else {
                    count_fourth_down_try(rdram);
                    // A negative port means that no help is wanted; port 0 counts as a valid one.
                    if (play_call_help_port(rdram) >= 0) {
                        set_start(rdram, ctx, play_help_process);
                        QUARN_CALL(play_help_start, func_802740D4);
                    }
                }
                goto snap_set_up;
            }

        kickoff:
            // The opening kickoff takes its own set-up and goes straight to the snap. It asks no
            // onside question, and its music was already started in the match's set-up.
            if (frame_word(rdram, ctx, frame_first_kickoff) != 0) {
                set_up_opening_kickoff(rdram);
                goto snap_set_up;
            }
            // The exclusive or switches the default teammate between 0 and 1, so two such kickoffs
            // in a row bring back the first value.
            if (word(rdram, offense_team) != word(rdram, first_possession))
                word(rdram, default_lead_teammate) ^= 1;
            // No onside kick after halftime.
            if (frame_word(rdram, ctx, frame_after_halftime) == 0 && onside_kick_chosen(rdram, ctx))
                set_up_onside_kickoff(rdram);
            else
                set_up_regular_kickoff(rdram);
            set_arguments(ctx, 1);
            QUARN_CALL(kickoff_music_stop, func_8027C4B4);
            call_with(rdram, ctx, func_8027C4AC, 0x23);
            set_cue(rdram, ctx, kickoff_music);
            QUARN_CALL(kickoff_music, func_8027BF6C);
            call_with(rdram, ctx, ovl_a_func_8030925C, 1);

        snap_set_up:
            // The calls from here to the late play picks run in a fixed order: players, skill
            // levels, snap words, picks, scripts, late picks. A restarted round repeats the
            // players, picks, scripts and late picks in the same order, so a change to the
            // sequence here probably belongs there too.
            QUARN_CALL(players_set_up, ovl_a_func_803026D0);
            word(rdram, late_hit_count) = 0;
            word(rdram, match_abort) = 0;
            QUARN_CALL(skill_levels, ovl_a_func_80324660);
            set_up_snap_words(rdram, ctx);
            QUARN_CALL(play_picks, ovl_a_func_8030EE90);
            QUARN_CALL(opening_scripts, ovl_a_func_803028EC);
            QUARN_CALL(play_picks_late, ovl_a_func_8030F4B0);
            call_with(rdram, ctx, func_8027C41C, word(rdram, sound_start_value));
            set_start(rdram, ctx, snap_watch_process);
            QUARN_CALL(snap_watch_start, func_802740D4);
            // The general reset comes before place_kickoff_ball, so that for a kickoff the ball's
            // placing is what remains.
            reset_ball_for_snap(rdram);
            if (word(rdram, play_kind) == kind_kickoff) {
                // The masks widen both removals to a group of sixteen ids: objects 0x800 to 0x80F
                // and processes 0xF10 to 0xF1F.
                set_arguments(ctx, kick_objects, group_mask);
                QUARN_CALL(kick_objects_off, func_80278088);
                set_arguments(ctx, kick_processes, group_mask);
                QUARN_CALL(kick_processes_kill, func_80275058);
                QUARN_CALL(kick_effects_reset, ovl_a_func_80332B4C);
                place_kickoff_ball(rdram, ctx);
            }
            set_start(rdram, ctx, labels_process);
            QUARN_CALL(labels_start, func_802740D4);
            set_start(rdram, ctx, pass_buttons_process);
            QUARN_CALL(pass_buttons_start, func_802740D4);
            // A try and a kickoff go without these processes. The shared-team process also needs
            // four-player mode.
            if (word(rdram, play_kind) == kind_scrimmage) {
                set_start(rdram, ctx, line_process);
                QUARN_CALL(line_start, func_802740D4);
                set_start(rdram, ctx, presnap_cue_process);
                QUARN_CALL(presnap_cue_start, func_802740D4);
                if (word(rdram, four_player_mode) != 0) {
                    set_start(rdram, ctx, shared_team_process);
                    QUARN_CALL(shared_team_start, func_802740D4);
                }
            }

            // Pre-snap rounds until the snap.
            while (true) {
                // Both processes are started anew in every round, which is why the restart path
                // has to kill them before it comes back here.
                set_start(rdram, ctx, place_kick_meter_process);
                QUARN_CALL(presnap_round_start, func_802740D4);
                set_start(rdram, ctx, punt_gauge_process);
                QUARN_CALL(presnap_moves_start, func_802740D4);
                begin_presnap_round(rdram, ctx, frame_word(rdram, ctx, frame_first_kickoff) != 0);
                set_arguments(ctx, settle_ticks);
                QUARN_CALL(presnap_settle, process_sleep);
                set_arguments(ctx, 1);
                QUARN_CALL(presnap_display, ovl_a_func_8030AD64);
                if (play_set_flags_any(rdram, presnap_blocking_flags)) {
                    call_with(rdram, ctx, ovl_a_func_8030925C, 0);
                    word(rdram, slot_hud_enabled) = 1;
                }
                // Nothing in this loop changes play_state, so the snap has to come from another
                // process during the one-tick sleep. Without that sleep the others would not get
                // to run.
                while (word(rdram, play_state) == phase_set_up && !restart_requested(rdram)) {
                    count_down_presnap(rdram);
                    set_arguments(ctx, 1);
                    QUARN_CALL(presnap_tick, process_sleep);
                    // Decided again on every tick, so the handlers come on soon after the
                    // play-call help closes, without waiting for a new round.
                    call_with(rdram, ctx, func_80249840, presnap_handlers(rdram, ctx));
                }
                // The wait above ends on a snap or on a restart request. Testing the state first
                // lets the snap win when both happen in the same tick.
                if (word(rdram, play_state) != phase_set_up)
                    break;
                QUARN_CALL(restart_effects, ovl_a_func_80332B4C);
                QUARN_CALL(restart_players, ovl_a_func_803026D0);
                QUARN_CALL(restart_picks, ovl_a_func_8030EE90);
                QUARN_CALL(restart_scripts, ovl_a_func_803028EC);
                QUARN_CALL(restart_picks_late, ovl_a_func_8030F4B0);
                set_arguments(ctx, place_kick_meter_process.id, any);
                QUARN_CALL(restart_kill, func_80275058);
                // Both requests are cleared last. Left set, either one would end the next round's
                // wait before its first tick, and the set-up would repeat without end.
                team_word(rdram, play_restart_request, 0) = 0;
                team_word(rdram, play_restart_request, 1) = 0;
            }

            // The live play.
            if (!play_set_flags_any(rdram, markers_shown_flags))
                call_with(rdram, ctx, ovl_a_func_8030925C, 1);
            // The flag is used by begin_presnap_round and presnap_handlers, so it is dropped only
            // now that the ball is live. The opening kickoff therefore plays without this call,
            // and each later play makes it.
            if (frame_word(rdram, ctx, frame_first_kickoff) == 0)
                call_with(rdram, ctx, func_80249840, 1);
            else
                frame_word(rdram, ctx, frame_first_kickoff) = 0;
            while (word(rdram, play_state) != phase_over) {
                set_arguments(ctx, 1);
                QUARN_CALL(live_tick, process_sleep);
            }

            // The end of the play and its result.
            close_live_play(rdram);
            set_arguments(ctx, every_play_end, any);
            QUARN_CALL(play_end_kill, func_80275058);
            // The arguments go in before the handler is looked up. That lookup gets no context, so
            // it leaves the registers alone. A result without a handler gives 0 and the call is
            // skipped.
            set_arguments(ctx, play_result_handlers, end_of_play_spot(rdram));
            if (result_handler(rdram) != 0) {
                QUARN_CALL_INDIRECT(result_handler, result_handler(rdram));
            }
            // Runs after the handler, which may move the spot, and before the statistics and the
            // result switch, which both read it.
            limit_ball_spot(rdram);

            if (offense_lost_ground(rdram)) {
                // Has to be asked before count_defense_stop, since that ends the offense's streak.
                if (offense_streak_hot(rdram)) {
                    set_cue(rdram, ctx, streak_ended_cue);
                    QUARN_CALL(lost_ground_streak_ended, func_8027BF6C);
                }
                // True only on the stop that starts a streak. With a count of 0 and the defence
                // not hot, the first loss gives 1 and no cue, and the second gives 2 and the cues
                // below.
                if (count_defense_stop(rdram, ctx)) {
                    set_cue(rdram, ctx, streak_started_cue);
                    QUARN_CALL(streak_started, func_8027BF6C);
                    // The player is an address in the game's memory, and 0 means there is nobody
                    // to show. The credit further down is given either way.
                    if (engaged_streak_player(rdram) != 0) {
                        set_cue(rdram, ctx, streak_player_cue);
                        QUARN_CALL(streak_player_first, func_8027BF6C);
                        set_cue(rdram, ctx, streak_player_cue);
                        QUARN_CALL(streak_player_second, func_8027BF6C);
                        set_start(rdram, ctx, streak_effect_process,
                                  {word(rdram, engaged_streak_player(rdram) + player::index), streak_effect_bone,
                                   streak_effect_kind, 0});
                        QUARN_CALL(streak_effect_start, func_802740D4);
                    }
                    credit_streak_player(rdram);
                }
            } else {
                reset_defense_loss_streak(rdram);
            }
            // Must run before apply_play_result: the gain is measured from the old scrimmage_yard
            // and credited to the old offense, and both may be replaced there.
            record_play_statistics(rdram);
            // The mark lasts for one play only, the kickoff after the break.
            frame_word(rdram, ctx, frame_after_halftime) = 0;
            // frame_turnover is passed by reference, so the function writes the turnover straight
            // into the frame, where close_play_words reads it after the cue has played.
            if (apply_play_result(rdram, ctx, frame_word(rdram, ctx, frame_turnover))) {
                set_cue(rdram, ctx, streak_ended_cue);
                QUARN_CALL(result_streak_ended, func_8027BF6C);
            }
            quarn_rules_play_ended(rdram);
            quarn_play_ended(rdram);
            word(rdram, play_logged) = 1;
            close_play_words(rdram, frame_word(rdram, ctx, frame_turnover) != 0);
            call_with(rdram, ctx, ovl_a_func_80331A4C);
            set_arguments(ctx, plays_presented);
            QUARN_CALL(play_presentation, ovl_a_func_80307A78);
            {
                // The result in r2 has to be read before any other call. The braces keep this
                // pointer out of the scope of the clock_check label, because a goto may not jump
                // past its initialisation into its scope.
                const uint32_t* wait = low(ctx->r2) == 0 ? short_wait : long_wait;
                set_arguments(ctx, wait[0], wait[1]);
            }
            QUARN_CALL(presentation_wait, func_8024D128);
            set_arguments(ctx, presentation_removed);
            QUARN_CALL(presentation_off, ovl_a_func_80307A78);
            close_streak_and_spot(rdram);

        clock_check:
            // Reached by finished plays, skipped tries and tries whose kick was chosen with no
            // time left. The handlers go off here before any break is shown.
            call_with(rdram, ctx, func_80249840, 0);
            frame_word(rdram, ctx, frame_period_end) = static_cast<uint32_t>(period_end(rdram, ctx));
            if (ending(rdram, ctx, PeriodEnd::quarter_break)) {
                // The same team keeps the ball into the next quarter.
                QUARN_CALL(quarter_rumble_off, func_80002FA8);
                // The quarter, halftime and overtime breaks follow the same five steps, from
                // rumble off through break, show and func_80002F98 to resume. Only the halftime
                // show differs. The final whistle has no resume step.
                QUARN_CALL(quarter_break, ovl_a_func_80302F80);
                QUARN_CALL(quarter_show, ovl_a_func_8032A770);
                func_80002F98(rdram, ctx);
                QUARN_CALL(quarter_resume, ovl_a_func_80303120);
            } else if (ending(rdram, ctx, PeriodEnd::halftime)) {
                // The team that received the opening kickoff kicks off.
                QUARN_CALL(halftime_rumble_off, func_80002FA8);
                QUARN_CALL(halftime_break, ovl_a_func_80302F80);
                QUARN_CALL(halftime_show, func_8024DB64);
                func_80002F98(rdram, ctx);
                QUARN_CALL(halftime_resume, ovl_a_func_80303120);
                frame_word(rdram, ctx, frame_after_halftime) = 1;
                // The same three words decide the next kickoff as in kick_off_at_random, but here
                // they follow from first_possession: if that is 0, both team words become 1.
                word(rdram, play_kind) = kind_kickoff;
                word(rdram, offense_team) = other_team(word(rdram, first_possession));
                word(rdram, possession_next) = word(rdram, offense_team);
            } else if (ending(rdram, ctx, PeriodEnd::overtime)) {
                QUARN_CALL(overtime_rumble_off, func_80002FA8);
                QUARN_CALL(overtime_break, ovl_a_func_80302F80);
                QUARN_CALL(overtime_show, ovl_a_func_8032A770);
                func_80002F98(rdram, ctx);
                QUARN_CALL(overtime_resume, ovl_a_func_80303120);
                kick_off_at_random(rdram, ctx);
            } else if (ending(rdram, ctx, PeriodEnd::final_whistle)) {
                QUARN_CALL(final_rumble_off, func_80002FA8);
                QUARN_CALL(final_break, ovl_a_func_80302F80);
                // Cleared before the results are copied and shown, so that a finished match leaves
                // no checkpoint to resume.
                quarn_checkpoint_clear();
                copy_match_results(rdram);
                QUARN_CALL(final_show, func_8024DB64);
                QUARN_CALL(final_record, ovl_a_func_803033A4);
                // There is no break out of the loop: these two words mark the match as over, and
                // control falls through to the test at the top.
                word(rdram, play_state) = phase_match_over;
                word(rdram, game_phase) = mode_over;
                kick_off_at_random(rdram, ctx);
            }
        }

        // Back to the front end.
        func_8024AEA4(rdram, ctx);
        QUARN_CALL(leave_rumble_off, func_80002FA8);
        // The words are zeroed before either process below is started, so the new process does not
        // find old values there.
        for (uint32_t address : main_segment::front_end_words)
            word(rdram, address) = 0;
        QUARN_CALL(directory_free, func_8027C910);
        QUARN_CALL(animations_close, func_8027C970);
        func_80000CDC(rdram, ctx);
        // The two types are tested one after the other with a fresh call each. A match of any
        // other type starts neither process and simply ends here.
        if (call_with(rdram, ctx, func_8025A26C) == match_type_front_end) {
            set_start(rdram, ctx, front_end_process);
            QUARN_CALL(front_end_start, func_80274160);
        }
        if (call_with(rdram, ctx, func_8025A26C) == match_type_mode_menu) {
            set_start(rdram, ctx, mode_menu_process, {word(rdram, main_segment::menu_player), 0, 0, 0});
            QUARN_CALL(mode_menu_start, func_802740D4);
        }
        set_arguments(ctx, 1);
        QUARN_CALL(leave_wait, process_sleep);
        close_frame(ctx, frame_size);
    }
}
