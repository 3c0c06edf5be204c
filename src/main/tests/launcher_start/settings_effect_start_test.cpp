// Settings as the program wires them at start: a value changed on the
// Settings page by the keyboard or by a controller changes what the program
// does. The Rumble Strength of the Controls tab sets how hard the game's
// rumble drives the pad on player 1's port.
#include "launcher_start_fixture.hpp"

#include <quarn/device_services.hpp>

#include <dideveui/config_modal.hpp>
#include <input/controllers.hpp>

#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

using dideveui_test::Device;
using dideveui_test::Menu;
using dideveui_test::ui_frame;
using launcher_start::frames_until;

class SettingsEffects : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("velmor-settings-effects-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        // The settings are saved there as they change: a save that fails
        // would be told over the page.
        fs::create_directories(folder_);
        ::setenv("QUARN_QUIET_NOTICES", "1", 1);
        // The program's start order: the product's services, the settings
        // and the input mapping, then the controllers' services.
        quarn::install_product_ui_services();
        launcher_start::start_ui(folder_);
        quarn::install_pad_services();
        pad_ = std::make_unique<input_test::VirtualPad>();
        ui_frame();
    }
    void TearDown() override {
        pad_.reset();
        frames_until([] { return quarn::pad_on_port(0) == nullptr; });
        launcher_start::stop_ui();
        fs::remove_all(folder_);
    }

    // Opens Settings on a tab, gives the inputs, and leaves Settings as a
    // player does: Back up to the tab, and Back again.
    void on_tab(const std::string& tab, const std::vector<Menu>& inputs, Device device) {
        dideveui::config::set_tab(tab);
        dideveui::config::open();
        for (int frame = 0; frame < 6; ++frame)
            ui_frame();
        for (const Menu input : inputs)
            dideveui_test::press_menu(input, device, *pad_);
        dideveui_test::press_menu(Menu::Back, device, *pad_);
        dideveui_test::press_menu(Menu::Back, device, *pad_);
        ui_frame();
        EXPECT_FALSE(dideveui::config::get_config_modal()->is_open()) << "Back closes Settings";
    }

    // What the pad's high-frequency motor is asked for once the game's
    // motor has run long enough for the port's level to reach full.
    uint16_t full_rumble() {
        quarn::port_set_rumble(0, true);
        pad_->rumble->high.clear();
        for (int interrupt = 0; interrupt < 8; ++interrupt)
            quarn::ports_update_rumble();
        const uint16_t asked = pad_->rumble->high.empty() ? 0 : pad_->rumble->high.back();
        quarn::port_set_rumble(0, false);
        for (int interrupt = 0; interrupt < 40; ++interrupt)
            quarn::ports_update_rumble();
        return asked;
    }

    fs::path folder_;
    std::unique_ptr<input_test::VirtualPad> pad_;
};

// One test: the settings are registered once a process.
TEST_F(SettingsEffects, RumbleStrengthSetOnTheControlsTabDrivesThePad) {
    ASSERT_TRUE(frames_until([this] { return quarn::port_of_joystick(pad_->instance_id) == 0; }));
    // The greeting's rumble runs first; after it the steady rumble, still
    // at rest, reaches the pad.
    ASSERT_TRUE(frames_until([this] {
        quarn::ports_update_rumble();
        return !pad_->rumble->high.empty() && pad_->rumble->high.back() == 0;
    }));
    // Full strength at the setting's percentage of the motor's 65535.
    EXPECT_EQ(full_rumble(), 16383) << "the default, 25 %";
    // The tab opens on its Controller and Keyboard switch; below it stand
    // Player 1 Rumble and the strength, of which each Left takes 1 %.
    const std::vector<Menu> five_less = {Menu::Down, Menu::Down, Menu::Left, Menu::Left,
                                         Menu::Left, Menu::Left, Menu::Left};
    const std::pair<Device, uint16_t> steps[] = {{Device::Keyboard, 13107}, {Device::Controller, 9830}};
    for (const auto& [device, expected] : steps) {
        SCOPED_TRACE(dideveui_test::name_of(device));
        on_tab("controls", five_less, device);
        EXPECT_EQ(full_rumble(), expected);
    }
    const std::vector<Menu> all_off(26, Menu::Left);
    std::vector<Menu> to_zero = {Menu::Down, Menu::Down};
    to_zero.insert(to_zero.end(), all_off.begin(), all_off.end());
    on_tab("controls", to_zero, Device::Keyboard);
    EXPECT_EQ(full_rumble(), 0) << "zero turns rumble off";
}

} // namespace
