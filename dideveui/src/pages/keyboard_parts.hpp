// The on-screen keyboard's layout arithmetic, and its parts, for looking at
// what it shows.
#pragma once

#include <dideveui/ui_context.hpp>

#include <string>
#include <vector>

namespace dideveui {

class Button;
class Label;

// The width of one character key for a window of the given pixel size: ten
// keys and their nine gaps share a 96% wide panel less its padding,
// measured where the window is 1080 high, never narrower than 96.
float keyboard_key_width(float window_width, float window_height);

struct KeyboardParts {
    ContextId context;
    Label* title;
    Label* field;
    // The key rows, top to bottom; the last is the row of special keys.
    std::vector<std::vector<Button*>> rows;
    Button* shift_key;
};
KeyboardParts keyboard_parts();

} // namespace dideveui
