// The checkpoint's questions to the user: recovering a match the app closed
// in, and keeping the match in progress when the app quits.
#include "checkpoint_file.hpp"
#include "checkpoint_state.hpp"

#include <ui/checkpoint.hpp>

#include <dideve/current_game.hpp>
#include <dideveui/ui_prompt.hpp>
#include <divederirid/game_status.hpp>

namespace quarn {

using namespace checkpoint;

void checkpoint_startup_prompt() {
    static bool asked = false;
    if (asked || !divederirid::is_game_started())
        return;
    // Set before the other checks, so turning the setting on later in the same run does not bring
    // the question up.
    asked = true;
    if (!setting_on())
        return;
    std::optional<Checkpoint> stored;
    {
        std::lock_guard lock(file_mutex());
        stored = read_valid();
    }
    // A kept file was already chosen for resuming, so there is nothing to ask.
    if (!stored || stored->kept != 0)
        return;
    dideveui::open_choice_prompt(
        "Recover last game?",
        "The app closed in the middle of this game. Recover it to pick up from the last play: start an Arcade game "
        "with the same team. (Experimental)",
        "Recover", "Discard",
        [] {
            // The lock taken for the read is gone by now, so each answer takes its own. Recovering
            // only sets the kept mark; the words go back when quarn_checkpoint_restore finds a
            // matching match.
            std::lock_guard lock(file_mutex());
            keep();
        },
        [] {
            std::lock_guard lock(file_mutex());
            discard();
        },
        dideveui::ButtonStyle::Success, dideveui::ButtonStyle::Danger, false);
    dideveui::set_prompt_scoreline(describe(*stored));
}

// Returns true when the question was opened, and quitting then waits for its answer; false means
// nothing was asked.
bool checkpoint_quit_prompt() {
    if (!setting_on() || !in_progress.load())
        return false;
    std::optional<Checkpoint> stored;
    {
        std::lock_guard lock(file_mutex());
        stored = read_valid();
    }
    dideveui::open_choice_prompt(
        "Quit Quarn?",
        "Your game is saved. Next time, start an Arcade game with the same team to pick up where you left off. "
        "(Experimental)",
        "Quit", "Keep Playing",
        [] {
            {
                // The inner scope releases the mutex before quit, since it is not recursive and
                // code run by quitting may need it.
                std::lock_guard lock(file_mutex());
                keep();
            }
            divederirid::quit();
        },
        [] {}, dideveui::ButtonStyle::Success, dideveui::ButtonStyle::Neutral, false);
    dideveui::set_prompt_scoreline(stored ? describe(*stored) : std::string());
    return true;
}

void checkpoint_discard_on_quit() {
    in_progress = false;
    // The file then holds another match that the user kept, so it stays.
    if (keeping_other.load())
        return;
    std::lock_guard lock(file_mutex());
    discard();
}

// Gives the saved opponent for a team picked on its saved side, else -1. With saved teams 5 and
// 12, side 0 picking 5 gets 12, while side 1 picking 5 gets -1.
int checkpoint_opponent(uint8_t* rdram, int side, uint32_t team) {
    if (!setting_on())
        return -1;
    std::optional<Checkpoint> stored;
    {
        std::lock_guard lock(file_mutex());
        stored = read_valid();
    }
    if (!stored || stored->kept == 0 || stored->mode != dideve::memory::word(rdram, game_mode))
        return -1;
    // Needed before the indexing below, where 1 - own would wrap for any other side.
    if (side != 0 && side != 1)
        return -1;
    const std::size_t own = static_cast<std::size_t>(side);
    if (team != stored->teams[own])
        return -1;
    return static_cast<int>(stored->teams[1 - own]);
}

} // namespace quarn
