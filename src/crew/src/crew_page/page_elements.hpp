// The two elements the crew page and the Season pre-game page share: a root
// on which the back menu action anywhere on the page goes back, and a strip
// of "Pick" and "Back" prompts in the glyphs of the input device last used.
#pragma once

#include <dideveui/ui_element.hpp>

#include <functional>
#include <string>

namespace quarn::crew {

class BackRoot : public dideveui::Element {
public:
    BackRoot(dideveui::ResourceId id, dideveui::Element* parent, std::string type_name, std::function<void()> back);
    std::string_view get_type_name() override { return type_name_; }
    void process_event(const dideveui::Event& event) override;

private:
    std::string type_name_;
    std::function<void()> back_;
};

class PickBackHints : public dideveui::Element {
public:
    PickBackHints(dideveui::ResourceId id, dideveui::Element* parent, std::string type_name);
    std::string_view get_type_name() override { return type_name_; }
    void process_event(const dideveui::Event& event) override;

private:
    std::string type_name_;
    // No real input reports these, so the first update builds the row.
    int device = 2;
    int profile = -2;
};

} // namespace quarn::crew
