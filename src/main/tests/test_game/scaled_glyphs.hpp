// Texts of the test font read from the window's own pixels at any window
// size, glyph by glyph: a texel of a glyph spans a run of window pixels that
// need not be whole (2.08 across and 3.125 down at 1280x800), and each
// window pixel shows the texel its centre lies in. A glyph is shown when,
// for some place of its texel grid, every window pixel over it and over a
// texel's margin around it is ink where the font's glyph has ink and not
// ink elsewhere: a texel row or column left out, drawn twice or smeared
// into its neighbour does not fit any place.
#pragma once

#include "frame_view.hpp"

#include <velmor_test/window_capture.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace quarn_test {

// Window pixels a texel spans, across and down: one at least.
struct TexelSpan {
    double across, down;
};

// Where a text's first glyph may have its top left corner, in window
// pixels: columns and rows from and to, both inclusive.
struct GlyphSearch {
    double left, top, right, bottom;
};

// Nothing when the window shows the text in `ink`, its first glyph's
// corner within `search` and each glyph after it within a pixel and a half
// of where the pen leaves it; otherwise which glyph it does not show.
std::optional<std::string> glyph_not_shown(const velmor_test::WindowPixels& window, std::string_view text, Rgb ink,
                                           int tolerance, TexelSpan span, GlyphSearch search);

} // namespace quarn_test
