// A tip's text cut into words and glyphs, and the upper screen's markup of
// it.
#include "../../src/hints/hint_parts.hpp"

#include <gtest/gtest.h>

namespace {

using quarn::hints::Piece;

std::vector<std::string> texts(const std::vector<Piece>& pieces) {
    std::vector<std::string> out;
    for (const Piece& piece : pieces)
        out.push_back(piece.text);
    return out;
}

TEST(HintText, WordsMarksAndPunctuation) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    };
    const std::vector<Case> cases{
        {"Hold  turbo", {"Hold", "turbo"}},
        // A token of no table shows its own name; the punctuation after a
        // mark stands alone.
        {"Press {JUMP}, then go.", {"Press", "JUMP", ",", "then", "go."}},
        {"Two {WORD PAIR}).", {"Two", "WORD", "PAIR", ")", "."}},
        // A brace that never closes is part of the word.
        {"Open {brace here", {"Open", "{brace", "here"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts(quarn::hints::pieces(c.text)), c.pieces) << c.text;
}

TEST(HintText, MarkupHugsGlyphsAndEscapesText) {
    const std::vector<Piece> pieces{{"Press", false, false},
                                    {"\xEE\x80\x80", true, false},
                                    {".", false, false},
                                    {"<b>&", false, false},
                                    {".", false, false}};
    EXPECT_TRUE(quarn::hints::hugs(pieces, 2));
    EXPECT_FALSE(quarn::hints::hugs(pieces, 4)) << "a point after a word keeps its gap";
    EXPECT_EQ(quarn::hints::markup(pieces),
              "Press <span style=\"font-family:promptfont;font-style:normal;font-weight:400;\">\xEE\x80\x80</span>. "
              "&lt;b&gt;&amp; .");
}

} // namespace
