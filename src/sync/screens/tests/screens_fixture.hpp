// Two devices' app folders under the Saves screens: the driver ticks as the
// builder's UI step runs it, buttons are pressed on the screen it built,
// and the status lines and restarts it asks the program for are recorded.
#pragma once

#include "devices.hpp"

#include <optional>
#include <setup/firstrun_ui.hpp>

#include <string>
#include <vector>

namespace screens_test {

class Screens : public sync_test::Devices {
protected:
    void SetUp() override;
    void TearDown() override;

    // The device whose app folder the program now uses.
    void use_device(char device);
    void tick();
    // The screen the driver would show now.
    quarn::firstrun_ui::Screen screen();
    std::vector<std::string> labels();
    // Presses the button of that label on the screen up, then ticks.
    void press(const std::string& label);
    void press_back();
    int page();

    static std::vector<std::string> statuses;
    static int restarts;
};

} // namespace screens_test
