// Which input device the UI's hints are for (touch alone, a controller or
// the keyboard, with the input profile in use), and the hint row that pairs
// each menu action's button glyph with a label.
#pragma once

#include <dideveinput/input_types.hpp>
#include <dideveui/ui_context.hpp>
#include <dideveui/ui_events.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace dideveui {

class Element;

struct HintItem {
    std::vector<MenuAction> actions;
    std::string label;
};

std::pair<dideveinput::InputDevice, int> hint_input_info();
void set_touch_only_check(std::function<bool()> check);

// Replaces the container's children by one group per item that has a glyph
// on the device: the glyphs, then the upper-cased label. Builds in the
// given context, which must be the one open.
void build_hint_row(ContextId context, Element* container, const std::vector<HintItem>& items,
                    dideveinput::InputDevice device, int profile);

} // namespace dideveui
