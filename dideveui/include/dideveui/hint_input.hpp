// Which input device the UI's hints are for: touch alone, a controller or
// the keyboard, with the input profile in use.
#pragma once

#include <dideveinput/input_types.hpp>

#include <functional>
#include <utility>

namespace dideveui {

std::pair<dideveinput::InputDevice, int> hint_input_info();
void set_touch_only_check(std::function<bool()> check);

} // namespace dideveui
