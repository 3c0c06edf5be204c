// Whether the focus shows whole in a picture of the Settings: the lit row
// of a list and a focused button are filled with the theme's Primary red
// (#B3101E), so the focus shows whole when a band of scanlines, each
// crossed by enough of that red, is as tall as the lit thing is at the
// window's scale. The tab bar above the page is left out.
#pragma once

#include <velmor_test/window_capture.hpp>

namespace quarn_test {

// A row of a settings list, at least 78 dp tall.
bool row_lit_whole(const velmor_test::WindowPixels& shown);
// A focused 60 dp button, whose fill inside its border is 48 dp tall.
bool button_lit_whole(const velmor_test::WindowPixels& shown);

// The pixels of the focus's red in a part of the picture, given in shares
// of its width and height (the whole picture, tab bar included).
size_t lit_pixels(const velmor_test::WindowPixels& shown, float left, float top, float right, float bottom);

// Where the chosen choice of the lit row lies across the row, from 0 at
// its left end to 1 at its right, by the middle of the choice's fill in
// the theme's Secondary yellow (#F6D400); negative when no row is lit or
// none of its choices is filled.
float chosen_across_lit_row(const velmor_test::WindowPixels& shown);

} // namespace quarn_test
