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
// The glyph text (in the prompt font) of the key or button that performs
// the action on the device with the profile, as a hint row shows it; empty
// when it has none.
std::string menu_action_glyph(MenuAction action, dideveinput::InputDevice device, int profile);
void set_touch_only_check(std::function<bool()> check);

// Replaces the container's children by one group per item that has a glyph
// on the device: the glyphs, then the upper-cased label. Builds in the
// given context, which must be the one open.
void build_hint_row(ContextId context, Element* container, const std::vector<HintItem>& items,
                    dideveinput::InputDevice device, int profile);

} // namespace dideveui
