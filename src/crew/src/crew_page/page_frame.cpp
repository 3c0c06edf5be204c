/*
 * Builds the element tree of a page and hands back pointers to the parts that a page fills in
 * later. make_page_frame goes from the outside in: a full-screen root, the sized host, the panel
 * content, then headings, rule, scroller and button bar, with the hint strip hung on the root
 * beside the host. The button and chip helpers are for filling the bar and the body afterwards.
 * Nothing is remembered between calls, so each call of make_page_frame makes a separate frame.
 */
#include "page_frame.hpp"

#include "crew_page_state.hpp"
#include "page_elements.hpp"

#include <ui/kit.hpp>

#include <dideveui/theme.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_label.hpp>

namespace quarn::crew {

namespace {

using dideveui::Element;
using dideveui::Label;
using dideveui::theme::Typography;

// The label starts empty and the page sets its text later. It may not shrink, so a tall body
// cannot squeeze the headings.
Label* heading_label(dideveui::ContextId context, Element* parent, Typography typography) {
    auto* label = context.create_element<Label>(parent, std::string(), typography);
    label->set_flex_shrink(0);
    return label;
}

} // namespace

// The returned struct holds plain pointers into the context's tree and owns nothing. The callback
// is moved into the root and runs on each Back action the root receives.
PageFrame make_page_frame(dideveui::ContextId context, const std::string& root_type, const std::string& hints_type,
                          std::function<void()> back) {
    auto div = [context](Element* parent) mutable { return context.create_element<Element>(parent, 0u, "div", false); };
    PageFrame frame;
    auto* root = context.create_element<BackRoot>(context.get_root_element(), root_type, std::move(back));
    root->set_position(dideveui::Position::Absolute);
    root->set_inset(0);
    root->set_display(dideveui::Display::Flex);
    root->set_align_items(dideveui::AlignItems::Center);
    root->set_justify_content(dideveui::JustifyContent::Center);
    root->set_background_color(dideveui::Color{4, 10, 26, 150});
    root->set_padding_top(18);
    // The hint strip below is 64 tall and laid over the root's bottom edge, outside the flex flow.
    // This padding keeps the panel clear of it, with 76 - 64 = 12 to spare.
    root->set_padding_bottom(76);

    frame.host = div(root);
    frame.host->set_position(dideveui::Position::Relative);
    frame.host->set_width(1200);
    // The limit is relative to the root's padded area, so a long page stops above the hint strip
    // instead of growing under it.
    frame.host->set_max_height(100, dideveui::Unit::Percent);
    frame.host->set_display(dideveui::Display::Flex);
    frame.host->set_flex_direction(dideveui::FlexDirection::Column);

    ui::PanelOptions options;
    options.grid = true;
    options.chrome = true;
    Element* content = ui::panel(context, frame.host, options);
    content->set_display(dideveui::Display::Flex);
    content->set_flex_direction(dideveui::FlexDirection::Column);
    // The content and the scroller may both shrink, and the zero minimum height lets them go below
    // the height of what they hold. Without that, a long body would push the bar out of the panel
    // instead of being cut off by the scroller.
    content->set_flex(0, 1);
    content->set_min_height(0);
    content->set_gap(15);
    content->set_padding(27);
    content->set_as_navigation_container(dideveui::NavigationType::Vertical);

    frame.heading = heading_label(context, content, Typography::Caption);
    frame.heading->set_color(palette::accent);
    frame.subheading = heading_label(context, content, Typography::DisplayMedium);
    frame.subheading->set_color(dideveui::theme::color::SecondaryL, -1);
    Element* rule = div(content);
    rule->set_height(6);
    rule->set_flex_shrink(0);
    rule->set_position(dideveui::Position::Relative);
    ui::stretch(context, rule, "rule_flame");

    frame.scroller = div(content);
    frame.scroller->set_flex(0, 1);
    frame.scroller->set_min_height(0);
    frame.scroller->set_overflow_x(dideveui::Overflow::Hidden);
    frame.scroller->set_overflow_y(dideveui::Overflow::Hidden);
    // The body keeps its full height inside the clipped scroller, and it is the body, not the
    // scroller, that takes the page's rows.
    frame.body = div(frame.scroller);
    frame.body->set_display(dideveui::Display::Flex);
    frame.body->set_flex_direction(dideveui::FlexDirection::Column);
    frame.body->set_gap(15);
    frame.body->set_as_navigation_container(dideveui::NavigationType::GridLines);

    frame.bar = div(content);
    frame.bar->set_display(dideveui::Display::Flex);
    frame.bar->set_flex_direction(dideveui::FlexDirection::Row);
    // Buttons that do not fit on one line go on to a second one, and as the bar may not shrink,
    // the scroller gives up the height.
    frame.bar->set_flex_wrap(dideveui::FlexWrap::Wrap);
    frame.bar->set_justify_content(dideveui::JustifyContent::FlexEnd);
    frame.bar->set_gap(12);
    frame.bar->set_margin_top(9);
    frame.bar->set_flex_shrink(0);
    frame.bar->set_as_navigation_container(dideveui::NavigationType::Horizontal);

    auto* hints = context.create_element<PickBackHints>(root, hints_type);
    hints->set_position(dideveui::Position::Absolute);
    hints->set_left(0);
    hints->set_right(0);
    hints->set_bottom(0);
    hints->set_height(64);
    hints->set_display(dideveui::Display::Flex);
    hints->set_justify_content(dideveui::JustifyContent::Center);
    hints->set_align_items(dideveui::AlignItems::Center);
    hints->set_gap(45);
    // Starts the strip's update chain. It draws its prompts only in an update and queues the next
    // one itself, so without this call it would stay empty.
    hints->queue_update();
    return frame;
}

// The minimum width keeps short labels from making narrow buttons; a longer label can still widen
// its button.
dideveui::Button* page_bar_button(dideveui::ContextId context, Element* bar, const std::string& label,
                                  std::function<void()> action, bool primary) {
    auto* button = context.create_element<dideveui::Button>(
        bar, label, primary ? dideveui::ButtonStyle::Primary : dideveui::ButtonStyle::Neutral,
        dideveui::ButtonSize::Size60);
    button->hide_focus_border();
    button->set_min_width(165);
    button->add_pressed_callback(std::move(action));
    return button;
}

// The chip has only the plain secondary style at this point; mark_chip gives it the chosen or
// unchosen colours.
dideveui::Button* make_chip(dideveui::ContextId context, Element* parent, const std::string& text) {
    auto* chip = context.create_element<dideveui::Button>(parent, text, dideveui::ButtonStyle::Secondary,
                                                          dideveui::ButtonSize::Size60);
    chip->hide_focus_border();
    return chip;
}

// Can be called again whenever the choice changes. The style goes on first and the chip colours
// after it, so that the style's own colours do not replace them.
void mark_chip(dideveui::Button* chip, bool selected) {
    chip->apply_button_style(dideveui::ButtonStyle::Secondary);
    chip->set_background_color(selected ? palette::chip_fill_selected : palette::chip_fill);
    chip->set_border_color(selected ? palette::chip_border_selected : palette::chip_border);
}

} // namespace quarn::crew
