// The Export screen's behaviour: opening with the options as they stand,
// the shortcuts, the rosters and extras, and the Back and Export steps.
#include "export_kinds.hpp"
#include "export_neighbours.hpp"
#include "export_screen.hpp"

#include <setup/export_rom.hpp>
#include <setup/screen_look.hpp>

#include <ui/services.hpp>

#include <content/neighbours.hpp>
#include <dideveui/config_modal.hpp>
#include <dideveui/ui_state.hpp>

#include <cstdio>
#include <variant>

namespace quarn {
namespace cart {
namespace {

using dideve::config::Config;
using dideveui::Color;

constexpr const char* default_intro =
    "A .z64 with your rosters, art and uniforms built in, saved to Downloads. Its name says which kind it is.";
constexpr Color chosen_background{58, 50, 8, 235};
constexpr Color plain_background{7, 15, 34, 235};
constexpr Color plain_border{143, 239, 245, 70};
using screen_look::gold;
using screen_look::muted;

Config& options() { return dideveui::config::get_config("export"); }
// The key must name an option of this type, as std::get throws on another; the same holds for
// option_on and bool.
uint32_t option_kind(const std::string& key) { return std::get<uint32_t>(options().get_option_value(key)); }
bool option_on(const std::string& key) { return std::get<bool>(options().get_option_value(key)); }

void paint(dideveui::Element* element, bool chosen) {
    element->set_background_color(chosen ? chosen_background : plain_background);
    element->set_border_color(chosen ? gold : plain_border);
}

// Runs between the context's open and close unless they are already held.
template <typename Body>
void in_context(Body&& body) {
    ExportScreenParts& parts = export_screen_parts();
    // Calls may nest: when a caller already holds the context open, this returns false and the
    // close is left to that caller.
    const bool opened_here = parts.context.open_if_not_already();
    body(parts);
    if (opened_here)
        parts.context.close();
}

// Paints the buttons from the stored options, not from the press that changed them, so it has to
// run after the option writes it should show.
void restyle() {
    in_context([](ExportScreenParts& parts) {
        const uint32_t kind = option_kind("export_preset");
        for (const ExportScreenParts::Choice& choice : parts.kinds)
            paint(choice.button, choice.value == kind);
        const uint32_t rosters = option_kind("export_rosters");
        for (const ExportScreenParts::Choice& choice : parts.rosters)
            paint(choice.button, choice.value == rosters);
        for (const ExportScreenParts::Extra& extra : parts.extras) {
            const bool on = option_on(extra.key);
            paint(extra.button, on);
            extra.state->set_text(on ? "ON" : "OFF");
            extra.state->set_color(on ? gold : muted);
        }
    });
}

bool original_only() { return original_game() || !product_ui_services().season_content(); }

// Needs the context open, which its caller sees to through in_context. With only_1999, kinds 2 and
// 4 show; without it, all but 4. The rosters row goes and comes with the season's kinds.
void show_kinds(bool only_1999) {
    ExportScreenParts& parts = export_screen_parts();
    for (const ExportScreenParts::Choice& choice : parts.kinds) {
        const bool shown = only_1999 ? (choice.value == 4 || choice.value == custom_kind) : choice.value != 4;
        choice.button->set_display(shown ? dideveui::Display::Flex : dideveui::Display::None);
    }
    parts.rosters_row->set_display(only_1999 ? dideveui::Display::None : dideveui::Display::Flex);
}

dideveui::Element* kind_button(uint32_t kind) {
    for (const ExportScreenParts::Choice& choice : export_screen_parts().kinds) {
        if (choice.value == kind)
            return choice.button;
    }
    return export_screen_parts().full;
}

} // namespace

// The one set of parts that the builder fills and the steps here read. It exists before the screen
// is built, so the setup callbacks can be stored in it first; root tells whether the building has
// been done.
ExportScreenParts& export_screen_parts() {
    static ExportScreenParts parts;
    return parts;
}

bool export_screen_built() { return export_screen_parts().root != nullptr; }

void apply_kind(uint32_t value) {
    // The flag stays up across the kind and its extras, which belong to one step. The save comes
    // after them, so the stored options get both together.
    export_applying = true;
    options().update_option_value("export_preset", value);
    export_preset_values(value);
    export_applying = false;
    options().save_config();
    restyle();
}

void choose_rosters(uint32_t value) {
    options().update_option_value("export_rosters", value);
    options().save_config();
    restyle();
    // Value 2 also opens the roster room, once the choice is saved and painted.
    // set_export_neighbours must have supplied the callback by then.
    if (value == 2)
        export_neighbours().roster_room_open();
}

// The kind stays as it is: the highlighted shortcut says where the extras
// came from.
void flip_extra(const std::string& key) {
    export_applying = true;
    options().update_option_value(key, !option_on(key));
    export_applying = false;
    options().save_config();
    restyle();
}

void export_screen_back() {
    ExportScreenParts& parts = export_screen_parts();
    if (export_screen_built() && dideveui::is_context_shown(parts.context))
        dideveui::hide_context(parts.context);
    // The callback is taken out before it runs, and setup_exported is cleared first, so that it
    // may open the screen again with new callbacks without losing them here.
    std::function<void()> back = std::exchange(parts.setup_back, {});
    parts.setup_exported = {};
    if (back)
        back();
}

void export_screen_export() {
    ExportScreenParts& parts = export_screen_parts();
    if (export_screen_built() && dideveui::is_context_shown(parts.context))
        dideveui::hide_context(parts.context);
    parts.setup_back = {};
    std::function<void()> exported = std::exchange(parts.setup_exported, {});
    // Runs before export_rom_go, which may finish the export within the call and report it to the
    // first-run setup.
    if (exported)
        exported();
    export_rom_go();
}

} // namespace cart

// Clears what an earlier setup may have left, so that Back and Export don't call it.
void export_screen_open() {
    cart::ExportScreenParts& parts = cart::export_screen_parts();
    parts.setup_back = {};
    parts.setup_exported = {};
    export_screen_open_with("");
}

void export_screen_open_for_setup(const std::string& note, std::function<void()> back, std::function<void()> exported) {
    cart::ExportScreenParts& parts = cart::export_screen_parts();
    parts.setup_back = std::move(back);
    parts.setup_exported = std::move(exported);
    // A first-run export starts from the Lite that fits a plain console,
    // unless a Lite is chosen already.
    const uint32_t kind = cart::option_kind("export_preset");
    if (product_ui_services().season_content() && !original_game() && kind != 1 && kind != 3)
        cart::options().update_option_value("export_preset", uint32_t{1});
    export_screen_open_with(note);
}

void export_screen_open_with(const std::string& note) {
    if (!cart::export_screen_built())
        cart::build_export_screen();
    cart::ExportScreenParts& parts = cart::export_screen_parts();
    if (dideveui::is_context_shown(parts.context))
        return;
    const bool only_1999 = cart::original_only();
    cart::in_context([&](cart::ExportScreenParts& open) {
        open.intro->set_text(note.empty() ? std::string(cart::default_intro) : note + " " + cart::default_intro);
        cart::show_kinds(only_1999);
    });
    // A kind that show_kinds has hidden can't stay chosen: kind 1 becomes 4 with only_1999, and 4
    // becomes 0 without it. The custom kind is shown in both cases and stays.
    const uint32_t kind = cart::option_kind("export_preset");
    if (only_1999 && kind != 4 && kind != cart::custom_kind)
        cart::options().update_option_value("export_preset", uint32_t{4});
    else if (!only_1999 && kind == 4)
        cart::options().update_option_value("export_preset", uint32_t{0});
    // Read again, since the lines above may have changed it. A shortcut writes its extras anew,
    // over single flips made since; the custom kind is only repainted and keeps them.
    const uint32_t shown_kind = cart::option_kind("export_preset");
    if (shown_kind != cart::custom_kind)
        cart::apply_kind(shown_kind);
    else
        cart::restyle();
    cart::in_context([&](cart::ExportScreenParts& open) {
        // Buttons write the hint when they gain focus and don't clear it on losing it, so the last
        // visit's hint would still stand here.
        open.hint->set_text("");
        open.context.set_autofocus_element(cart::kind_button(shown_kind));
    });
    dideveui::show_context(parts.context, "");
    std::fprintf(stderr, "[export] screen opened\n");
}

// Closes the screen and drops the setup's callbacks without running them, unlike
// export_screen_back.
void export_screen_close() {
    cart::ExportScreenParts& parts = cart::export_screen_parts();
    parts.setup_back = {};
    parts.setup_exported = {};
    if (cart::export_screen_built() && dideveui::is_context_shown(parts.context))
        dideveui::hide_context(parts.context);
}

} // namespace quarn
