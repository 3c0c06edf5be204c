// Tip cards: one at a time, each tied to a moment of the game, shown once
// the moment has lasted 1.2 s and until the player has read it once, with
// the glyphs of the buttons and keys the player really uses.
#pragma once

#include <string>

namespace quarn {

// The UI tick's hint step, at most every 50 ms.
void hints_update();
// A token ("A", "MENU", "CLEFT" ...) as the glyph or word for the input in
// use; `glyph` tells which.
std::string hint_token_glyph(const std::string& token, bool& glyph);
// A finger down at these pixels of the drawable (SDL's event thread).
bool hints_tap(float x, float y);
// A tap on the second screen's panel.
void hints_touched();
// The game's team-select hook, on the game thread.
void hints_mark_team_select();
// The shown tip for the upper screen, as markup.
bool hints_for_upper_screen(std::string& title, std::string& body);
void hints_preview(const std::string& id);
void hints_reset();

} // namespace quarn
