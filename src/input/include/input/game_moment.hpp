// What the three action buttons of a controller port mean right now, and
// the words every kind of controller shows for them. Pass is the console's
// A button, jump its B button and turbo its Z trigger.
#pragma once

#include <string>

namespace quarn {

enum class GameMoment : int { menu = 0, select = 1, play = 2, offense = 3, defense = 4 };

struct ButtonText {
    const char* label;
    // The small print under the label; may be empty.
    const char* small;
};

struct MomentText {
    // The moment's name in the phone protocol and the page's table.
    const char* key;
    const char* title;
    ButtonText pass;
    ButtonText jump;
    ButtonText turbo;
};

// Any thread: reads only the game's atomic state. Ports outside 0 to 3
// have no side.
GameMoment moment_for(int port);
const MomentText& moment_text(GameMoment moment);
// The whole table as a JavaScript object literal, one row per line.
std::string moment_text_js();

} // namespace quarn
