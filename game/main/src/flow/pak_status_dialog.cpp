// The one dialog for Controller Pak trouble: it explains the problem a pak
// request reported, lets one player choose what to do, carries out repair,
// re-initialisation or the creation of the game's file when asked, and tells
// the caller whether to try its pak operation again. Kinds without a screen
// of their own are shown as a missing pak, so that every kind waits for the
// player instead of going round without a pause.
#include "screen_calls.hpp"

#include <main_segment/pak_flow_neighbours.hpp>
#include <main_segment/pak_screens.hpp>
#include <main_segment/flow_names.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Pak request results the dialog knows.
constexpr uint32_t no_pak = 1;
constexpr uint32_t other_pak = 2;
constexpr uint32_t invalid_file = 5;
constexpr uint32_t data_full = 7;
constexpr uint32_t directory_full = 8;
constexpr uint32_t file_exists = 9;
constexpr uint32_t damaged_identity = 10;
constexpr uint32_t not_a_pak = 11;

// The steps after a choice that show notices of their own.
constexpr uint32_t creating = 0x100;
// The steps from 0x100 upward share frame_stage with the request results, which go no higher than
// 11 here, so the two ranges do not collide.
constexpr uint32_t created = 0x101;
constexpr uint32_t repairing = 0x102;
constexpr uint32_t repaired = 0x103;

constexpr uint32_t font = 20;
constexpr uint32_t text_size = 10;
constexpr uint32_t bright = 0xFFFFFF00;
constexpr uint32_t dim = 0xFFA3A300;

constexpr uint32_t rumble_pak_bit = 0x4;
constexpr uint32_t controller_pak_bit = 0x2;

constexpr uint32_t up = 1;
constexpr uint32_t down = 2;
// Equal to up, but the two are compared with different polls: up with func_8024D5E0's value and
// confirm with func_8024D548's.
constexpr uint32_t confirm = 1;
constexpr uint32_t move_cue = 87;
constexpr uint32_t move_volume = 255;
constexpr uint32_t move_priority = 15;
constexpr uint32_t confirm_cue = 27;
constexpr uint32_t confirm_volume = 180;
constexpr uint32_t confirm_priority = 10;

constexpr uint32_t manager_group = 0x6750;
constexpr uint32_t restart_group = 0x100;

struct Line {
    uint32_t offset; // below the dialog's y
    uint32_t format;
};

// What one step shows: message lines, then the choices, and how long a
// notice without choices stays.
struct Page {
    Line lines[4];
    uint32_t line_count;
    // Three is also the number of words reserved at frame_handles, so a page with a fourth choice
    // needs both enlarged.
    Line choices[3];
    uint32_t choice_count;
    // Read only when choice_count is 0; pages with choices wait for the player and leave it at 0.
    uint32_t ticks;
};

// The order of the choices matters, since the code that follows a choice goes by cursor index.
// Here index 0 ends the dialog with 1 and index 1 with 0, so swapping the entries would swap their
// effects.
constexpr Page no_pak_page{
    {{0, 0x802AC7E4}, {15, 0x802AC7F8}, {30, 0x802ACACC}}, 3, {{50, 0x802ACAE0}, {65, 0x802ACAF0}}, 2, 0};
constexpr Page other_pak_page{{{0, 0x802ACB80}, {15, 0x802ACB98}}, 2, {{35, 0x802ACAE0}, {50, 0x802ACBB0}}, 2, 0};
constexpr Page invalid_file_page{{{0, 0x802ACBC4}, {15, 0x802ACACC}}, 2, {{35, 0x802ACBD8}, {50, 0x802ACAF0}}, 2, 0};
constexpr Page full_page{
    {{0, 0x802AC7E4}, {15, port_line}, {30, 0x802ACC24}}, 3, {{50, 0x802ACC34}, {65, 0x802ACAF0}}, 2, 0};
// Index 0 leads to the repair, index 1 goes on without the pak and index 2 tries again. The last
// one uses text 0x802ACAE0, which stands first on no_pak_page.
constexpr Page damaged_page{{{0, 0x802AC7E4}, {15, port_line}, {30, 0x802ACB10}, {45, 0x802ACB24}},
                            4,
                            {{65, 0x802ACB38}, {80, 0x802ACAF0}, {95, 0x802ACAE0}},
                            3,
                            0};
// Shown before the work is done: its ticks run out first, then the file is created while the text
// is still up. repairing_page works the same way.
constexpr Page creating_page{{{0, 0x802ACBE8}, {15, 0x802ACBFC}}, 2, {}, 0, 30};
constexpr Page created_page{{{0, 0x802ACC10}, {15, 0x802ACB5C}}, 2, {}, 0, 60};
constexpr Page creation_failed_page{{{0, 0x802ACC10}, {15, 0x802ACB70}}, 2, {}, 0, 60};
constexpr Page repairing_page{{{0, 0x802ACB48}, {15, 0x802AC7E4}, {30, 0x802AC7F8}}, 3, {}, 0, 20};
constexpr Page repaired_page{{{0, 0x802ACB38}, {20, 0x802ACB5C}}, 2, {}, 0, 60};
constexpr Page repair_failed_page{{{0, 0x802ACB38}, {20, 0x802ACB70}}, 2, {}, 0, 60};

// Frame: the outgoing stack words, the arguments, the dialog's state and
// the choices' text handles.
constexpr uint32_t frame_size = 0x70;
constexpr uint32_t frame_player = 0x20;
constexpr uint32_t frame_port = 0x24;
constexpr uint32_t frame_stage = 0x28; // a kind, or one of the notice steps
constexpr uint32_t frame_x = 0x2C;
constexpr uint32_t frame_y = 0x30;
constexpr uint32_t frame_z = 0x34; // float bits
constexpr uint32_t frame_owner = 0x38;
constexpr uint32_t frame_cursor = 0x3C;
constexpr uint32_t frame_direction = 0x40;
constexpr uint32_t frame_chosen = 0x44;
// Index of the entry being drawn, and afterwards the direction-changed flag while the player
// chooses.
constexpr uint32_t frame_line = 0x48;
constexpr uint32_t frame_result = 0x4C;
constexpr uint32_t frame_finished = 0x50;
constexpr uint32_t frame_outcome = 0x54; // of the last repair, init or creation
constexpr uint32_t frame_handles = 0x58; // three words

uint32_t step(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_stage); }
uint32_t pak_port(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_port); }

// Every result the dialog has no screen for is shown as a missing pak.
uint32_t shown_kind(uint32_t kind) {
    // A result of 3, for example, has no case here and becomes no_pak.
    switch (kind) {
    case other_pak:
    case invalid_file:
    case data_full:
    case directory_full:
    // This kind and not_a_pak have no page, but they are let through because the main loop deals
    // with them before anything is drawn.
    case file_exists:
    case damaged_identity:
    case not_a_pak:
        return kind;
    default:
        return no_pak;
    }
}

// The page is looked up from the frame on each call rather than stored. For created and repaired
// it also depends on frame_outcome, which therefore has to be set before go_to selects either
// step.
const Page& page_of(uint8_t* rdram, dideve_context* ctx) {
    switch (step(rdram, ctx)) {
    case other_pak:
        return other_pak_page;
    case invalid_file:
        return invalid_file_page;
    case data_full:
    case directory_full:
        return full_page;
    case damaged_identity:
        return damaged_page;
    case creating:
        return creating_page;
    case created:
        return frame_word(rdram, ctx, frame_outcome) == 0 ? created_page : creation_failed_page;
    case repairing:
        return repairing_page;
    case repaired:
        return frame_word(rdram, ctx, frame_outcome) == 0 ? repaired_page : repair_failed_page;
    default:
        return no_pak_page;
    }
}

uint32_t entry_count(uint8_t* rdram, dideve_context* ctx) {
    const Page& page = page_of(rdram, ctx);
    return page.line_count + page.choice_count;
}

// Entry i of the page: its message lines first, then its choices.
const Line& entry(uint8_t* rdram, dideve_context* ctx, uint32_t i) {
    const Page& page = page_of(rdram, ctx);
    // no_pak_page has three lines, so i = 2 is its last message and i = 3 is choices[0]. The index
    // must be below entry_count.
    return i < page.line_count ? page.lines[i] : page.choices[i - page.line_count];
}

void set_entry_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t i) {
    const Line& line = entry(rdram, ctx, i);
    call_with(rdram, ctx, func_802796A4, font);
    call_with(rdram, ctx, func_80279748, frame_word(rdram, ctx, frame_owner));
    // y grows upward, so the offset is subtracted: with y = 200, an entry with offset 15 is placed
    // at 185.
    call_with(rdram, ctx, func_80279670, frame_word(rdram, ctx, frame_x), frame_word(rdram, ctx, frame_y) - line.offset,
              frame_word(rdram, ctx, frame_z));
    const bool choice = i >= page_of(rdram, ctx).line_count;
    // Set after the calls above so that the text call that follows finds these values in place.
    // Choices start dim, and recolour_choices then brightens the one under the cursor.
    set_arguments(ctx, line.format, text_size, choice ? dim : bright, pak_port(rdram, ctx) + 1);
}

// Relies on the handles stored while this page was drawn, so it may run only after all the page's
// choices exist.
void recolour_choices(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t i = 0; i < page_of(rdram, ctx).choice_count; ++i)
        call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_handles + 4 * i),
                  i == frame_word(rdram, ctx, frame_cursor) ? bright : dim);
}

// Only records the answer. The loop in func_80268F38 tests frame_finished at the top, so the rest
// of the current pass still runs unless the caller continues.
void finish(uint8_t* rdram, dideve_context* ctx, uint32_t result) {
    frame_word(rdram, ctx, frame_result) = result;
    frame_word(rdram, ctx, frame_finished) = 1;
}

// Takes effect on the next pass, which clears the text and draws the new step's page.
void go_to(uint8_t* rdram, dideve_context* ctx, uint32_t next) { frame_word(rdram, ctx, frame_stage) = next; }

uint32_t state_byte(uint8_t* rdram, dideve_context* ctx) {
    return call_with(rdram, ctx, func_80000A40, pak_port(rdram, ctx));
}

} // namespace

// a0 the port that answers, a1 the pak port, a2 the kind (a pak request's
// result), a3 x, sp+0x10 y, sp+0x14 z (integers; y grows upward). v0 = 1
// to try the pak operation again, 0 to go on without the pak.
extern "C" void func_80268F38(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80268F38, 0x80268F38) {
        {
            // The stack arguments are read before open_frame, because they are found relative to
            // the caller's stack pointer.
            const uint32_t y = incoming_argument(rdram, ctx, fifth_argument);
            const uint32_t z = incoming_argument(rdram, ctx, sixth_argument);
            const uint32_t player = low(ctx->r4);
            const uint32_t port = low(ctx->r5);
            const uint32_t kind = low(ctx->r6);
            const uint32_t x = low(ctx->r7);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_player) = player;
            frame_word(rdram, ctx, frame_port) = port;
            // Mapped at entry, so an unlisted kind is handled as no_pak from the first pass on.
            frame_word(rdram, ctx, frame_stage) = shown_kind(kind);
            frame_word(rdram, ctx, frame_x) = x;
            frame_word(rdram, ctx, frame_y) = y;
            // z arrives as an integer while the text position takes float bits: 50 becomes 50.0f
            // and is stored as 0x42480000.
            frame_word(rdram, ctx, frame_z) = float_bits(static_cast<float>(as_signed(z)));
            // The owner depends on the answering player, and both clears in this routine are
            // limited to it.
            frame_word(rdram, ctx, frame_owner) = word(rdram, text_owners + 4 * player);
            frame_word(rdram, ctx, frame_result) = 0;
            frame_word(rdram, ctx, frame_finished) = 0;
            frame_word(rdram, ctx, frame_outcome) = 0;
        }

        // Each pass handles one step: clear, possibly redirect, draw, wait for the choice or the
        // notice, then act. Redirects cannot go round, since not_a_pak leads at most to
        // damaged_identity, that one to no_pak, and no_pak is not redirected.
        while (frame_word(rdram, ctx, frame_finished) == 0) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_owner), 0xFFFFFFFF);
            QUARN_CALL(clear, func_8027A010);

            // What decides the screen before it is shown.
            if (step(rdram, ctx) == file_exists) {
                finish(rdram, ctx, 0);
                continue;
            }
            if (step(rdram, ctx) == not_a_pak) {
                set_arguments(ctx, pak_port(rdram, ctx));
                QUARN_CALL(identify, func_80003234);
                // The state byte is read after func_80003234 has run, and bit 0x2 decides: 0x03
                // leads to damaged_identity, 0x01 to no_pak.
                go_to(rdram, ctx, (state_byte(rdram, ctx) & controller_pak_bit) != 0 ? damaged_identity : no_pak);
                continue;
            }
            if (step(rdram, ctx) == damaged_identity) {
                set_arguments(ctx, pak_port(rdram, ctx));
                QUARN_CALL(rumble_check, func_80003234);
                // A nonzero result rules out the repair page, and the missing-pak page is shown
                // instead.
                if (low(ctx->r2) != 0) {
                    go_to(rdram, ctx, no_pak);
                    continue;
                }
            }
            // Creating a file is offered only if the rumble bit is clear; with it set, the port is
            // treated as having no pak.
            if (step(rdram, ctx) == invalid_file && (state_byte(rdram, ctx) & rumble_pak_bit) != 0) {
                go_to(rdram, ctx, no_pak);
                continue;
            }

            for (frame_word(rdram, ctx, frame_line) = 0; frame_word(rdram, ctx, frame_line) < entry_count(rdram, ctx);
                 frame_word(rdram, ctx, frame_line) += 1) {
                set_entry_arguments(rdram, ctx, frame_word(rdram, ctx, frame_line));
                QUARN_CALL(line, func_8027A374);
                {
                    const uint32_t line_count = page_of(rdram, ctx).line_count;
                    // Only choices are recoloured later, so only their handles are kept, counted
                    // from 0. On damaged_page, with four lines, entry 6 is choice 2 and its handle
                    // goes to 0x58 + 8 = 0x60.
                    if (frame_word(rdram, ctx, frame_line) >= line_count)
                        frame_word(rdram, ctx, frame_handles + 4 * (frame_word(rdram, ctx, frame_line) - line_count)) =
                            low(ctx->r2);
                }
            }

            // A page without choices is a notice: it stays up for its ticks and then the step's
            // action below runs without input.
            if (page_of(rdram, ctx).choice_count == 0) {
                set_arguments(ctx, page_of(rdram, ctx).ticks);
                QUARN_CALL(notice, process_sleep);
            } else {
                // Each page with choices starts on its first entry, whatever was picked on the
                // page before.
                frame_word(rdram, ctx, frame_cursor) = 0;
                frame_word(rdram, ctx, frame_chosen) = 0;
                recolour_choices(rdram, ctx);
                // A direction still held from the previous page becomes the baseline, so it does
                // not move the new cursor.
                frame_word(rdram, ctx, frame_direction) =
                    call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, frame_player));
                while (frame_word(rdram, ctx, frame_chosen) == 0) {
                    {
                        const uint32_t direction =
                            call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, frame_player));
                        // Only a change of direction counts, so holding down moves one entry and
                        // the next move needs a fresh push.
                        frame_word(rdram, ctx, frame_line) =
                            direction != frame_word(rdram, ctx, frame_direction) ? 1 : 0;
                        frame_word(rdram, ctx, frame_direction) = direction;
                    }
                    if (frame_word(rdram, ctx, frame_line) != 0) {
                        if (frame_word(rdram, ctx, frame_direction) == up ||
                            frame_word(rdram, ctx, frame_direction) == down) {
                            {
                                // Both tests use the cursor as it was before the move, and the
                                // ends do not wrap: with three choices, last is 2 and down at 2
                                // stays there. The cue plays even then.
                                const uint32_t cursor = frame_word(rdram, ctx, frame_cursor);
                                const uint32_t last = page_of(rdram, ctx).choice_count - 1;
                                if (frame_word(rdram, ctx, frame_direction) == up && cursor > 0)
                                    frame_word(rdram, ctx, frame_cursor) = cursor - 1;
                                if (frame_word(rdram, ctx, frame_direction) == down && cursor < last)
                                    frame_word(rdram, ctx, frame_cursor) = cursor + 1;
                                func_8025A454(rdram, ctx);
                                set_cue_arguments(rdram, ctx, menu_bank_name, move_cue, move_volume, centre_pan,
                                                  move_priority);
                            }
                            QUARN_CALL(move_cue, func_8027BF6C);
                        }
                        recolour_choices(rdram, ctx);
                    }
                    // Confirm is the one button that ends this loop, so the player cannot dismiss
                    // a page without taking one of its choices.
                    if (call_with(rdram, ctx, func_8024D548, frame_word(rdram, ctx, frame_player)) == confirm) {
                        func_8025A454(rdram, ctx);
                        set_cue_arguments(rdram, ctx, menu_bank_name, confirm_cue, confirm_volume, centre_pan,
                                          confirm_priority);
                        QUARN_CALL(confirm_cue, func_8027BF6C);
                        frame_word(rdram, ctx, frame_chosen) = 1;
                    }
                    // This pause also follows a confirm, so the next page does not poll in the
                    // same tick.
                    set_arguments(ctx, 1);
                    QUARN_CALL(tick, process_sleep);
                }
            }

            // What the choice, or the notice, leads to.
            if (step(rdram, ctx) == other_pak) {
                if (frame_word(rdram, ctx, frame_cursor) == 0) {
                    finish(rdram, ctx, 1);
                } else {
                    set_arguments(ctx, pak_port(rdram, ctx));
                    QUARN_CALL(init_again, func_80003394);
                    // Saved at once, because the probe that follows replaces r2.
                    frame_word(rdram, ctx, frame_outcome) = low(ctx->r2);
                    set_arguments(ctx, pak_port(rdram, ctx));
                    QUARN_CALL(probe_after_init, func_80003490);
                    if (frame_word(rdram, ctx, frame_outcome) == 0)
                        finish(rdram, ctx, 1);
                    else
                        go_to(rdram, ctx, shown_kind(frame_word(rdram, ctx, frame_outcome)));
                }
            } else if (step(rdram, ctx) == invalid_file) {
                if (frame_word(rdram, ctx, frame_cursor) == 0)
                    go_to(rdram, ctx, creating);
                else
                    finish(rdram, ctx, 0);
            } else if (step(rdram, ctx) == creating) {
                set_arguments(ctx, pak_port(rdram, ctx));
                QUARN_CALL(create_file, func_80263C90);
                // This result picks between created_page and creation_failed_page on the next
                // pass, and decides after that notice where the dialog goes.
                frame_word(rdram, ctx, frame_outcome) = low(ctx->r2);
                go_to(rdram, ctx, created);
            } else if (step(rdram, ctx) == created) {
                if (frame_word(rdram, ctx, frame_outcome) == 0)
                    finish(rdram, ctx, 1);
                else
                    go_to(rdram, ctx, shown_kind(frame_word(rdram, ctx, frame_outcome)));
            } else if (step(rdram, ctx) == data_full || step(rdram, ctx) == directory_full) {
                if (frame_word(rdram, ctx, frame_cursor) != 0) {
                    finish(rdram, ctx, 0);
                } else {
                    // The Controller Pak manager takes over, then the front
                    // end starts afresh; the calling process ends here.
                    call_with(rdram, ctx, func_8025BF0C, 0);
                    QUARN_CALL(scene_reset, func_80248F58);
                    call_with(rdram, ctx, func_8025A188, 0);
                    set_process_arguments(rdram, ctx, manager_name, manager_group, pak_manager_entry,
                                          {frame_word(rdram, ctx, frame_player), 0, 0, 0});
                    QUARN_CALL(manager, func_80274160);
                    // The front end may start only after the manager's group is gone, so this
                    // polls once per tick until func_80274DD4 returns 0.
                    while (call_with(rdram, ctx, func_80274DD4, manager_group, 0xFFFFFFFF) != 0) {
                        set_arguments(ctx, 1);
                        QUARN_CALL(manager_wait, process_sleep);
                    }
                    set_process_arguments(rdram, ctx, pak_status_dialog_front_end_name, restart_group, front_end_entry,
                                          {0, 0, 0, 0});
                    QUARN_CALL(front_end, func_80274160);
                    func_80273D04(rdram, ctx);
                    // Leaves without closing the frame or setting a result, since the calling
                    // process does not go on from here.
                    return;
                }
            } else if (step(rdram, ctx) == damaged_identity) {
                if (frame_word(rdram, ctx, frame_cursor) == 0)
                    go_to(rdram, ctx, repairing);
                else
                    finish(rdram, ctx, frame_word(rdram, ctx, frame_cursor) == 2 ? 1 : 0);
            } else if (step(rdram, ctx) == repairing) {
                set_arguments(ctx, pak_port(rdram, ctx));
                QUARN_CALL(repair, func_8000358C);
                // The repair's own result is kept before the initialisation call replaces r2; both
                // the next notice and the final answer depend on it.
                frame_word(rdram, ctx, frame_outcome) = low(ctx->r2);
                set_arguments(ctx, pak_port(rdram, ctx));
                QUARN_CALL(init_repaired, func_80003394);
                go_to(rdram, ctx, repaired);
            } else if (step(rdram, ctx) == repaired) {
                // A failed repair ends the dialog with 0 after its notice, whereas a failed
                // creation or initialisation leads to another page.
                finish(rdram, ctx, frame_word(rdram, ctx, frame_outcome) == 0 ? 1 : 0);
            } else {
                // The missing-pak step, which has no case of its own. The reprobe runs for both
                // choices before the answer is recorded.
                QUARN_CALL(reprobe, func_802649D4);
                if (frame_word(rdram, ctx, frame_cursor) == 0) {
                    finish(rdram, ctx, 1);
                } else {
                    set_arguments(ctx, pak_port(rdram, ctx));
                    QUARN_CALL(probe, func_80003490);
                    finish(rdram, ctx, 0);
                }
            }
        }

        set_arguments(ctx, frame_word(rdram, ctx, frame_owner), 0xFFFFFFFF);
        QUARN_CALL(clear_at_end, func_8027A010);
        // The result is read while the frame is still open, because frame words are found through
        // the stack pointer that close_frame moves.
        set_result(ctx, frame_word(rdram, ctx, frame_result));
        close_frame(ctx, frame_size);
    }
}
