/*
 * Chooses the input device and profile index that hints are shown for: none for touch only, the
 * active one in single player mode, and player 0's otherwise.
 */
#include <dideveui/hint_input.hpp>
#include <dideveui/ui_state.hpp>

#include <dideveinput/players.hpp>
#include <dideveinput/profiles.hpp>

#include <utility>

namespace dideveui {

namespace {
std::function<bool()> touch_only_check;
} // namespace

void set_touch_only_check(std::function<bool()> check) { touch_only_check = std::move(check); }

std::pair<dideveinput::InputDevice, int> hint_input_info()
{
    using dideveinput::InputDevice;
    // Asked first, so it outranks controller and keyboard. With no check set, this step is
    // skipped.
    if (touch_only_check && touch_only_check())
        return {InputDevice::NoDevice, -1};
    if (dideveinput::players::is_single_player_mode()) {
        if (get_cont_active())
            return {InputDevice::Controller, dideveinput::profiles::get_sp_controller_profile_index()};
        return {InputDevice::Keyboard, dideveinput::profiles::get_sp_keyboard_profile_index()};
    }
    InputDevice device = dideveinput::players::get_player_input_device(0, false);
    if (device == InputDevice::NoDevice)
        return {device, -1};
    return {device, dideveinput::profiles::get_input_profile_for_player(0, device)};
}

} // namespace dideveui
