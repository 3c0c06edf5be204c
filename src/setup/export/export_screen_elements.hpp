// The Export screen's two live elements: the root that turns the Back input
// into the Back step, and the hint bar that follows the last used device.
#pragma once

#include <dideveui/ui_element.hpp>

#include <dideveinput/input_types.hpp>

namespace quarn::cart {

class ExportRoot : public dideveui::Element {
public:
    ExportRoot(dideveui::ResourceId id, dideveui::Element* parent);
    std::string_view get_type_name() override { return "ExportRoot"; }
    void process_event(const dideveui::Event& event) override;
};

class ExportHints : public dideveui::Element {
public:
    ExportHints(dideveui::ResourceId id, dideveui::Element* parent);
    std::string_view get_type_name() override { return "ExportHints"; }
    void process_event(const dideveui::Event& event) override;

private:
    // A pair no input reports, so that the first update builds the row.
    dideveinput::InputDevice device = dideveinput::InputDevice::NoDevice;
    int profile = -2;
};

} // namespace quarn::cart
