/*
 * Builds the flex boxes that a config page is laid out from: a plain container, a bar with two
 * sides, a two-column body, the whole page and a scrolling box. ConfigPage creates header, body
 * and footer together and hides both bars at once; add_header and add_footer then show the
 * existing bar and hand it back. The composite constructors take their context from
 * get_current_context, so the right one must be current while they run.
 */
#include <dideveui/theme.hpp>
#include <dideveui/ui_container.hpp>

namespace dideveui {

Container::Container(ResourceId id, Element* parent, FlexDirection direction, JustifyContent justify,
                     uint32_t events_enabled)
    : Element(id, parent, events_enabled, "div", false) {
    set_display(Display::Flex);
    set_flex_direction(direction);
    set_justify_content(justify);
}

ConfigHeaderFooter::ConfigHeaderFooter(ResourceId id, Element* parent, bool header)
    : Element(id, parent, 0, "div", false) {
    set_display(Display::Flex);
    set_position(Position::Relative);
    set_flex_direction(FlexDirection::Row);
    set_align_items(AlignItems::Center);
    set_justify_content(JustifyContent::SpaceBetween);
    set_width(100, Unit::Percent);
    set_height_auto();
    set_as_navigation_container(NavigationType::Horizontal);
    set_padding(20);
    set_background_color(theme::color::BGShadow);
    // The separating line goes on the edge that faces the body: the bottom of a header, the top of
    // a footer. The footer also rounds its lower corners, because it forms the bottom edge of the
    // page.
    if (header) {
        set_border_bottom_width(theme::border::width);
        set_border_bottom_color(theme::color::BorderSoft);
    } else {
        set_border_top_width(theme::border::width);
        set_border_top_color(theme::color::BorderSoft);
        set_border_bottom_left_radius(theme::border::radius_lg);
        set_border_bottom_right_radius(theme::border::radius_lg);
    }
    ContextId context = get_current_context();
    // Both groups are sized by their content, and the bar's SpaceBetween pushes them to opposite
    // ends. Each is a horizontal navigation container nested in the bar's own.
    auto side = [&](JustifyContent justify) {
        auto* container = context.create_element<Container>(this, FlexDirection::Row, justify);
        container->set_align_items(AlignItems::Center);
        container->set_width_auto();
        container->set_height_auto();
        container->set_flex_basis_auto();
        container->set_gap(8);
        container->set_position(Position::Relative);
        container->set_as_navigation_container(NavigationType::Horizontal);
        return container;
    };
    left = side(JustifyContent::FlexStart);
    right = side(JustifyContent::FlexEnd);
}

void ConfigHeaderFooter::hide() { set_display(Display::None); }

// Has to restore Flex, the value set in the constructor, or the two sides would lose their row
// layout.
void ConfigHeaderFooter::show() { set_display(Display::Flex); }

ConfigBody::ConfigBody(ResourceId id, Element* parent) : Element(id, parent, 0, "div", false) {
    set_display(Display::Flex);
    set_position(Position::Relative);
    set_flex_grow(1);
    set_flex_shrink(1);
    set_flex_basis_auto();
    // The body takes the page's room between header and footer, however
    // long its content: a long list scrolls inside its column instead of
    // pushing the page past the modal.
    set_min_height(0);
    set_flex_direction(FlexDirection::Row);
    set_width(100, Unit::Percent);
    ContextId context = get_current_context();
    // Equal grow, shrink and basis make the columns share the row evenly. In a body 1000 wide the
    // two bases ask for 2000, so each column gives up 500, padding aside.
    auto column = [&] {
        auto* element = context.create_element<Element>(this, 0u, "div", false);
        element->set_flex_grow(1);
        element->set_flex_shrink(1);
        element->set_flex_basis(100, Unit::Percent);
        element->set_width_auto();
        element->set_height_auto();
        element->set_padding(16);
        return element;
    };
    left = column();
    right = column();
}

ConfigPage::ConfigPage(ResourceId id, Element* parent, uint32_t events_enabled)
    : Element(id, parent, events_enabled, "div", false) {
    set_display(Display::Flex);
    set_position(Position::Relative);
    set_flex_grow(1);
    set_flex_shrink(1);
    set_flex_basis(100, Unit::Percent);
    set_flex_direction(FlexDirection::Column);
    set_justify_content(JustifyContent::SpaceBetween);
    set_width(100, Unit::Percent);
    set_height(100, Unit::Percent);
    ContextId context = get_current_context();
    // Creation order is the order down the column. Both bars exist from here on, so showing and
    // hiding them later creates nothing and can be repeated.
    header = context.create_element<ConfigHeaderFooter>(this, true);
    header->hide();
    body = context.create_element<ConfigBody>(this);
    footer = context.create_element<ConfigHeaderFooter>(this, false);
    footer->hide();
    // While the footer is hidden the page itself forms the bottom edge, so it carries the
    // rounding.
    set_border_bottom_left_radius(theme::border::radius_lg);
    set_border_bottom_right_radius(theme::border::radius_lg);
}

ConfigHeaderFooter* ConfigPage::add_header() {
    header->show();
    return header;
}

ConfigHeaderFooter* ConfigPage::add_footer() {
    footer->show();
    // The visible footer has rounded corners of its own, so the page's are squared until
    // hide_footer restores them.
    set_border_bottom_left_radius(0);
    set_border_bottom_right_radius(0);
    return footer;
}

void ConfigPage::hide_header() { header->hide(); }

void ConfigPage::hide_footer() {
    footer->hide();
    set_border_bottom_left_radius(theme::border::radius_lg);
    set_border_bottom_right_radius(theme::border::radius_lg);
}

ScrollContainer::ScrollContainer(ResourceId id, Element* parent, ScrollDirection direction)
    : Element(id, parent, 0, "div", false) {
    set_flex(1, 1, 100, Unit::Percent);
    set_width(100, Unit::Percent);
    set_height(100, Unit::Percent);
    // The size is capped along the scrolling axis, so longer content overflows and scrolls there
    // instead of stretching the box.
    if (direction == ScrollDirection::Horizontal) {
        set_max_width(100, Unit::Percent);
        set_overflow_x(Overflow::Auto);
    } else {
        set_max_height(100, Unit::Percent);
        set_overflow_y(Overflow::Auto);
    }
}

} // namespace dideveui
