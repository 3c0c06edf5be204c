/*
 * Runs the page shown before a Season game, from one UI tick to the next. season_pregame_update
 * reads the shared state on each tick: a request waits for the game to have started and then shows
 * the page, a shown page goes through shown_step, and a Play press is given a limited time.
 * Buttons change the shared Game under its mutex and the file's own pg without one. The crew flow
 * hides the page but leaves the state at Shown, so shown_step can see how that flow ended.
 */
#include "ascii_case.hpp"
#include "crew_enabled.hpp"
#include "crew_page_state.hpp"
#include "page_frame.hpp"
#include "pregame_state.hpp"
#include "start_button.hpp"

#include <crew/crew_flow.hpp>
#include <crew/season_pregame.hpp>
#include <crew/team_services.hpp>

#include <content/active_pack.hpp>
#include <content/services.hpp>
#include <main_segment/product_words.hpp>
#include <ui/kit.hpp>

#include <dideveui/prompt_services.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_state.hpp>
#include <divederirid/game_status.hpp>

#include <cstdio>

namespace quarn::crew::pregame {

namespace {

using dideveui::Button;
using dideveui::Element;
using dideveui::Label;
using dideveui::theme::Typography;

// One uniform chip: side 0 is the player's team and 1 the CPU's, and choice is the value stored in
// game.uniform, -1 for AUTO. The pointer is good only until build_page clears the body.
struct ChoiceButton {
    int32_t side;
    int32_t choice;
    Button* button;
};

struct Ui {
    dideveui::ContextId ctx{};
    Element* host = nullptr;
    Label* heading = nullptr;
    Label* matchup = nullptr;
    Element* body = nullptr;
    Element* bar = nullptr;
    std::vector<ChoiceButton> buttons;
    bool shown = false;
    bool crew_open = false;
    bool rebuild = false;
    // The uniform button to focus after the next rebuild; side -9 is none.
    std::pair<int32_t, int32_t> focus{-9, -9};
};

Ui pg;
bool start_was_down = false;

// The console's A button.
constexpr uint16_t button_a = 0x8000;
constexpr uint32_t press_ms = 200;
constexpr int64_t play_lapse_ms = 5000;

// Leaves the page and presses A for the player on the port that chose the week. It tests the state
// and not pg.shown, because shown_step also calls it after the crew flow, when the page is already
// hidden.
void play() {
    if (state != Shown)
        return;
    int32_t pad = 0;
    {
        std::lock_guard lock(game_mutex);
        pad = game.pad;
    }
    if (pg.shown)
        dideveui::hide_context(pg.ctx);
    pg.shown = false;
    pg.crew_open = false;
    // Buttons held now are latched before the state changes, so the press that chose Play is not
    // also read by the game.
    latch_all();
    set_state(PlayPressed);
    if (const auto inject = content_services().inject_press)
        inject(pad, button_a, press_ms);
}

void back() {
    if (state != Shown || !pg.shown)
        return;
    dideveui::hide_context(pg.ctx);
    pg.shown = false;
    pg.crew_open = false;
    latch_all();
    set_state(Idle);
    std::fputs("[pregame] back to PLAY WEEK\n", stderr);
}

// The names are copied out so that the mutex is not held while the crew flow starts. If the flow
// refuses to start, the page stays up; otherwise the state remains Shown and crew_open makes
// shown_step wait for the result.
void open_crew() {
    std::string team;
    std::string opp;
    {
        std::lock_guard lock(game_mutex);
        team = game.team_name;
        opp = game.opp_name;
    }
    if (!pg.shown || !crew_pregame_start(team, opp))
        return;
    dideveui::hide_context(pg.ctx);
    pg.shown = false;
    pg.crew_open = true;
}

void make_layout() {
    ui::load();
    pg.ctx = dideveui::create_context();
    pg.ctx.open();
    const PageFrame frame = make_page_frame(pg.ctx, "PregameRoot", "PregameHints", [] { back(); });
    pg.host = frame.host;
    pg.host->set_max_width(96, dideveui::Unit::Percent);
    pg.heading = frame.heading;
    pg.matchup = frame.subheading;
    frame.scroller->set_overflow_y(dideveui::Overflow::Auto);
    pg.body = frame.body;
    pg.bar = frame.bar;
    pg.ctx.close();
}

// Weeks count from zero. With 17 regular weeks, 16 gives "WEEK 17" and 17 gives "PLAYOFFS"; with
// 18, 17 still gives "WEEK 18".
std::string week_text(int32_t week) {
    const int32_t regular = quarn_adv != 0 ? 18 : 17;
    return week < regular ? "WEEK " + std::to_string(week + 1) : std::string("PLAYOFFS");
}

Label* note(const std::string& text) {
    auto* label = pg.ctx.create_element<Label>(pg.body, text, Typography::Body);
    label->set_color(palette::muted);
    return label;
}

void uniform_section(int32_t side, int32_t slot, const std::string& name) {
    auto* label = pg.ctx.create_element<Label>(
        pg.body, std::string(side == 0 ? "YOUR TEAM" : "CPU") + " \u00b7 " + name + " \u00b7 UNIFORM",
        Typography::Subheading);
    label->set_color(palette::accent);
    label->set_letter_spacing(1.5f);
    auto* row = pg.ctx.create_element<Element>(pg.body, 0u, "div", false);
    row->set_display(dideveui::Display::Flex);
    row->set_flex_direction(dideveui::FlexDirection::Row);
    row->set_flex_wrap(dideveui::FlexWrap::Wrap);
    row->set_gap(12);
    row->set_as_navigation_container(dideveui::NavigationType::GridColumns);
    for (const auto& [choice, label] : uniform_choices(slot)) {
        Button* button = make_chip(pg.ctx, row, choice == -1 ? std::string("AUTO") : upper_case(label));
        button->set_min_width(144);
        // A plain copy for the callback to keep, since the loop's binding ends with each pass.
        const int32_t id = choice;
        button->add_pressed_callback([side, id] {
            {
                std::lock_guard lock(game_mutex);
                game.uniform[static_cast<size_t>(side)] = id;
            }
            // The rebuild is left to the next tick, because build_page clears the row that holds
            // the button whose callback is running. The focus pair lets the new page find the same
            // chip again.
            pg.focus = {side, id};
            pg.rebuild = true;
        });
        pg.buttons.push_back({side, id, button});
    }
}

// Refills the page from one copy of the Game, so its texts and marks agree with each other. The
// caller must have the context open. The button list is emptied along with the body, as its
// pointers refer to the old chips.
void build_page() {
    pg.buttons.clear();
    pg.body->clear_children();
    pg.bar->clear_children();
    Game shown;
    {
        std::lock_guard lock(game_mutex);
        shown = game;
    }
    const std::string team = upper_case(team_display_name(shown.team_name));
    const std::string opp = upper_case(team_display_name(shown.opp_name));
    pg.heading->set_text("SEASON \u00b7 " + week_text(shown.week) + " \u00b7 BEFORE THE GAME");
    pg.matchup->set_text(team + " VS " + opp);
    if (uniform_picker_on()) {
        uniform_section(0, shown.team, team);
        uniform_section(1, shown.opp, opp);
        note("AUTO: the game's choice (Settings \u2192 Rules \u2192 Unpicked Uniforms), so the two teams don't clash.");
    } else {
        note("The uniform picker is off (Settings \u2192 Rules \u2192 Uniform Picker).");
    }
    // With uniform {-1, 2}, the player's chip for -1 and the CPU's chip for 2 are marked.
    for (const ChoiceButton& choice : pg.buttons)
        mark_chip(choice.button, choice.choice == shown.uniform[static_cast<size_t>(choice.side)]);

    page_bar_button(
        pg.ctx, pg.bar, "Back", [] { back(); }, false);
    if (enabled())
        page_bar_button(
            pg.ctx, pg.bar, "Pick Your Crew", [] { open_crew(); }, false);
    // Play takes the focus unless a chip was just pressed: after the CPU's choice 2, focus is {1,
    // 2} and that chip replaces Play as the target. The pair is then reset, so the next showing
    // starts on Play.
    Element* target = page_bar_button(
        pg.ctx, pg.bar, "Play", [] { play(); }, true);
    for (const ChoiceButton& choice : pg.buttons) {
        if (std::pair{choice.side, choice.choice} == pg.focus)
            target = choice.button;
    }
    pg.ctx.set_autofocus_element(target);
    target->focus();
    pg.focus = {-9, -9};
}

void show_page() {
    // The layout is made once, at the first showing; later ones only refill it.
    if (pg.ctx == dideveui::ContextId{})
        make_layout();
    pg.ctx.open();
    build_page();
    pg.ctx.close();
    dideveui::show_context(pg.ctx, "");
    pg.shown = true;
    set_state(Shown);
}

void shown_step() {
    // The hook's limit runs only while the UI tick stands still.
    state_ms = now_ms();
    if (pg.rebuild && pg.shown) {
        pg.rebuild = false;
        pg.ctx.open();
        build_page();
        pg.ctx.close();
        return;
    }
    // While the crew flow reports 1 the page waits. A 2 goes straight on to the game, and any
    // other value brings back the page as it was, without a rebuild.
    if (pg.crew_open) {
        const int crew = crew_pregame_state();
        if (crew == 1)
            return;
        pg.crew_open = false;
        if (crew == 2) {
            play();
            return;
        }
        dideveui::show_context(pg.ctx, "");
        pg.shown = true;
        return;
    }
    const bool down = start_button_down();
    // Only the change from up to down counts, so holding Start does not press Play again. A press
    // made while a keyboard or prompt is open is still recorded below, and so does not start the
    // game when that closes with the button held.
    if (down && !start_was_down && pg.shown && !dideveui::is_keyboard_open() && !dideveui::is_prompt_open()) {
        start_was_down = true;
        play();
        return;
    }
    start_was_down = down;
}

} // namespace

} // namespace quarn::crew::pregame

namespace quarn {

void season_pregame_update() {
    using namespace crew::pregame;
    switch (state.load()) {
    case Requested:
        if (divederirid::is_game_started())
            show_page();
        break;
    case Shown:
        shown_step();
        break;
    case PlayPressed:
        // After more than 5000 ms in this state the page gives up and goes idle, so that a press
        // that led nowhere does not leave it stuck.
        if (now_ms() - state_ms > play_lapse_ms) {
            state = Idle;
            std::fputs("[pregame] PLAY never came: idle again\n", stderr);
        }
        break;
    default:
        break;
    }
}

} // namespace quarn
