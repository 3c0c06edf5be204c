// The parts of the tip cards: the table of tips, the cutting of a tip's
// text into words and glyphs, and the card itself.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace quarn::hints {

struct Hint {
    const char* id;
    int moment;
    int place;
    const char* title;
    const char* body;
    int seconds;
    int after;
    int also_moment;
};

// The order decides between tips due at the same moment.
std::span<const Hint> table();
// The body as shown: shorter without season content, the touch wording when
// used by touch alone.
std::string body_for(const Hint& hint);

struct Piece {
    std::string text;
    bool glyph = false;
    bool dpad = false;
};

Piece resolve(const std::string& token);
std::vector<Piece> pieces(const std::string& text);
// One character of ".,;:)" right after a glyph hugs it.
bool hugs(const std::vector<Piece>& all, size_t index);
// The upper screen's copy of the body: glyphs as spans of the prompt font,
// the rest escaped.
std::string markup(const std::vector<Piece>& all);

// The card: built with the first tip and kept.
void show_card(const Hint& hint, bool preview);
// Opacity and horizontal offset in dp.
void set_look(float opacity, float shift);
void hide_card();
// Whether the point lies on the card (its content box grown by 16 dp).
bool card_hit(float x, float y);
// Sign of the card's slide: from the left for tips at the left.
float slide_sign(const Hint& hint);

} // namespace quarn::hints
