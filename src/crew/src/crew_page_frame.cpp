/*
 * Builds the crew page's element tree into the shared UI state `pv` and fits the panel's width to
 * the screen and the number of cards. build_frame has to run before fit_panel, which resizes the
 * panel that build_frame stores. fit_panel works in layout units, turns the result into dp only
 * when it sets the width, and leaves the column count and card width in `pv` for laying out the
 * cards. The root and hint elements handle Back and the button prompts while the page is up.
 */
#include "crew_page.hpp"
#include "crew_page_state.hpp"

#include <ui/kit.hpp>

#include <dideveui/hint_input.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_label.hpp>

#include <algorithm>
#include <cmath>

namespace quarn::crew {

namespace {

using dideveui::Element;
using dideveui::Label;
using dideveui::theme::Typography;

// The event mask of 0 means that a plain box listens to no events.
Element* div(Element* parent) { return pv.context.create_element<Element>(parent, 0u, "div", false); }

Label* heading_label(Element* parent, Typography typography) {
    auto* label = pv.context.create_element<Label>(parent, std::string(), typography);
    label->set_flex_shrink(0);
    return label;
}

} // namespace

CrewRoot::CrewRoot(dideveui::ResourceId id, Element* parent)
    : Element(id, parent, dideveui::event_mask(dideveui::EventType::MenuAction), "div", false) {}

void CrewRoot::process_event(const dideveui::Event& event) {
    if (event.type != dideveui::EventType::MenuAction)
        return;
    // The payload is read only after the event type is checked, as std::get throws on a mismatch.
    // `back()` takes no argument, so what it does depends on shared state and not on this element.
    if (std::get<dideveui::EventMenuAction>(event.variant).action == dideveui::MenuAction::Back)
        back();
}

CrewHints::CrewHints(dideveui::ResourceId id, Element* parent)
    : Element(id, parent, dideveui::event_mask(dideveui::EventType::Update), "div", false) {}

void CrewHints::process_event(const dideveui::Event& event) {
    if (event.type != dideveui::EventType::Update)
        return;
    const auto [new_device, new_profile] = dideveui::hint_input_info();
    // Most ticks end here with nothing to do; the row is built again only after a change of device
    // or profile.
    if (static_cast<int>(new_device) != device || new_profile != profile) {
        device = static_cast<int>(new_device);
        profile = new_profile;
        dideveui::build_hint_row(dideveui::get_current_context(), this,
                                 {{{dideveui::MenuAction::Accept}, "Pick"}, {{dideveui::MenuAction::Back}, "Back"}},
                                 new_device, new_profile);
    }
    // The device may change on any tick the page is up.
    queue_update();
}

// Creates a new tree on every call and overwrites the pointers in `pv`, so pointers to an earlier
// tree must not be used through `pv` afterwards.
void build_frame() {
    auto* root = pv.context.create_element<CrewRoot>(pv.context.get_root_element());
    root->set_position(dideveui::Position::Absolute);
    root->set_inset(0);
    root->set_display(dideveui::Display::Flex);
    root->set_align_items(dideveui::AlignItems::Center);
    root->set_justify_content(dideveui::JustifyContent::Center);
    root->set_background_color(dideveui::Color{4, 10, 26, 150});
    root->set_padding_top(18);
    // Leaves room for the 64 high hint strip at the bottom edge, plus a gap of 12.
    root->set_padding_bottom(76);

    pv.panel = div(root);
    pv.panel->set_position(dideveui::Position::Relative);
    // A starting width only: 1200 dp is 800 layout units, the same figure fit_panel uses as its
    // lower bound for a roomy screen.
    pv.panel->set_width(1200);
    pv.panel->set_max_height(100, dideveui::Unit::Percent);
    pv.panel->set_display(dideveui::Display::Flex);
    pv.panel->set_flex_direction(dideveui::FlexDirection::Column);

    ui::PanelOptions options;
    options.grid = true;
    options.chrome = true;
    Element* content = ui::panel(pv.context, pv.panel, options);
    content->set_display(dideveui::Display::Flex);
    content->set_flex_direction(dideveui::FlexDirection::Column);
    content->set_flex(0, 1);
    content->set_min_height(0);
    content->set_gap(15);
    content->set_padding(27);
    content->set_as_navigation_container(dideveui::NavigationType::Vertical);

    pv.title = heading_label(content, Typography::Caption);
    pv.title->set_color(palette::accent);
    pv.team_name = heading_label(content, Typography::DisplayMedium);
    pv.team_name->set_color(dideveui::theme::color::SecondaryL, -1);
    Element* rule = div(content);
    rule->set_height(6);
    rule->set_flex_shrink(0);
    rule->set_position(dideveui::Position::Relative);
    ui::stretch(pv.context, rule, "rule_flame");

    // Together with the shrinkable content above, this makes the scroller the part that gives way
    // when the page is too tall. The headings, rule and bar all refuse to shrink and stay in view.
    pv.scroller = div(content);
    pv.scroller->set_flex(0, 1);
    pv.scroller->set_min_height(0);
    pv.scroller->set_overflow_x(dideveui::Overflow::Hidden);
    pv.scroller->set_overflow_y(dideveui::Overflow::Hidden);
    pv.body = div(pv.scroller);
    pv.body->set_display(dideveui::Display::Flex);
    pv.body->set_flex_direction(dideveui::FlexDirection::Column);
    pv.body->set_gap(15);
    // The body and the bar are navigation containers of their own inside the vertical content, so
    // focus can move within each one and up or down between them.
    pv.body->set_as_navigation_container(dideveui::NavigationType::GridLines);

    pv.bar = div(content);
    pv.bar->set_display(dideveui::Display::Flex);
    pv.bar->set_flex_direction(dideveui::FlexDirection::Row);
    pv.bar->set_flex_wrap(dideveui::FlexWrap::Wrap);
    pv.bar->set_justify_content(dideveui::JustifyContent::FlexEnd);
    pv.bar->set_gap(12);
    pv.bar->set_margin_top(9);
    pv.bar->set_flex_shrink(0);
    pv.bar->set_as_navigation_container(dideveui::NavigationType::Horizontal);

    auto* hints = pv.context.create_element<CrewHints>(root);
    hints->set_position(dideveui::Position::Absolute);
    hints->set_left(0);
    hints->set_right(0);
    hints->set_bottom(0);
    hints->set_height(64);
    hints->set_display(dideveui::Display::Flex);
    hints->set_justify_content(dideveui::JustifyContent::Center);
    hints->set_align_items(dideveui::AlignItems::Center);
    hints->set_gap(45);
    // The strip queues each later update from the one before, so the first must come from here.
    hints->queue_update();
}

// Turns pixels into dp and then into layout units: 1920 pixels at a ratio of 1.5 are 1280 dp, or
// about 853 units. Returns 0 when the ratio or the width is not positive, which also avoids a
// division by zero.
float root_width_units() {
    Element* root = pv.context.get_root_element();
    const float ratio = root->get_dp_to_pixel_ratio();
    const float width = root->get_client_width();
    return ratio > 0 && width > 0 ? width / ratio / layout_unit : 0;
}

// `n` is the number of cards to fit on a line. With n below 1 the column count is still 1, so it
// can be used as a divisor.
void fit_panel(int n) {
    const float w = root_width_units();
    pv.measured_width = w;
    // Keeps 56 units free beside the panel. With no measured width the panel is taken as 904 units
    // wide, which gives (904 - 150) / 90, rounded down, or 8 cards.
    float c = w > 0 ? w - 56 : 904;
    // Of the panel's width, 156 units are not for cards. Each card takes 84 + 6 = 90 units, but
    // the last needs no gap after it, hence the 6 added back. For w = 853, c is 797 and 647 / 90
    // gives 7. At least one card is allowed however narrow the screen.
    pv.capacity = std::max(static_cast<int>(std::floor((c - 156 + 6) / 90)), 1);
    const int k = std::min(pv.capacity, n);
    pv.columns = n >= 1 ? k : 1;
    // A card is 84 units wide, with 6 between two cards of a line.
    const float h = n >= 1 ? static_cast<float>(k * 84 + (k - 1) * 6 + 156) : 0;
    // The panel shrinks to its cards but not below 800 units, unless the screen itself is
    // narrower. With c = 904 and 10 cards, k is 8, h is 672 + 42 + 156 = 870 and the panel becomes
    // 870 wide; with 3 cards it stops at 800.
    c = std::min(c, std::max(h, 800.0f));
    pv.cards_width = c - 156;
    pv.panel->set_width(c * layout_unit);
}

} // namespace quarn::crew
