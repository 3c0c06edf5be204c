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
    std::string kicker;
    std::string title;
    // Every "\n" starts a paragraph; an empty paragraph is a small gap.
    std::string body;
    std::vector<Check> checks;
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
};

void show(const Screen& screen);
void hide();
bool shown();

} // namespace quarn::firstrun_ui
