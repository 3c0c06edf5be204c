// Stands in for the hint row's last-input rule until the input mapping joins
// the program: touch alone when the installed check says so, otherwise the
// keyboard, which is what the rule answers in the program's single-player
// mode while no controller has been active in the UI.
#include <dideveui/hint_input.hpp>

#include <utility>

namespace dideveui {

namespace {
std::function<bool()> touch_only_check;
} // namespace

void set_touch_only_check(std::function<bool()> check) { touch_only_check = std::move(check); }

std::pair<dideveinput::InputDevice, int> hint_input_info()
{
    if (touch_only_check && touch_only_check())
        return {dideveinput::InputDevice::NoDevice, -1};
    return {dideveinput::InputDevice::Keyboard, -1};
}

} // namespace dideveui
