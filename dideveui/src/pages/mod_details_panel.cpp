// The selected mod's details. Everything shown comes from the mod's own
// manifest, so every text goes in as plain text, never as markup.
#include <dideveui/mod_details_panel.hpp>
#include <dideveui/theme.hpp>

#include <dideve/mods/mod_runtime.hpp>

namespace dideveui {

namespace {

using C = theme::color;

constexpr float thumbnail_size = 100;
// Shown beside a locked toggle when deprecation is not the reason for the lock.
constexpr const char* required_by_enabled_mod = "A currently enabled mod requires this mod";
constexpr const char* native_code_notice =
    "This mod runs code of its own on this computer. Enable it only if you trust its authors.";

} // namespace

// Two authors A and B give "Authors: A, B"; an empty list gives just "Authors:".
std::string mod_authors_text(const std::vector<std::string>& authors) {
    std::string text = "Authors:";
    for (size_t i = 0; i < authors.size(); i++) {
        text += i == 0 ? " " : ", ";
        text += authors[i];
    }
    return text;
}

// Builds the whole panel once, as a header, a scrolling body and a footer; set_mod_details() later
// only changes texts and states. A UI context has to be open, since the elements are created in
// the current one.
ModDetailsPanel::ModDetailsPanel(ResourceId id, Element* parent) : Element(id, parent, 0u, "div", false) {
    ContextId context = get_current_context();
    set_flex(1, 1, 200, Unit::Percent);
    set_height(100, Unit::Percent);
    set_display(Display::Flex);
    set_flex_direction(FlexDirection::Column);
    set_background_color(C::BGOverlay);

    header = context.create_element<Container>(this, FlexDirection::Row, JustifyContent::FlexStart);
    // Header and footer neither grow nor shrink, so a long description scrolls in the body instead
    // of pushing the toggle out of view.
    header->set_flex(0, 0);
    header->set_padding(16);
    header->set_gap(16);
    header->set_background_color(C::BGShadow);
    header->set_border_bottom_width(theme::border::width);
    header->set_border_bottom_color(C::BorderSoft);

    thumbnail_holder = context.create_element<Container>(header, FlexDirection::Column, JustifyContent::SpaceEvenly);
    thumbnail_holder->set_flex(0, 0);
    thumbnail = context.create_element<Image>(thumbnail_holder, "");
    thumbnail->set_width(thumbnail_size);
    thumbnail->set_height(thumbnail_size);
    thumbnail->set_background_color(C::BGOverlay);

    title_holder = context.create_element<Container>(header, FlexDirection::Column, JustifyContent::SpaceEvenly);
    title_holder->set_flex(1, 1, 100, Unit::Percent);
    title_holder->set_text_align(TextAlign::Left);
    title_label = context.create_element<Label>(title_holder, LabelStyle::Title);
    version_label = context.create_element<Label>(title_holder, LabelStyle::Heading);

    body = context.create_element<ScrollContainer>(this, ScrollDirection::Vertical);
    body->set_text_align(TextAlign::Left);
    body->set_padding(16);
    authors_label = context.create_element<Label>(body, LabelStyle::Heading);
    authors_label->set_margin_bottom(16);
    description_label = context.create_element<Label>(body, LabelStyle::Heading);
    // The text is fixed at creation. Only its visibility changes with the selected mod, and it
    // stays hidden until one that carries native code is shown.
    native_code_label = context.create_element<Label>(body, native_code_notice, LabelStyle::Body);
    native_code_label->set_margin_top(16);
    native_code_label->set_color(C::Warning);
    native_code_label->set_display(Display::None);

    footer = context.create_element<Container>(this, FlexDirection::Row, JustifyContent::SpaceBetween);
    footer->set_as_navigation_container(NavigationType::Horizontal);
    footer->set_flex(0, 0);
    footer->set_padding(16);
    footer->set_border_top_width(theme::border::width);
    footer->set_border_top_color(C::BorderSoft);
    footer->set_background_color(C::BGShadow);

    // Toggle and note share one group, so that the footer's space-between layout keeps them
    // together on the left and the Configure button on the right.
    toggle_row = context.create_element<Container>(footer, FlexDirection::Row, JustifyContent::FlexStart);
    toggle_row->set_align_items(AlignItems::Center);
    toggle_row->set_gap(16);
    enable_toggle = context.create_element<Toggle>(toggle_row, ToggleSize::Large);
    // Goes through a method rather than the stored callback, so the owner can set or replace that
    // callback after construction.
    enable_toggle->add_checked_callback([this](bool checked) { enable_toggle_checked(checked); });
    note_label = context.create_element<Label>(toggle_row, LabelStyle::Caption);
    note_label->set_color(C::Primary);

    configure_button = context.create_element<Button>(footer, "Configure", ButtonStyle::Secondary);
    configure_button->add_pressed_callback([this] { configure_button_pressed(); });
}

// Shows another mod by overwriting every part of the panel, so nothing of the previous one remains
// visible. The caller decides the states: toggle_allowed controls the switch, while locked
// controls only the note, so a switch can be disabled without an explanation.
void ModDetailsPanel::set_mod_details(const dideve::mods::ModDetails& mod_details, const std::string& image_name,
                                      bool enabled, bool toggle_allowed, bool locked, bool configurable,
                                      dideve::mods::DeprecationStatus status) {
    // The panel keeps its own copy, and the texts below are read from it.
    details = mod_details;
    thumbnail->set_src(image_name);
    title_label->set_text(details.display_name);
    version_label->set_text(details.version.to_string());
    authors_label->set_text(mod_authors_text(details.authors));
    description_label->set_text(details.description);
    native_code_label->set_display(details.carries_native_code ? Display::Block : Display::None);
    enable_toggle->set_checked(enabled);
    enable_toggle->set_enabled(toggle_allowed);
    configure_button->set_enabled(configurable);
    note_label->set_display(locked ? Display::Block : Display::None);
    // The note is hidden by now, so its old text can stay; status is not used in this case.
    if (!locked)
        return;
    // A deprecation message takes precedence: a deprecated mod that an enabled mod also requires
    // shows the deprecation text.
    note_label->set_text(status != dideve::mods::DeprecationStatus::NotDeprecated
                             ? dideve::mods::deprecation_status_to_message(status)
                             : required_by_enabled_mod);
}

// Holds one callback at a time; setting another replaces it, and an empty one turns reporting off.
void ModDetailsPanel::set_mod_toggled_callback(std::function<void(bool)> callback) {
    toggled_callback = std::move(callback);
}

void ModDetailsPanel::set_mod_configure_pressed_callback(std::function<void()> callback) {
    configure_callback = std::move(callback);
}

// Only passes the new state on. The panel does not enable or disable the mod itself.
void ModDetailsPanel::enable_toggle_checked(bool checked) {
    if (toggled_callback)
        toggled_callback(checked);
}

void ModDetailsPanel::configure_button_pressed() {
    if (configure_callback)
        configure_callback();
}

// Lasts until the next set_mod_details(), which sets the toggle's state again from toggle_allowed.
// The checked state and the note are left as they are.
void ModDetailsPanel::disable_toggle() { enable_toggle->set_enabled(false); }

} // namespace dideveui
