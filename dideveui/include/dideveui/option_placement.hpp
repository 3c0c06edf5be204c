// What surrounds one option row: placing an option of one configuration on
// another page, the section header shown in front of an option, an action
// button shown instead of an on/off switch, and the making of a row.
// Options are keyed by "<config id>/<option id>"; the product registers
// placements, sections and actions at start-up, before any page is built.
#pragma once

#include <dideveui/config_option_rows.hpp>
#include <dideveui/ui_context.hpp>

#include <dideve/config/config.hpp>

#include <functional>
#include <string>
#include <vector>

namespace dideveui {

struct PlacedOption {
    std::string config_id;
    std::string option_id;
    bool at_top;
};

namespace config {

// A page id equal to the config id returns the option to its home page.
void place_option(const std::string& config_id, const std::string& option_id, const std::string& page_id, bool at_top);
void set_option_section(const std::string& config_id, const std::string& option_id, const std::string& title,
                        std::function<std::string()> value);
void set_option_action(const std::string& config_id, const std::string& option_id, const std::string& label);

} // namespace config

const std::vector<PlacedOption>& placed_options(const std::string& page_id);
bool option_placed_elsewhere(const std::string& config_id, const std::string& option_id);

// The section header (if any) and then the option's row; null for an
// option of no kind.
ConfigOptionElement* create_option_row(ContextId context, Element* parent, dideve::config::Config* config,
                                       size_t option_index, OptionValueCallback set_value, OptionHoverCallback hovered);

// The rows of the options placed on one page, kept in step with their own
// configurations, which report nothing to this page.
class PlacedOptionRows {
public:
    using HoverCallback = std::function<void(dideve::config::Config*, const std::string&)>;

    struct Row {
        ConfigOptionElement* element;
        dideve::config::Config* config;
        size_t option_index;
        bool hidden;
        bool disabled;
        dideve::config::ConfigValueVariant value;
    };

    // The number of rows made.
    size_t render(ContextId context, Element* parent, const std::string& page_id, bool at_top,
                  const HoverCallback& hovered);
    void poll();
    void clear() { rows.clear(); }
    const std::vector<Row>& get_rows() const { return rows; }

private:
    std::vector<Row> rows;
};

} // namespace dideveui
