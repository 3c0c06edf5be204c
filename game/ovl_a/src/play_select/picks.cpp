// What the buttons of the play menu do and what a pick records: the pick
// button takes the cell's play (or the profile's custom play on the custom
// page), the flip button mirrors the page, the page button turns it; when
// the menus close without a pick the side gets the play under its cursor.
#include "play_select.hpp"

namespace ovl_a::play_select {

namespace {

// Turns a button press, or the closing of the menus, into a plan: frame words that say which cue,
// lookup, custom build or drawing is wanted. plan_button and plan_closing_pick wipe the old plan
// first, then branch on whether the side has the ball. Nothing is looked up, built or drawn here.
// record_pick belongs after that work: it reads the pick word to learn what kind of choice was
// made, takes a looked-up play from r2, and updates the counters and the slots still choosing.
constexpr uint32_t flip_button = 1;
constexpr uint32_t pick_button = 2;
constexpr uint32_t page_button = 4;
constexpr uint32_t flip_cue = 0x13;
constexpr uint32_t flip_control = 10;
constexpr uint32_t page_cue = 0x17;
constexpr uint32_t page_control = 6;
constexpr uint32_t move_control = 10;
constexpr uint32_t offense_kind = 0;
constexpr uint32_t defense_kind = 1;
constexpr uint32_t own_offense_page = 2;
constexpr uint32_t last_offense_page = 3;
constexpr uint32_t own_defense_page = 1;
constexpr uint32_t defense_pages = 2;
constexpr uint32_t cells = 9;
// One past the last cell, so a result below cells means that a custom play was found.
constexpr uint32_t none_defined = cells;
constexpr uint32_t extra_point_kind = 4;

uint32_t picker(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, slot::picker); }
uint32_t profile_of(uint8_t* rdram, dideve_context* ctx) { return word(rdram, slot_profile + 4 * picker(rdram, ctx)); }
bool has_own_plays(uint8_t* rdram, dideve_context* ctx) {
    return word(rdram, slot_own_plays + 4 * picker(rdram, ctx)) != 0;
}
// Records lie back to back from the profile's address, offence and defence in one run, so record
// is the index over both and not the cell.
uint32_t own_play(uint32_t profile, uint32_t record) { return profile + profile::own_play_size * record; }
bool defined(uint8_t* rdram, uint32_t profile, uint32_t record) {
    return (byte(rdram, own_play(profile, record) + profile::own_play_defined) & 1) != 0;
}

// The first defined custom play of the offence (records 0-8) or of the
// defence (9-17, counted from 0); 9 when there is none, or no custom plays.
uint32_t first_own(uint8_t* rdram, dideve_context* ctx, uint32_t first) {
    // The result counts from first, not from record 0: with first 9 and only record 12 defined, it
    // is 3. Callers must add first again before using it as a record.
    if (!has_own_plays(rdram, ctx))
        return none_defined;
    const uint32_t profile = profile_of(rdram, ctx);
    for (uint32_t k = 0; k < cells; ++k)
        if (defined(rdram, profile, first + k))
            return k;
    return none_defined;
}

// Compares the two words as zero or non-zero, so it does not depend on the exact non-zero value.
bool on_offense(uint8_t* rdram, dideve_context* ctx) {
    return (word(rdram, offense_team) != 0) == (frame_word(rdram, ctx, slot::side) != 0);
}

// Clears every word from cue_control to ends_process inclusive, and so relies on the order of the
// slots. Page, cell, flip and picker are read after this runs and must stay outside that range.
void clear_plan(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t offset = slot::cue_control; offset <= slot::ends_process; offset += 4)
        frame_word(rdram, ctx, offset) = 0;
}

void plan_cue(uint8_t* rdram, dideve_context* ctx, uint32_t cue, uint32_t control) {
    frame_word(rdram, ctx, slot::cue) = cue;
    frame_word(rdram, ctx, slot::cue_control) = control;
}

void plan_move_cue(uint8_t* rdram, dideve_context* ctx) {
    plan_cue(rdram, ctx, word(rdram, menu_data::move_sound + 4 * frame_word(rdram, ctx, slot::side)), move_control);
}

// record is the index over both sides, so callers for the defence add own_defense_first to the
// cell. kind separates the two sides for the build, while pick tells record_pick what to store.
void plan_build(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t kind, Pick pick) {
    frame_word(rdram, ctx, slot::build_source) = own_play(profile_of(rdram, ctx), record) + profile::own_offense_source;
    frame_word(rdram, ctx, slot::build_into) = kind;
    frame_word(rdram, ctx, slot::pick) = pick;
}

// The play found is expected in r2 by the time record_pick runs; here only the request is written.
void plan_lookup(uint8_t* rdram, dideve_context* ctx, uint32_t page, uint32_t cell, uint32_t kind, Pick pick) {
    frame_word(rdram, ctx, slot::lookup) = 1;
    frame_word(rdram, ctx, slot::lookup_page) = page;
    frame_word(rdram, ctx, slot::lookup_cell) = cell;
    frame_word(rdram, ctx, slot::lookup_kind) = kind;
    frame_word(rdram, ctx, slot::pick) = pick;
}

void plan_draw(uint8_t* rdram, dideve_context* ctx, Draw draw, uint32_t kind) {
    frame_word(rdram, ctx, slot::draw) = draw;
    frame_word(rdram, ctx, slot::draw_kind) = kind;
}

// The flip word outlasts the plan, and record_pick copies it to play_mirrored when an offensive
// cell or custom play is picked.
void flip(uint8_t* rdram, dideve_context* ctx) { frame_word(rdram, ctx, slot::flip) ^= 1; }

void plan_offense(uint8_t* rdram, dideve_context* ctx, uint32_t button) {
    const uint32_t page = frame_word(rdram, ctx, slot::page);
    const uint32_t cell = frame_word(rdram, ctx, slot::cell);
    const bool own_page_ready = first_own(rdram, ctx, 0) < cells;
    if (button == pick_button) {
        plan_move_cue(rdram, ctx);
        // Asks record_pick to test for the extra-point kick. No other button sets it.
        frame_word(rdram, ctx, slot::kick_check) = 1;
        if (page == own_offense_page && own_page_ready) {
            // An undefined custom cell plans no pick, so the press gives only the move cue.
            if (defined(rdram, profile_of(rdram, ctx), cell))
                plan_build(rdram, ctx, cell, offense_kind, own_offense);
        } else {
            plan_lookup(rdram, ctx, page, cell, offense_kind, cell_offense);
        }
    } else if (button == flip_button) {
        if (page == own_offense_page && own_page_ready) {
            plan_cue(rdram, ctx, flip_cue, flip_control);
            flip(rdram, ctx);
            plan_draw(rdram, ctx, own_page, offense_kind);
        } else if (page <= last_offense_page) {
            plan_cue(rdram, ctx, flip_cue, flip_control);
            flip(rdram, ctx);
            plan_draw(rdram, ctx, menu_page, offense_kind);
        }
    } else if (button == page_button) {
        plan_cue(rdram, ctx, page_cue, page_control);
        const uint32_t next = page + 1;
        const bool own_plays = has_own_plays(rdram, ctx);
        if (next == own_offense_page && own_page_ready) {
            frame_word(rdram, ctx, slot::page) = own_offense_page;
            plan_draw(rdram, ctx, own_page, offense_kind);
        } else {
            // With no custom play defined, the pages run 0, 1, 2 and back to 0, and page 2 is an
            // ordinary menu page. With one defined, page 2 shows the custom plays and page 3
            // follows: from 3, next is 4, which wraps to 0.
            const bool wraps =
                (next == last_offense_page && !own_page_ready) || (next > last_offense_page && own_plays);
            frame_word(rdram, ctx, slot::page) = wraps ? 0 : next;
            plan_draw(rdram, ctx, menu_page, offense_kind);
        }
    }
}

// The pick kind passed in decides whether record_pick counts the choice; the lookup is the same
// either way.
void plan_defense_cell_pick(uint8_t* rdram, dideve_context* ctx, Pick pick) {
    plan_move_cue(rdram, ctx);
    plan_lookup(rdram, ctx, frame_word(rdram, ctx, slot::page), frame_word(rdram, ctx, slot::cell), defense_kind, pick);
}

// A defence without custom plays picks with any of the three buttons.
void plan_defense(uint8_t* rdram, dideve_context* ctx, uint32_t button) {
    const uint32_t page = frame_word(rdram, ctx, slot::page);
    const uint32_t cell = frame_word(rdram, ctx, slot::cell);
    const bool own_plays = has_own_plays(rdram, ctx);
    const bool own_page_ready = first_own(rdram, ctx, profile::own_defense_first) < cells;
    if (button == pick_button) {
        // Tests for custom plays as such, not for a defined one, so an undefined cell on this page
        // plans nothing at all, not even a cue.
        if (page == own_defense_page && own_plays) {
            if (defined(rdram, profile_of(rdram, ctx), profile::own_defense_first + cell))
                plan_build(rdram, ctx, profile::own_defense_first + cell, defense_kind, own_defense);
        } else {
            plan_defense_cell_pick(rdram, ctx, cell_defense);
        }
    } else if (button == flip_button) {
        // Redraws the custom page without touching the flip word. On the other page this button
        // picks the cell, even for a defence that has custom plays.
        if (page == own_defense_page && own_page_ready) {
            plan_cue(rdram, ctx, flip_cue, flip_control);
            plan_draw(rdram, ctx, own_page, defense_kind);
        } else {
            plan_defense_cell_pick(rdram, ctx, cell_defense_uncounted);
        }
    } else if (button == page_button) {
        if (own_page_ready) {
            plan_cue(rdram, ctx, page_cue, page_control);
            // Alternates between pages 0 and 1.
            const uint32_t next = (page + 1) % defense_pages;
            frame_word(rdram, ctx, slot::page) = next;
            plan_draw(rdram, ctx, next == own_defense_page ? own_page : menu_page, defense_kind);
        } else {
            plan_defense_cell_pick(rdram, ctx, cell_defense_uncounted);
        }
    }
}

// The counter is 16 bits wide and wraps from 65535 to 0.
void count(uint8_t* rdram, uint32_t address) { half(rdram, address) = static_cast<uint16_t>(half(rdram, address) + 1); }

// Clears only this picker's bit, so the other slots go on choosing: picker 2 clears the bit worth
// 4.
void picked(uint8_t* rdram, dideve_context* ctx) {
    half(rdram, play_select_active) =
        static_cast<uint16_t>(half(rdram, play_select_active) & ~(1u << picker(rdram, ctx)));
}

void record_own(uint8_t* rdram, dideve_context* ctx, uint32_t side_kind) {
    // Reached only for custom picks, which are planned only when the slot has custom plays, the
    // same condition that count_cell_pick checks before it reads this address.
    const uint32_t stats = word(rdram, slot_play_stats + 4 * picker(rdram, ctx));
    const uint32_t cell = frame_word(rdram, ctx, slot::cell);
    word(rdram, play_mirrored) = frame_word(rdram, ctx, slot::flip);
    if (side_kind == offense_kind) {
        count(rdram, stats + play_stats::own_offense_picks);
        count(rdram, stats + play_stats::own_offense_cell_picks + 2 * cell);
    } else {
        count(rdram, stats + play_stats::own_defense_picks);
        count(rdram, stats + play_stats::own_defense_cell_picks + 2 * cell);
    }
    half(rdram, last_own_play_cell + 2 * side_kind) = static_cast<uint16_t>(cell);
    picked(rdram, ctx);
    // A custom pick also counts towards the side's total, on top of the two custom counters above.
    count(rdram, stats + (side_kind == offense_kind ? play_stats::offense_picks : play_stats::defense_picks));
}

void count_cell_pick(uint8_t* rdram, dideve_context* ctx, uint32_t counter) {
    if (has_own_plays(rdram, ctx))
        count(rdram, word(rdram, slot_play_stats + 4 * picker(rdram, ctx)) + counter);
}

} // namespace

void plan_button(uint8_t* rdram, dideve_context* ctx, uint32_t button) {
    clear_plan(rdram, ctx);
    if (on_offense(rdram, ctx))
        plan_offense(rdram, ctx, button);
    else
        plan_defense(rdram, ctx, button);
}

void plan_closing_pick(uint8_t* rdram, dideve_context* ctx) {
    clear_plan(rdram, ctx);
    plan_move_cue(rdram, ctx);
    const uint32_t page = frame_word(rdram, ctx, slot::page);
    const uint32_t cell = frame_word(rdram, ctx, slot::cell);
    const uint32_t profile = profile_of(rdram, ctx);
    if (on_offense(rdram, ctx)) {
        const uint32_t first = first_own(rdram, ctx, 0);
        if (page == own_offense_page && first < cells) {
            // Keeps the cell under the cursor if it holds a play, and otherwise takes the first
            // defined one. With records 1 and 6 defined and the cursor on cell 4, record 1 is
            // built.
            plan_build(rdram, ctx, defined(rdram, profile, cell) ? cell : first, offense_kind, closing_own_offense);
            frame_word(rdram, ctx, slot::ends_process) = 1;
        } else {
            plan_lookup(rdram, ctx, page, cell, offense_kind, closing_cell_offense);
        }
        return;
    }
    if (page != own_defense_page) {
        plan_lookup(rdram, ctx, page, cell, defense_kind, closing_cell_defense);
        return;
    }
    // Set for every outcome on the custom page, including the lookup at the end; a closing pick
    // from the ordinary page leaves it 0.
    frame_word(rdram, ctx, slot::ends_process) = 1;
    const uint32_t first = first_own(rdram, ctx, profile::own_defense_first);
    // Tries the cursor's own cell, then the first defined custom play, then cell 0 of page 0, so
    // the defence has a play planned in each case. first is relative to the defence's records,
    // hence the addition.
    if (has_own_plays(rdram, ctx) && defined(rdram, profile, profile::own_defense_first + cell))
        plan_build(rdram, ctx, profile::own_defense_first + cell, defense_kind, closing_own_defense);
    else if (first < cells)
        plan_build(rdram, ctx, profile::own_defense_first + first, defense_kind, closing_own_defense);
    else
        plan_lookup(rdram, ctx, 0, 0, defense_kind, closing_cell_defense);
}

void record_pick(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t side = frame_word(rdram, ctx, slot::side);
    // A reference into console memory: assigning it stores the side's play at once, and the kick
    // tests further down read the value just stored.
    uint32_t& play = team_word(rdram, side_play, side);
    const auto pick = static_cast<Pick>(frame_word(rdram, ctx, slot::pick));
    // Custom plays sit at a fixed address for each side, so r2 is ignored for them. For the other
    // kinds r2 must still hold the lookup's result, so no call may come before this.
    if (pick == own_offense || pick == closing_own_offense)
        play = own_play_records;
    else if (pick == own_defense || pick == closing_own_defense)
        play = own_defense_play;
    else if (pick != no_pick_made)
        play = low(ctx->r2);

    // The two closing custom picks match no branch here: their play is stored, but nothing is
    // counted and play_mirrored keeps its value.
    if (pick == own_offense) {
        record_own(rdram, ctx, offense_kind);
    } else if (pick == own_defense) {
        record_own(rdram, ctx, defense_kind);
    } else if (pick == cell_offense) {
        count_cell_pick(rdram, ctx, play_stats::offense_picks);
        picked(rdram, ctx);
        word(rdram, play_mirrored) = frame_word(rdram, ctx, slot::flip);
    } else if (pick == cell_defense) {
        count_cell_pick(rdram, ctx, play_stats::defense_picks);
        picked(rdram, ctx);
    } else if (pick == cell_defense_uncounted) {
        picked(rdram, ctx);
    } else if (pick == closing_cell_offense) {
        word(rdram, play_mirrored) = frame_word(rdram, ctx, slot::flip);
        // A closing pick leaves kick_check at 0, so the extra-point kick has to be recognised
        // here. Unlike the test below, this one also needs the play kind and leaves
        // play_select_active as it is.
        if (signed_word(rdram, play_kind) == extra_point_kind && play == try_kick_play)
            word(rdram, pat_kick_chosen) = 1;
    }
    // The extra-point kick ends every slot's choice at once.
    if (frame_word(rdram, ctx, slot::kick_check) != 0 && play == try_kick_play) {
        half(rdram, play_select_active) = 0;
        word(rdram, pat_kick_chosen) = 1;
    }
}

} // namespace ovl_a::play_select
