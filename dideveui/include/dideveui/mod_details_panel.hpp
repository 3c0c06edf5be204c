// The right-hand side of the mod menu: the selected mod's thumbnail, name,
// version, authors and description, its enable toggle with a note that
// says why it is locked, and its Configure button.
#pragma once

#include <dideveui/ui_button.hpp>
#include <dideveui/ui_container.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_toggle.hpp>

#include <dideve/mods/mod_types.hpp>

#include <functional>
#include <string>

namespace dideveui {

class ModDetailsPanel : public Element {
public:
    ModDetailsPanel(ResourceId id, Element* parent);
    void set_mod_details(const dideve::mods::ModDetails& details, const std::string& image_name, bool enabled,
                         bool toggle_allowed, bool locked, bool configurable, dideve::mods::DeprecationStatus status);
    void set_mod_toggled_callback(std::function<void(bool)> callback);
    void set_mod_configure_pressed_callback(std::function<void()> callback);
    void enable_toggle_checked(bool checked);
    void configure_button_pressed();
    void disable_toggle();
    std::string_view get_type_name() override { return "ModDetailsPanel"; }

    const dideve::mods::ModDetails& get_details() const { return details; }
    Image* get_thumbnail() const { return thumbnail; }
    Label* get_title_label() const { return title_label; }
    Label* get_version_label() const { return version_label; }
    Label* get_authors_label() const { return authors_label; }
    Label* get_description_label() const { return description_label; }
    Label* get_native_code_label() const { return native_code_label; }
    Toggle* get_enable_toggle() const { return enable_toggle; }
    Label* get_note_label() const { return note_label; }
    Button* get_configure_button() const { return configure_button; }

private:
    dideve::mods::ModDetails details;
    Container* thumbnail_holder;
    Image* thumbnail;
    Container* header;
    Container* title_holder;
    Label* title_label;
    Label* version_label;
    ScrollContainer* body;
    Label* description_label;
    Label* authors_label;
    // Shown for a mod that runs code of its own on this computer, so the
    // user knows before switching it on.
    Label* native_code_label;
    Container* footer;
    Container* toggle_row;
    Toggle* enable_toggle;
    Label* note_label;
    Button* configure_button;
    std::function<void(bool)> toggled_callback;
    std::function<void()> configure_callback;
};

// The text of the authors line: "Authors:" and the names, separated by
// commas.
std::string mod_authors_text(const std::vector<std::string>& authors);

} // namespace dideveui
