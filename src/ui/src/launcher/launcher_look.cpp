/*
 * Dresses the launcher: style_launcher takes a menu and its options list, places the background,
 * logo column, corner texts and footer over the menu, then fills the list with rows. The helpers
 * work on the one context fetched at its start. Pointers to the rows that come and go are gathered
 * in a RomRows while the list is built and then handed to the ROM note, which shows and hides them
 * on its later updates. A last pass over the collected rows sets their height and focus caps, so a
 * new row has to be pushed into that list too.
 */
#include "ascii_upper.hpp"
#include "builder_row.hpp"
#include "launcher_elements.hpp"

#include <ui/kit.hpp>
#include <ui/launcher.hpp>
#include <ui/services.hpp>

#include <dideve/version.hpp>
#include <dideveui/config_modal.hpp>
#include <dideveui/mod_game_id.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_context.hpp>
#include <dideveui/ui_state.hpp>
#include <quarn/platform.hpp>

#include <cstdlib>
#include <span>

namespace quarn {
namespace ui {
// The extern matters: a const at namespace scope is otherwise private to its own source file. The
// array has no bound here, so sizeof can't give its length and the size comes as a second symbol.
extern const unsigned char launcher_logo_png[];
extern const size_t launcher_logo_png_size;
} // namespace ui

namespace {

using dideveui::AlignItems;
using dideveui::Display;
using dideveui::Position;
using dideveui::Unit;
using Typography = dideveui::theme::Typography;
namespace color = dideveui::theme;

// Ties two places together: add_background queues the logo's bytes under this name and
// add_logo_column creates an image with it. The two strings must stay equal.
constexpr const char* logo_source = "?/quarn/logo";

dideveui::Element* div(dideveui::ContextId context, dideveui::Element* parent) {
    return context.create_element<dideveui::Element>(parent, 0u, "div", false);
}

dideveui::Label* label(dideveui::ContextId context, dideveui::Element* parent, const std::string& text,
                       Typography typography) {
    return context.create_element<dideveui::Label>(parent, text, typography);
}

// A lean device shows no art, but keeps the logo's box so that nothing
// below it moves.
bool lean_screen() { return std::getenv("QUARN_LEAN") != nullptr && std::getenv("QUARN_LAUNCHER_ART") == nullptr; }

void add_background(dideveui::ContextId context, dideveui::LauncherMenu* menu) {
    auto* picture = context.create_element<dideveui::Image>(menu->get_background_container(), ui::src("bg_title"));
    picture->set_position(Position::Absolute);
    picture->set_top(0);
    // Just the height is set, so the width is left to the picture. Its left edge goes to the
    // middle of the container and the shift then moves it back by half its own width, which
    // centres it at any screen width. What sticks out at the sides is cut by the hidden overflow
    // that style_launcher sets on the container.
    picture->set_height(100, Unit::Percent);
    picture->set_left(50, Unit::Percent);
    picture->set_translate_2D(-50, 0, Unit::Percent);
    // The logo is queued here although another function shows it. Both depend on the same lean
    // flag: without this call the image in add_logo_column would have no bytes behind its name.
    dideveui::queue_image_from_bytes_file(logo_source, {ui::launcher_logo_png, ui::launcher_logo_png_size});
}

void add_rule(dideveui::ContextId context, dideveui::Element* parent, const char* name) {
    dideveui::Element* rule = div(context, parent);
    rule->set_position(Position::Relative);
    rule->set_width(180);
    rule->set_height(6);
    ui::stretch(context, rule, name);
}

// Hides the function of the same name in quarn for the code in this unnamed namespace. The
// qualified call below reaches the outer one; without the prefix this function would call itself
// without end.
std::string platform_word() { return is_ipad() ? "IPAD" : quarn::platform_word(); }

void add_logo_column(dideveui::ContextId context, dideveui::LauncherMenu* menu, bool lean) {
    dideveui::Element* column = div(context, menu);
    column->set_position(Position::Absolute);
    column->set_top(54);
    // Zero on both sides stretches the column over the menu's full width, which is what lets the
    // centred alignment put the logo in the middle of the screen.
    column->set_left(0);
    column->set_right(0);
    column->set_display(Display::Flex);
    column->set_flex_direction(dideveui::FlexDirection::Column);
    column->set_align_items(AlignItems::Center);
    column->set_gap(18);
    dideveui::Element* logo =
        lean ? div(context, column) : context.create_element<dideveui::Image>(column, logo_source);
    // The heights on this screen are fixed against one another: the column starts at 54, the logo
    // is 261 high and the gap is 18, so the line of words begins at 333. The notes follow at 366
    // and 399 and the options at 429. A taller logo means moving those as well.
    logo->set_width(840);
    logo->set_height(261);

    dideveui::Element* line = div(context, column);
    line->set_display(Display::Flex);
    line->set_align_items(AlignItems::Center);
    line->set_gap(21);
    // Children of the line run left to right in the order they are created, so one rule must be
    // added before the words and its counterpart after them.
    add_rule(context, line, "rule_chrome_rev");
    // The line is all capitals, whatever case the platform names itself in.
    dideveui::Label* words =
        label(context, line, "DIDEVEILED FOR " + ascii_upper(platform_word()), Typography::Caption);
    words->set_letter_spacing(6.45f);
    words->set_color(color::color::TextDim);
    add_rule(context, line, "rule_chrome");
}

void add_corner_texts(dideveui::ContextId context, dideveui::LauncherMenu* menu) {
    menu->get_version_label()->set_display(Display::None);
    dideveui::Label* version = label(context, menu, "v" + dideve::get_project_version().to_string(), Typography::Body);
    version->set_position(Position::Absolute);
    version->set_top(21);
    version->set_right(30);
    version->set_font_size(27);
    version->set_font_weight(600);
    version->set_color(color::color::TextDim);
    // Sits below the version at the same right edge. It gets no text here, since it fetches the
    // ROM's name in its own refresh.
    auto* rom_name = context.create_element<launcher::RomNameLabel>(menu);
    rom_name->set_position(Position::Absolute);
    rom_name->set_top(57);
    rom_name->set_right(30);
}

void add_footer(dideveui::ContextId context, dideveui::LauncherMenu* menu) {
    auto* footer = context.create_element<launcher::PlayerFooter>(menu);
    footer->set_position(Position::Absolute);
    footer->set_left(36);
    footer->set_right(36);
    footer->set_bottom(30);
    // The flex display is needed by the footer's own children: its empty growing element can push
    // the accept hint to the right end only inside a flex row.
    footer->set_display(Display::Flex);
    footer->set_align_items(AlignItems::Center);
    footer->set_gap(15);
}

// The launcher named the game's mod id when it was built; a shell that
// names none leaves that one.
void open_add_ons() {
    if (!product_ui_services().mod_game_id.empty())
        dideveui::update_game_mod_id(product_ui_services().mod_game_id);
    dideveui::config::set_tab("addons");
    // Hiding comes before opening; in the other order the config window would be hidden along with
    // the rest.
    dideveui::hide_all_contexts();
    dideveui::config::open();
}

void add_notes(dideveui::ContextId context, dideveui::LauncherMenu* menu, dideveui::GameOptionsMenu* options,
               launcher::RomRows rows) {
    // The note takes the rows over and keeps plain pointers to them, so the options must live as
    // long as the note goes on updating.
    auto* rom_note = context.create_element<launcher::RomNeededNote>(menu, std::move(rows));
    rom_note->set_position(Position::Absolute);
    rom_note->set_top(366);
    rom_note->set_left(0);
    rom_note->set_right(0);
    rom_note->set_display(Display::Flex);
    rom_note->set_justify_content(dideveui::JustifyContent::Center);
    auto* expiry_note = context.create_element<launcher::InstallExpiryNote>(menu, options);
    expiry_note->set_position(Position::Absolute);
    expiry_note->set_top(399);
    expiry_note->set_left(36);
    expiry_note->set_right(36);
    // Starts hidden, unlike the ROM note. The centring set on the next line takes effect only if
    // the note is later displayed as flex.
    expiry_note->set_display(Display::None);
    expiry_note->set_justify_content(dideveui::JustifyContent::Center);
}

} // namespace

// Expects the launcher's context to be the current one, as every element made by the helpers is
// created in it.
void style_launcher(dideveui::LauncherMenu* menu, dideveui::GameOptionsMenu* options) {
    dideveui::ContextId context = dideveui::get_current_context();
    menu->remove_default_title();
    ui::load();
    const bool lean = lean_screen();
    menu->get_background_container()->set_overflow(dideveui::Overflow::Hidden);
    if (!lean)
        add_background(context, menu);
    add_logo_column(context, menu, lean);
    add_corner_texts(context, menu);
    add_footer(context, menu);

    // With the bottom released the list hangs from its top edge and grows downward, so a row that
    // appears or goes does not move the start of the list.
    options->unset_bottom();
    options->set_top(429);
    options->set_width(630);
    options->set_gap(6);

    const ProductUiServices& services = product_ui_services();
    std::vector<dideveui::GameOption*> rows;
    launcher::RomRows rom_rows;
    rom_rows.finish_setup =
        options->add_option("Finish Setup", [] { product_ui_services().firstrun_finish_setup_row(); });
    // Must stay the first row pushed: the code further down reaches it through rows.front(), both
    // to give it the focus and to hide it.
    rows.push_back(rom_rows.finish_setup);
    rows.push_back(options->add_start_game_or_load_rom_option("Load ROM", "Play"));
    // Without a second engine no such row is made, and the ROM note checks for a null switch_row
    // before it touches it.
    if (services.other_engine_available()) {
        rom_rows.switch_row = options->add_option("Switch to " + services.other_engine_title(),
                                                  [] { product_ui_services().experience_switch(); });
        rows.push_back(rom_rows.switch_row);
    }
    rows.push_back(options->add_change_rom_option("Change ROM"));
    // rows.back() is the Change ROM row just pushed, so nothing may be pushed between these two
    // lines. Rows in rom_dependent are hidden while no valid ROM is stored; Add-Ons, Settings and
    // Exit are left out of it and stay reachable.
    rom_rows.rom_dependent.push_back(rows.back());
    rows.push_back(options->add_option("Add-Ons", open_add_ons));
    // A platform without this row returns null, and a null pointer must not get into rows, since
    // the final loop uses every entry unchecked.
    if (dideveui::GameOption* builder = launcher::add_builder_row(options)) {
        rows.push_back(builder);
        rom_rows.rom_dependent.push_back(builder);
    }
    rows.push_back(options->add_settings_option("Settings"));
    // rom_rows is moved from here, so each row the note should control has to be entered before
    // this call.
    add_notes(context, menu, options, std::move(rom_rows));
    // Sets the first state of the Finish Setup row; RomNeededNote keeps it in step afterwards.
    if (services.firstrun_unfinished())
        context.set_autofocus_element(rows.front());
    else
        rows.front()->set_display(Display::None);
    rows.push_back(options->add_exit_option("Exit"));

    for (dideveui::GameOption* row : rows) {
        row->set_height(69);
        // The caps start hidden and are then handed to the row as the elements to show while it
        // has the focus.
        const auto [left, right] = ui::selector_caps(context, row);
        left->set_display(Display::None);
        right->set_display(Display::None);
        row->set_focus_shown({left, right});
    }
}

} // namespace quarn
