/*
 * Lets the user resume or delete one of the games that were set aside. An open request loads the
 * list into State, a picked row moves from the list to that game's page, and the answer there
 * resumes it, deletes it or goes back. Each tick handles the request, then one press, then the
 * redraw, which draws the screen for the current step. At step 0 the redraw closes the flow, and
 * picked_up decides whether it closes to the game or to the launcher.
 */
#include "screen_steps.hpp"

#include <saves/services.hpp>
#include <saves/set_aside_games.hpp>

#include <divederirid/game_status.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>

using quarn::SetAsideGame;
using quarn::firstrun_ui::Screen;

namespace {

enum Press : int { none, pick, cancel, back_to_list, resume, remove };

// 0 none, 1 list, 2 the picked game.
struct State {
    int step = 0;
    std::vector<SetAsideGame> games;
    // An index into games, valid only while step is 2; -1 means no game is picked.
    int chosen = -1;
    // A game picked up, which the screen closes for.
    bool picked_up = false;
};

State st;
std::atomic<uint8_t> request{0};
quarn::screen_steps::Presses presses;

std::function<void()> press(Press button) { return presses.button(button); }

std::string label(const SetAsideGame& game) {
    // The file clock may have its own epoch and tick length, so the time is moved to the system
    // clock and cast to its duration before to_time_t can take it.
    const auto saved =
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(game.saved));
    return quarn::screen_steps::local_date_time(std::chrono::system_clock::to_time_t(saved)) + " \u00b7 " +
           (game.description.empty() ? "A game" : game.description);
}

void take_request() {
    if (request.exchange(0) == 0)
        return;
    // The old State goes before the list is read, so an empty list leaves the flow at step 0 with
    // a status message and no redraw of its own.
    st = State{};
    st.games = quarn::set_aside_games();
    std::fprintf(stderr, "[savestate] set-aside games: %zu to choose from\n", st.games.size());
    if (st.games.empty()) {
        quarn::savestate_services().post_status("No games set aside");
        return;
    }
    st.step = 1;
    presses.redraw();
}

// Has no range check: call it only after pick has stored a valid index. The reference points into
// st.games and dies when that list or st is replaced.
const SetAsideGame& chosen() { return st.games[static_cast<size_t>(st.chosen)]; }

void resume_chosen() {
    std::string refusal;
    if (!quarn::resume_set_aside_game(chosen(), refusal)) {
        // On a refusal step stays at 2, so the redraw shows the same game's page again, with the
        // reason as the status.
        quarn::savestate_services().post_status(refusal);
        return;
    }
    if (!divederirid::is_game_started())
        quarn::savestate_services().post_status("Your game picks up when the game starts");
    // The reset puts step at 0 and would also clear picked_up, so the flag is set after it.
    st = State{};
    st.picked_up = true;
}

void delete_chosen() {
    const bool deleted = quarn::delete_set_aside_game(chosen());
    quarn::savestate_services().post_status(deleted ? "Game deleted" : "That game couldn't be deleted");
    // The list is read again whether or not the deletion worked, so a game that couldn't be
    // deleted can still be listed. Old indexes no longer fit the new list, hence the -1. With no
    // games left, step 0 closes the flow.
    st.games = quarn::set_aside_games();
    st.chosen = -1;
    st.step = st.games.empty() ? 0 : 1;
}

void take_press() {
    switch (presses.take()) {
    case pick:
        // The index is checked against the current list before chosen() uses it, and a row outside
        // it is ignored.
        if (const size_t index = static_cast<size_t>(presses.picked()); index < st.games.size()) {
            st.chosen = presses.picked();
            std::fprintf(stderr, "[savestate] set-aside games: picked %s\n",
                         chosen().state.filename().string().c_str());
            st.step = 2;
        }
        break;
    case cancel:
        st = State{};
        break;
    case back_to_list:
        st.step = 1;
        break;
    case resume:
        resume_chosen();
        break;
    case remove:
        delete_chosen();
        break;
    default:
        break;
    }
}

Screen list_screen() {
    Screen screen;
    screen.title = "Set-Aside Games";
    screen.body = "Games saved when you quit that weren't picked up at the next start, newest first. The newest " +
                  std::to_string(quarn::set_aside_games_kept) + " are kept. Pick one to resume or delete it.";
    for (size_t i = 0; i < st.games.size(); ++i)
        screen.actions.push_back({label(st.games[i]), presses.row(pick, static_cast<int>(i))});
    screen.actions.push_back({"Cancel", press(cancel)});
    screen.on_back = press(cancel);
    screen.show_back = false;
    return screen;
}

Screen game_screen() {
    Screen screen;
    screen.title = "Pick up this game?";
    screen.body = label(chosen()) + ".";
    if (divederirid::is_game_started())
        screen.body += "\n\nIt takes the place of what's on now.";
    screen.actions = {{"Resume", press(resume)}, {"Delete", press(remove)}, {"Back", press(back_to_list)}};
    screen.on_back = press(back_to_list);
    screen.show_back = false;
    return screen;
}

} // namespace

void quarn::set_aside_games_open() { request.store(1); }

void quarn::set_aside_games_update() {
    take_request();
    take_press();
    if (!presses.take_redraw())
        return;
    switch (st.step) {
    case 1:
        screen_steps::show_over_launcher(list_screen());
        break;
    case 2:
        screen_steps::show_over_launcher(game_screen());
        break;
    default:
        // Step 0 is reached by Cancel, by deleting the last game and by resuming one; only the
        // last sets picked_up.
        if (st.picked_up)
            screen_steps::close_to_game();
        else
            screen_steps::close_to_launcher();
        break;
    }
}
