// The options page of one configuration: its option rows on the left, a
// description panel on the right and, for a configuration whose edits wait
// for Apply, an "Apply" footer. The page writes edits into the
// configuration and follows the configuration's change reports on every UI
// update.
#pragma once

#include <dideveui/option_placement.hpp>
#include <dideveui/ui_container.hpp>

#include <dideve/config/config.hpp>

#include <string>
#include <vector>

namespace dideveui {

class Button;
class Label;

class ConfigPageOptionsMenu : public ConfigPage {
public:
    // With markup, descriptions are shown as UI markup; without, literally.
    ConfigPageOptionsMenu(ResourceId id, Element* parent, dideve::config::Config* config, bool markup);
    ~ConfigPageOptionsMenu() override;

    void render_config_options();
    void render_confirmation_footer();
    void set_description_text(const std::string& description);
    void show_description(const std::string& title, const std::string& description, bool as_markup);
    void describe(const std::string& title, const std::string& description);
    void on_set_option_value(const std::string& option_id, dideve::config::ConfigValueVariant value);
    void on_option_hover(const std::string& option_id);
    ConfigOptionElement* get_element_from_option_id(const std::string& option_id);
    void perform_option_render_updates();
    void process_event(const Event& event) override;
    bool handle_navigation_event(doc::Event& event) override;
    std::string_view get_type_name() override { return "ConfigPageOptionsMenu"; }

    Label* get_title_label() const { return title_label; }
    Element* get_description_element() const { return description_text; }
    Button* get_apply_button() const { return apply_button; }

private:
    void describe_placed(dideve::config::Config* owner, const std::string& option_id);
    // A description longer than its panel takes the focus, so that the
    // keys that move through lists scroll it.
    void follow_description_fit();
    bool at_row_end(Element* focused) const;
    // The help of the row that has the focus, or the page's hint when none
    // has.
    void describe_focused_row();
    void return_to_row();

    dideve::config::Config* config;
    bool markup;
    std::vector<ConfigOptionElement*> option_rows;
    Label* title_label = nullptr;
    Element* title_divider = nullptr;
    Element* description_text = nullptr;
    Element* option_list = nullptr;
    Element* text_area = nullptr;
    Element* text_ring = nullptr;
    bool text_area_focusable = false;
    // The row the focus came from into the description, a child of the
    // option list.
    Element* described_row = nullptr;
    std::string hovered_option_id;
    Button* apply_button = nullptr;
    OptionHoverCallback hover_callback;
    OptionValueCallback set_value_callback;
    bool description_shown = false;
    std::string shown_title;
    std::string shown_description;
    bool shown_as_markup = false;
    PlacedOptionRows placed_rows;
    dideve::config::Config* hovered_config = nullptr;
};

namespace config {
// Shows a settings header button's title and description on the page of
// the selected tab, when that is an options page.
void describe_header_button(const std::string& title, const std::string& description);
} // namespace config

} // namespace dideveui
