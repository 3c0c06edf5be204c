// The setup-screen kit: turns one plain record into a full-window panel in
// a UI context of its own, drawn over the launcher or the game. Only one
// setup screen exists at a time; showing another replaces it. The caller
// owns the flow: it fills a Screen, shows it and reacts in the handlers the
// record carries, which run on the kit's own copy of the record.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quarn::firstrun_ui {

// An on/off row: `get` reads the value when the row is drawn, a press calls
// `set` with the opposite and repaints the row.
struct Check {
    std::string label;
    std::string detail;
    std::function<bool()> get;
    std::function<void(bool)> set;
};

struct Action {
    std::string label;
    std::function<void()> run;
};

struct Screen {
    // The small line above the heading.
    std::string kicker;
    std::string title;
    // Every "\n" starts a paragraph; an empty paragraph is a small gap.
    std::string body;
    // Drawn as a QR code with the caption beside it.
    std::string qr_text;
    std::string qr_caption;
    std::vector<Check> checks;
    // A scrolling list box; an entry may hold several lines.
    std::vector<std::string> list;
    // The gold line under the content, which update_note changes in place.
    std::string note;
    // The first is the main button.
    std::vector<Action> actions;
    // The action that gets the first focus.
    int32_t focus = 0;
    // The back input runs `on_back`, else `on_exit`; a Back button is drawn
    // only when `show_back` is also set.
    std::function<void()> on_back;
    bool show_back = true;
    std::function<void()> on_exit;
    std::string exit_label = "Exit";
    // Everything by the large scale, the buttons in rows, and a panel that
    // scrolls.
    bool large = false;
    // A big centred code or number.
    std::string code;
    // Keys in a right-hand column, three to a row.
    std::vector<Action> keypad;
    // The digits "0" to "9" typed on a keyboard while the screen is up.
    std::function<void(char)> on_digit;
};

// Any thread may show or hide. A handler of the shown screen that shows the
// next one gets it drawn at the next settle, so that the screen it runs on
// lives until it has returned.
void show(const Screen& screen);
void hide();
// Hides the screen for what its press went on to (a game picked up, the
// app starting over), where hide() goes back: whoever showed the screen
// then leaves closed what it covered.
void hide_going_on();
// Whether the screen last hidden went on; false again once another shows.
bool went_on();
bool shown();
// Draws a screen shown from inside a handler and drops the one it replaced;
// the UI tick calls it.
void settle();
// Sets the note line's text without a rebuild; false when the screen shown
// has no note line.
bool update_note(const std::string& text);
// The large layout's scale: bigger on a phone-sized UI.
float large_scale();

} // namespace quarn::firstrun_ui

// For the UI's draw hook: 1 while a setup screen is up, so that the menu
// button and Escape leave the Settings closed.
extern "C" int quarn_own_screen_up();
