/*
 * Holds the texts of the tip cards and picks the wording that fits the player's controls. table()
 * hands out the rows with their braced tokens still in place, and body_for() turns one row into
 * the body to show: the row's own text for keyboard or controller, or a touch text. The id strings
 * join the two tables. The "team" body also depends on season_content().
 */
#include "hint_parts.hpp"

#include <ui/kit.hpp>
#include <ui/services.hpp>

#include <cstring>

namespace quarn::hints {
namespace {

// The braced names have to be ones that resolve() knows, such as {MENU} or {CLEFT}; one it doesn't
// know appears on the card as the bare name.
constexpr Hint hints[] = {
    {"settings", 3, 1, "Settings, any time",
     "Press {MENU} for Settings: rules, players, controllers and more. {BACK} backs out. Hints like this one can be "
     "turned off there (General).",
     12, 1, 4},
    {"side", 4, 1, "Choosing your side",
     "Arcade, then Play. At Controller Select, push {MOVE} left or right to pick a team's side, then {A}.", 14, 1, 0},
    {"team", 5, 2, "Pick your team",
     "Push {MOVE} up or down to choose, {A} to pick. {CLEFT} changes the uniform. {NR} makes a Pro Bowl crew of the "
     "league's best.",
     16, 1, 0},
    {"play", 6, 2, "Pick a play", "Move to a play and press {A}. {B} flips it to the other side; {Z} turns the page.",
     14, 1, 0},
    {"offense", 7, 1, "On offense",
     "Hold {Z} for turbo. {A} passes. {B} jumps, or spins with turbo. Turbo + {A} stiff-arms.", 10, 1, 0},
    {"defense", 8, 1, "On defense",
     "{A} switches to the player nearest the ball. {B} tackles, or dives with turbo. Hold {Z} for turbo.", 10, 1, 0},
    {"redo", 6, 2, "Do-overs",
     "Hold {R3}: + {R1} saves the game right here, + {L1} loads it back, + {DUP} replays the last play. L3 works as "
     "R3 does.",
     14, 3, 0},
    // A tip never covers the Settings, whose controls fill their window: the
    // way round them is told in the front menus, once the Settings tip has
    // had its turn.
    {"settings_tour", 3, 1, "Finding your way",
     "In Settings, {TABL} {TABR} change tabs. Rules turns on the Quarn codes. Players shows who's who and lets "
     "phones join.",
     12, 2, 0},
};

struct TouchBody {
    const char* id;
    const char* body;
};

// Searched by id, so the order of rows is free. These texts name the on-screen controls and hold
// no tokens. There is no "team" row because body_for() answers that id before it searches here.
constexpr TouchBody touch_bodies[] = {
    {"settings", "Tap the menu button at the top left for Settings: rules, players, controllers and more. Its X "
                 "closes it. Hints like this one can be turned off there (General)."},
    {"side", "Arcade, then Play. At Controller Select, drag the stick (the left of the screen) left or right to pick "
             "a team's side, then tap OK."},
    {"play", "Drag the stick to a play and tap PICK. FLIP flips it to the other side; PAGE turns the page."},
    {"offense", "Hold TURBO to run faster. PASS passes. JUMP jumps, or spins with turbo. TURBO + PASS stiff-arms."},
    {"defense", "SWITCH switches to the player nearest the ball. TACKLE tackles, or dives with turbo. Hold TURBO to "
                "run faster."},
    {"redo", "At the top right: S saves the game right here, L loads it back, + picks the next slot. REDO replays "
             "the last play."},
    {"settings_tour", "In Settings, tap a tab along the top to change tabs. Rules turns on the Quarn codes. "
                      "Players shows who's who and lets phones join."},
};

} // namespace

// The span views a constant array that lives as long as the process, so a caller may keep it, or a
// pointer to one of its rows.
std::span<const Hint> table() { return hints; }

std::string body_for(const Hint& hint) {
    const bool team = std::strcmp(hint.id, "team") == 0;
    // For every id but "team" the left side is already true, so season_content() is asked for that
    // tip alone, and the short text in the first return can only be the team's.
    const bool content = !team || product_ui_services().season_content();
    if (!ui::touch_only()) {
        return content ? hint.body : "Push {MOVE} up or down to choose, {A} to pick.";
    }
    if (team) {
        return content ? "Drag the stick up or down to choose, tap OK to pick. UNIFORM changes the uniform. PRO BOWL "
                         "makes a Pro Bowl crew of the league's best."
                       : "Drag the stick up or down to choose, tap OK to pick.";
    }
    // A row added to hints without a touch text of the same id falls through to its ordinary body,
    // tokens included.
    for (const TouchBody& touch : touch_bodies) {
        if (std::strcmp(touch.id, hint.id) == 0)
            return touch.body;
    }
    return hint.body;
}

} // namespace quarn::hints
