/*
 * Builds a settings page with option rows on the left and a help panel for one of them on the
 * right, and keeps both in step with the config. Row callbacks bring in hovers and new values; a
 * self-renewing Update event carries changes reported by the config back to the rows. Descriptions
 * all pass through show_description(), which skips repeats. The constructor makes the rows first,
 * then the panel, then the optional Apply footer, so code reachable from a row checks that the
 * later elements exist. Key handling moves the focus between a row and a help text too long for
 * its panel.
 */
#include "settings_save.hpp"

#include <dideveui/config_page_options.hpp>
#include <dideveui/prompt_services.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_pseudo_border.hpp>

#include <document/element.hpp>
#include <document/event.hpp>
#include <document/keys.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace dideveui {

namespace {

using C = theme::color;
using T = theme::Typography;
namespace cfg = dideve::config;

constexpr const char* default_hint = "Move to a setting to see what it does.";
constexpr uint32_t page_events = event_mask(EventType::Hover) | event_mask(EventType::Update) |
                                 event_mask(EventType::Navigate) | event_mask(EventType::MenuAction);
// Up and Down move a focused description by two of its lines.
constexpr float description_line_dp = 42;
// In dp, so 84 here; the key handler multiplies it by the pixel ratio, which gives 126 pixels a
// press at a ratio of 1.5.
constexpr float description_step_dp = 2 * description_line_dp;

// The page that header buttons describe themselves on: the one constructed last, or null once that
// page is destroyed.
ConfigPageOptionsMenu* described_page = nullptr;

Element* make_div(ContextId context, Element* parent) {
    return context.create_element<Element>(parent, 0u, "div", false);
}

// Whether `box` comes after `from` in a row's reading order: to its right
// on the same line, or on a line below, where the row's choices wrap.
bool comes_after(const doc::Rect& box, const doc::Rect& from) {
    // The vertical ranges must truly overlap to share a line. With `from` spanning x 100 to 200
    // and y 0 to 40, a box at x 220, y 5 comes after it, as does one at x 0, y 40, which counts as
    // the next line. A box at x 150, y 10 does not, since it overlaps `from` sideways.
    const bool same_line = box.y < from.bottom() && box.bottom() > from.y;
    return box.y >= from.bottom() || (same_line && box.x >= from.right());
}

} // namespace

ConfigPageOptionsMenu::ConfigPageOptionsMenu(ResourceId id, Element* parent, cfg::Config* config, bool markup)
    : ConfigPage(id, parent, page_events), config(config), markup(markup) {
    set_as_navigation_container(NavigationType::Vertical);
    described_page = this;
    render_config_options();

    ContextId context = get_current_context();
    Element* right = body->get_right();
    right->set_flex_grow(0);
    right->set_flex_shrink(0);
    // Growing and shrinking are off, so the help column keeps this width and the option list takes
    // up changes in the page's width.
    right->set_flex_basis(435);
    right->set_width(435);
    right->set_display(Display::Flex);
    right->set_flex_direction(FlexDirection::Column);

    Element* panel = make_div(context, right);
    panel->set_margin(16);
    panel->set_flex_grow(1);
    panel->set_display(Display::Flex);
    panel->set_flex_direction(FlexDirection::Column);
    // Without a zero minimum a flex item refuses to become smaller than its content, and a long
    // help would stretch the panel instead of scrolling.
    panel->set_min_height(0);
    Element* content = decorate_panel(context, panel, "description");
    // Getting the same element back means no separate content element was made for the panel, so
    // the plain frame is drawn here.
    if (content == panel) {
        panel->set_border_radius(theme::border::radius_md);
        panel->set_background_color(C::ElevatedSoft);
        panel->set_border_width(theme::border::width);
        panel->set_border_color(C::BorderSoft);
    }
    content->set_padding(24);
    content->set_flex(1, 1, 0, Unit::Percent);
    content->set_min_height(0);
    content->set_display(Display::Flex);
    content->set_flex_direction(FlexDirection::Column);
    // A long help scrolls inside the padding, so that no line of it shows
    // between the frame and the panel's edge.
    text_area = make_div(context, content);
    text_area->set_flex(1, 1, 0, Unit::Percent);
    text_area->set_min_height(0);
    text_area->set_overflow_y(Overflow::Auto);
    text_area->set_tab_index_none();
    // Starts out of reach of the focus, and follow_description_fit() changes this only when the
    // text begins or ceases to overflow.
    text_area->set_focusable(false);
    // The focused description's ring, over the panel's frame.
    panel->set_position(Position::Relative);
    text_ring = context.create_element<PseudoBorder>(panel, true, 2 * theme::border::width);
    text_ring->set_border_color(C::SecondaryL);
    text_ring->set_display(Display::None);

    title_label = context.create_element<Label>(text_area, "", T::Title);
    title_label->set_color(C::Secondary);
    title_divider = make_div(context, text_area);
    title_divider->set_height(6);
    title_divider->set_width(140);
    title_divider->set_margin_top(10);
    title_divider->set_margin_bottom(14);
    title_divider->set_background_color(C::SecondaryD);
    description_text = context.create_element<Element>(text_area, 0u, "p", true);
    description_text->set_typography(T::Body);
    description_text->set_line_height(description_line_dp);
    description_text->set_color(C::TextDim);

    // Fills the panel with the hint under the page's name before any row has been hovered.
    set_description_text("");
    if (config->requires_confirmation) {
        add_footer();
        render_confirmation_footer();
    }
    // Starts the update cycle; perform_option_render_updates() queues each following round.
    queue_update();
}

ConfigPageOptionsMenu::~ConfigPageOptionsMenu() {
    // A newer page may have registered itself before this one is destroyed, and its registration
    // must survive.
    if (described_page == this)
        described_page = nullptr;
}

// Rebuilds the left column from nothing. Clearing the children ends the old rows, so every pointer
// kept to them, in described_row, option_rows and placed_rows, is reset before new rows are made.
void ConfigPageOptionsMenu::render_config_options() {
    ContextId context = get_current_context();
    Element* left = body->get_left();
    left->clear_children();
    left->set_padding(0);
    left->set_display(Display::Block);
    left->set_position(Position::Relative);
    left->set_height(100, Unit::Percent);
    Element* list = make_div(context, left);
    option_list = list;
    described_row = nullptr;
    list->set_display(Display::Block);
    list->set_width(100, Unit::Percent);
    list->set_min_height(100, Unit::Percent);
    // Equal minimum and maximum heights pin the list to the column, so that many rows scroll
    // inside it rather than lengthen the page.
    list->set_max_height(100, Unit::Percent);
    list->set_padding(16);
    list->set_overflow_y(Overflow::Auto);
    list->set_as_navigation_container(NavigationType::Vertical);
    option_rows.clear();

    hover_callback = [this](const std::string& option_id) { on_option_hover(option_id); };
    set_value_callback = [this](const std::string& option_id, cfg::ConfigValueVariant value) {
        on_set_option_value(option_id, std::move(value));
    };
    auto placed_hover = [this](cfg::Config* owner, const std::string& option_id) { describe_placed(owner, option_id); };
    placed_rows.clear();
    // Placed rows come in two groups, one rendered ahead of the page's own options and one after
    // them. Their hovers name the owning config, because it need not be this page's.
    placed_rows.render(context, list, config->id, true, placed_hover);
    const std::vector<cfg::ConfigOption> options = config->get_config_schema().options;
    for (size_t i = 0; i < options.size(); ++i) {
        // The index passed on below is the position in the full schema, so a skipped option does
        // not shift those after it: with option 1 placed elsewhere, option 2 is still created as
        // 2.
        if (option_placed_elsewhere(config->id, options[i].id))
            continue;
        if (ConfigOptionElement* row = create_option_row(context, list, config, i, set_value_callback, hover_callback))
            option_rows.push_back(row);
    }
    placed_rows.render(context, list, config->id, false, placed_hover);
}

void ConfigPageOptionsMenu::render_confirmation_footer() {
    ContextId context = get_current_context();
    footer->set_as_navigation_container(NavigationType::Horizontal);
    apply_button = context.create_element<Button>(footer->get_right(), "Apply", ButtonStyle::Secondary);
    apply_button->set_enabled(false);
    apply_button->set_as_primary_focus(true);
    apply_button->add_pressed_callback([this] {
        save_settings(*config);
        // Asks the config again instead of assuming that saving left nothing to apply.
        apply_button->set_enabled(config->is_dirty());
    });
}

void ConfigPageOptionsMenu::describe_placed(cfg::Config* owner, const std::string& option_id) {
    // Rows exist before the description element does, so a hover reported in between has nowhere
    // to go.
    if (description_text == nullptr)
        return;
    hovered_option_id = option_id;
    // Remembers the owner for the title lookup, and keeps a Description report of this page's
    // config from replacing the text of a placed option with the same id.
    hovered_config = owner;
    set_description_text(owner->get_option(option_id).description);
}

void ConfigPageOptionsMenu::set_description_text(const std::string& description) {
    // An empty description shows the hint under the page's name, even when an option is hovered.
    // Binding the reference to the conditional's result keeps that temporary string alive to the
    // end of the method.
    const std::string& text = description.empty() ? std::string(default_hint) : description;
    std::string title = config->name;
    if (!description.empty() && !hovered_option_id.empty()) {
        const cfg::Config* owner = hovered_config != nullptr ? hovered_config : config;
        title = owner->get_option(hovered_option_id).name;
    }
    // The hint is always passed as markup; other texts follow the page's markup setting.
    show_description(upper_text(title), text, markup || description.empty());
}

void ConfigPageOptionsMenu::show_description(const std::string& title, const std::string& description, bool as_markup) {
    // Returning here also skips the scroll reset at the end, so a repeated hover on the same row
    // does not throw the reader back to the top of a long help.
    if (description_shown && title == shown_title && description == shown_description && as_markup == shown_as_markup)
        return;
    description_shown = true;
    shown_title = title;
    shown_description = description;
    shown_as_markup = as_markup;
    title_label->set_text(title);
    Display shown = title.empty() ? Display::None : Display::Block;
    title_label->set_display(shown);
    title_divider->set_display(shown);
    if (as_markup)
        description_text->set_text_unsafe(description);
    else
        description_text->set_text(description);
    // A new text starts at its top, whatever the scroll position of the one before.
    text_area->get_base()->set_scroll_top(0);
}

void ConfigPageOptionsMenu::describe(const std::string& title, const std::string& description) {
    // With no option remembered, a later Description report cannot overwrite this text. It is
    // shown as plain text, whatever the page's markup setting.
    hovered_option_id.clear();
    show_description(title, description, false);
}

void ConfigPageOptionsMenu::on_set_option_value(const std::string& option_id, cfg::ConfigValueVariant value) {
    // The config takes the value at once in both modes. Without confirmation it is also saved
    // here; with it, saving waits for Apply, and the button follows the dirty state.
    config->set_option_value(option_id, value);
    if (!config->requires_confirmation)
        config->save_config();
    else if (apply_button != nullptr)
        apply_button->set_enabled(config->is_dirty());
}

void ConfigPageOptionsMenu::on_option_hover(const std::string& option_id) {
    if (description_text == nullptr)
        return;
    hovered_option_id = option_id;
    // Null stands for this page's own config, which is what set_description_text() and the
    // Description report test for.
    hovered_config = nullptr;
    set_description_text(config->get_option(option_id).description);
}

// Finds rows of this page's own options only. Null is an ordinary answer for an option that is
// placed elsewhere or got no row.
ConfigOptionElement* ConfigPageOptionsMenu::get_element_from_option_id(const std::string& option_id) {
    for (ConfigOptionElement* row : option_rows) {
        if (row->get_option_id() == option_id)
            return row;
    }
    return nullptr;
}

// Applies the changes reported by the config to the matching rows, then empties the report list so
// that the next round does not repeat them. It queues the next update itself, so without this call
// the page would stop following its config.
void ConfigPageOptionsMenu::perform_option_render_updates() {
    queue_update();
    // The loop walks copies, so a row's update that touches the config's own lists cannot
    // invalidate the iteration.
    const std::vector<cfg::ConfigOptionUpdateContext> reports = config->option_updates;
    const std::vector<cfg::ConfigOption> options = config->get_config_schema().options;
    for (const cfg::ConfigOptionUpdateContext& report : reports) {
        // An index past the end of the current schema has no option to update.
        if (report.option_index >= options.size())
            continue;
        const std::string& option_id = options[report.option_index].id;
        ConfigOptionElement* row = get_element_from_option_id(option_id);
        if (row == nullptr) {
            if (!option_placed_elsewhere(config->id, option_id))
                std::printf("Failed to update conf option: '%s'\n", option_id.c_str());
            continue;
        }
        for (cfg::ConfigOptionUpdateType update : report.updates) {
            switch (update) {
            case cfg::ConfigOptionUpdateType::Disabled:
                row->update_disabled();
                break;
            case cfg::ConfigOptionUpdateType::Hidden:
                row->update_hidden();
                break;
            case cfg::ConfigOptionUpdateType::EnumDetails:
            case cfg::ConfigOptionUpdateType::EnumDisabled:
                // Both enum reports concern the choices inside a row and mean nothing to other
                // kinds of row, which are passed over.
                if (auto* choices = dynamic_cast<ConfigOptionEnum*>(row)) {
                    if (update == cfg::ConfigOptionUpdateType::EnumDetails)
                        choices->update_enum_details();
                    else
                        choices->update_enum_disabled();
                }
                break;
            case cfg::ConfigOptionUpdateType::Value:
                row->update_value();
                break;
            case cfg::ConfigOptionUpdateType::Description:
                // The panel is rewritten only while it describes this very option of this page's
                // config; otherwise the new text is picked up at the next hover.
                if (description_text != nullptr && hovered_config == nullptr && hovered_option_id == option_id)
                    set_description_text(options[report.option_index].description);
                break;
            }
        }
    }
    config->option_updates.clear();
}

void ConfigPageOptionsMenu::process_event(const Event& event) {
    switch (event.type) {
    case EventType::MenuAction:
        if (std::get<EventMenuAction>(event.variant).action == MenuAction::Apply && config->requires_confirmation)
            config->save_config();
        break;
    case EventType::Update:
        // Catches changes of the dirty state that did not come through this page's rows, and
        // touches the button only when the two differ.
        if (apply_button != nullptr && apply_button->is_enabled() != config->is_dirty())
            apply_button->set_enabled(config->is_dirty());
        perform_option_render_updates();
        placed_rows.poll();
        follow_description_fit();
        break;
    case EventType::Hover:
        if (!std::get<EventHover>(event.variant).active)
            describe_focused_row();
        break;
    default:
        break;
    }
}

void ConfigPageOptionsMenu::follow_description_fit() {
    const doc::Element* area = text_area->get_base();
    // The half-pixel margin ignores rounding in the layout: a content height of 300.4 in an area
    // of 300 fits, while 301 overflows.
    const bool overflows = area->scroll_height() - area->client_height() > 0.5f;
    const bool focused = get_current_context().get_focused_element() == text_area;
    text_ring->set_display(focused ? Display::Block : Display::None);
    if (overflows == text_area_focusable)
        return;
    // It takes the focus from the page's own keys alone: outside the tab
    // order, no step of the lists' navigation lands on it.
    text_area_focusable = overflows;
    text_area->set_focusable(overflows);
    // The text has come to fit while it held the focus, and since it can no longer be focused, the
    // focus goes back to a row.
    if (!overflows && focused)
        return_to_row();
}

// The pointer gone from the page leaves the help to the focus: keys that
// take over from the mouse keep the row they are on described.
void ConfigPageOptionsMenu::describe_focused_row() {
    // The focus usually rests on a control within a row, so the climb goes through the parents
    // until it meets the row itself.
    for (Element* element = get_current_context().get_focused_element(); element != nullptr;
         element = element->get_parent()) {
        if (auto* row = dynamic_cast<ConfigOptionElement*>(element)) {
            row->describe();
            return;
        }
    }
    set_description_text("");
}

// Whether no control of the focused element's row comes after it.
bool ConfigPageOptionsMenu::at_row_end(Element* focused) const {
    Element* row = focused;
    // Climbs to the direct child of the list that holds the focus. Reaching null means the focus
    // lies outside the list, such as in the footer, where Right must not lead to the help.
    while (row != nullptr && row->get_parent() != option_list)
        row = row->get_parent();
    if (row == nullptr)
        return false;
    const doc::Rect own = focused->get_base()->absolute_border_box();
    std::vector<Element*> walk{row};
    while (!walk.empty()) {
        Element* element = walk.back();
        walk.pop_back();
        // Elements that contain the focused one may be focusable too, but they overlap it and so
        // never count as coming after it.
        if (element != focused && element->is_focusable() &&
            comes_after(element->get_base()->absolute_border_box(), own))
            return false;
        walk.insert(walk.end(), element->get_children().begin(), element->get_children().end());
    }
    return true;
}

// Back to the row's last control, the one the focus left it from (Right
// goes to the help from there alone); to the first row when that row has
// gone.
void ConfigPageOptionsMenu::return_to_row() {
    const std::vector<Element*>& rows = option_list->get_children();
    // The remembered row may have been destroyed since, so its pointer is only compared with the
    // present children and not followed until it is found among them.
    Element* row = std::find(rows.begin(), rows.end(), described_row) != rows.end() ? described_row : nullptr;
    described_row = nullptr;
    Element* last = nullptr;
    std::vector<Element*> walk{row};
    while (row != nullptr && !walk.empty()) {
        Element* element = walk.back();
        walk.pop_back();
        // The walk visits elements in no reading order, so the last control is chosen by position:
        // each focusable one replaces the candidate only if it lies to its right or below.
        if (element->is_focusable() && (last == nullptr || comes_after(element->get_base()->absolute_border_box(),
                                                                       last->get_base()->absolute_border_box())))
            last = element;
        walk.insert(walk.end(), element->get_children().begin(), element->get_children().end());
    }
    if (last != nullptr)
        last->focus();
    else
        option_list->focus_first_focusable(false);
}

// Returns true only for a key it has used up, and stops that event from travelling further.
// Waiting for the bubble phase lets the focused element act first; if it stopped the event,
// nothing happens here.
bool ConfigPageOptionsMenu::handle_navigation_event(doc::Event& event) {
    if (event.type() != "keydown" || event.phase() != doc::EventPhase::Bubble || !event.is_propagating())
        return false;
    const auto key = static_cast<doc::Key>(event.parameter_int("key_identifier", 0));
    Element* focused = get_current_context().get_focused_element();
    if (focused == nullptr)
        return false;
    if (focused == text_area) {
        if (key == doc::Key::Up || key == doc::Key::Down) {
            doc::Element* area = text_area->get_base();
            const float step = description_step_dp * get_dp_to_pixel_ratio();
            area->set_scroll_top(area->scroll_top() + (key == doc::Key::Down ? step : -step));
            // At least 1, so that a text with nothing to scroll does not divide by zero. With a
            // content height of 900, an area of 500 and a scroll position of 84, the log shows
            // 21%.
            const float end = std::max(area->scroll_height() - area->client_height(), 1.0f);
            std::fprintf(stderr, "[ui scroll] the help of %s at %d%%\n", shown_title.c_str(),
                         static_cast<int>(std::lround(100 * area->scroll_top() / end)));
        } else if (key == doc::Key::Left) {
            return_to_row();
        } else {
            return false;
        }
    } else if (key == doc::Key::Right && text_area_focusable && at_row_end(focused)) {
        described_row = focused;
        // Cannot run past the root, because at_row_end() has just confirmed that the focus lies
        // within the list.
        while (described_row->get_parent() != option_list)
            described_row = described_row->get_parent();
        text_area->focus();
    } else {
        return false;
    }
    event.stop_propagation();
    return true;
}

void config::describe_header_button(const std::string& title, const std::string& description) {
    // Header buttons may ask while no options page exists, and the request is then dropped.
    if (described_page == nullptr)
        return;
    described_page->describe(title, description);
}

} // namespace dideveui
