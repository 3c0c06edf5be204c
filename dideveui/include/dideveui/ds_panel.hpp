// The two-screen mode's panel of buttons, labels and badges, and its icon
// layer. The two-screen mode writes both as markup from the UI thread; the
// second screen's draw (and, while the panel sits on the main screen, the
// main screen's) shows them.
#pragma once

#include <string>

namespace dideveui {

// One movable element of the panel: mover i drives the element with the id
// "b" followed by i ("b0", "b1", ...). Positions are fractions of the
// screen's width and height.
struct DsMover {
    bool visible = false;
    float x = 0;
    float y = 0;

    friend bool operator==(const DsMover&, const DsMover&) = default;
};

// Sets the panel's markup. Unchanged markup returns at once, so the caller
// may set it every frame; new markup drops the movers, so its elements keep
// the layout the markup gives until the next move.
void ds_panel_set(const std::string& markup);
// The same for the icon layer, which the second screen shows while the
// panel sits on the main screen; the movers stay.
void ds_icons_set(const std::string& markup);
// Replaces the movers with the `count` movers at `movers`. They are written
// into the panel at the second screen's next draw, each only when it
// changed.
void ds_panel_move(const DsMover* movers, int count);

} // namespace dideveui
