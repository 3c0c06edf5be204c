// The screen's two live elements: the root that turns the back and menu
// inputs into the screen's steps, and the hint bar that follows the last
// used device.
#pragma once

#include <dideveui/ui_element.hpp>

#include <dideveinput/input_types.hpp>

namespace quarn::firstrun_ui {

class FirstRunRoot : public dideveui::Element {
public:
    FirstRunRoot(dideveui::ResourceId id, dideveui::Element* parent);
    std::string_view get_type_name() override { return "FirstRunRoot"; }
    void process_event(const dideveui::Event& event) override;
};

class FirstRunHints : public dideveui::Element {
public:
    FirstRunHints(dideveui::ResourceId id, dideveui::Element* parent, bool back, bool exit);
    std::string_view get_type_name() override { return "FirstRunHints"; }
    void process_event(const dideveui::Event& event) override;

private:
    bool back;
    bool exit;
    // A pair no input reports, so that the first update builds the row.
    dideveinput::InputDevice device = dideveinput::InputDevice::NoDevice;
    int profile = -2;
};

} // namespace quarn::firstrun_ui
