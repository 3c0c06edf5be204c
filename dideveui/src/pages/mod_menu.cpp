// The mod menu: its page, the list of the current game's mods rebuilt from
// the mod runtime on every refresh, selection, enabling, and the footer's
// install, rescan and folder buttons. Requests from other code only queue an
// update; the menu refreshes itself in its own update event.
#include <dideveui/file.hpp>
#include <dideveui/mod_game_id.hpp>
#include <dideveui/mod_installer.hpp>
#include <dideveui/mod_menu.hpp>
#include <dideveui/platform_services.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_state.hpp>

#include <dideve/mods/mod_runtime.hpp>
#include <divederirid/game_status.hpp>

#include <span>
#include <stdexcept>

namespace dideveui {

namespace {

using C = theme::color;

// A plain element with an empty event mask, used to take up room in a layout.
Element* make_box(ContextId context, Element* parent) {
    return context.create_element<Element>(parent, 0u, "div", false);
}

} // namespace

// The one source name for a mod's thumbnail: mod "abc" gives "?/mods/abc/thumb". Queuing,
// releasing and showing an image must all use this same string, or an entry would point at an
// image nobody queued.
std::string generate_thumbnail_src_for_mod(const std::string& mod_id) { return "?/mods/" + mod_id + "/thumb"; }

ModMenu::ModMenu(ResourceId id, Element* parent) : Element(id, parent, 0u, "div", false) {
    // The ID is copied once, here, and every later query for the mod list uses the copy. Changing
    // current_game_mod_id afterwards does not affect a menu that already exists.
    if (current_game_mod_id.empty())
        throw std::runtime_error("ModMenu created before game mod ID was set. call update_game_mod_id() first.");
    game_mod_id = current_game_mod_id;
    mod_menu = this;

    ContextId context = get_current_context();
    set_display(Display::Flex);
    set_position(Position::Relative);
    set_flex(1, 1, 100, Unit::Percent);
    set_flex_direction(FlexDirection::Column);
    set_align_items(AlignItems::Center);
    set_justify_content(JustifyContent::FlexStart);
    set_width(100, Unit::Percent);
    set_height(100, Unit::Percent);

    // Holds the list on the left and the details on the right. create_mod_list shows either this
    // row or empty_view, never both.
    body = context.create_element<Container>(this, FlexDirection::Row, JustifyContent::FlexStart);
    body->set_as_navigation_container(NavigationType::Horizontal);
    body->set_flex(1, 1, 100, Unit::Percent);
    body->set_width(100, Unit::Percent);
    body->set_height(100, Unit::Percent);

    list_column = context.create_element<Container>(body, FlexDirection::Column, JustifyContent::Center);
    list_column->set_as_navigation_container(NavigationType::Vertical);
    list_column->set_as_primary_focus(true);
    list_column->set_display(Display::Block);
    list_column->set_flex_basis(100, Unit::Percent);
    list_column->set_align_items(AlignItems::Center);
    list_column->set_height(100, Unit::Percent);
    list_column->set_background_color(C::BGShadow);
    list_column->set_border_bottom_left_radius(16);

    list = context.create_element<ScrollContainer>(list_column, ScrollDirection::Vertical);

    details_panel = context.create_element<ModDetailsPanel>(body);
    details_panel->set_mod_toggled_callback([this](bool enabled) { mod_toggled(enabled); });
    details_panel->set_mod_configure_pressed_callback([this] { mod_configure_requested(); });

    // Starts hidden and takes the place of body when there are no mods. The two empty boxes around
    // the label, spread by SpaceBetween, keep the text in the middle of the height.
    empty_view = context.create_element<Container>(this, FlexDirection::Column, JustifyContent::SpaceBetween);
    empty_view->set_flex(1, 1, 100, Unit::Percent);
    empty_view->set_display(Display::None);
    make_box(context, empty_view);
    context.create_element<Label>(empty_view, "You have no mods. Go get some!", LabelStyle::Title);
    make_box(context, empty_view);

    footer = context.create_element<Container>(this, FlexDirection::Row, JustifyContent::FlexStart);
    footer->set_as_navigation_container(NavigationType::Horizontal);
    footer->set_width(100, Unit::Percent);
    footer->set_align_items(AlignItems::Center);
    footer->set_background_color(C::BGShadow);
    footer->set_border_top_width(theme::border::width);
    footer->set_border_top_color(C::BorderSoft);
    footer->set_padding(20);
    footer->set_gap(20);
    footer->set_border_bottom_left_radius(16);
    footer->set_border_bottom_right_radius(16);

    install_button = context.create_element<Button>(footer, "Install Mods", ButtonStyle::Primary);
    install_button->add_pressed_callback([this] { open_install_dialog(); });
    // This box takes the spare width of the footer, which pushes the two buttons created after it
    // to the right edge.
    Element* filler = make_box(context, footer);
    filler->set_flex(1, 0);
    refresh_button =
        context.create_element<IconButton>(footer, "icons/Reset.svg", ButtonStyle::Secondary, IconButtonSize::Large);
    refresh_button->add_pressed_callback([this] { refresh_mods(true); });
    folder_button = context.create_element<Button>(footer, "Open Mods Folder", ButtonStyle::Neutral);
    folder_button->add_pressed_callback([this] { open_mods_folder(); });

    // One floating entry is reused for every drag. Absolute positioning keeps it out of the
    // column's layout, and it stays hidden until a drag starts and fills it with the dragged mod.
    drag_view = context.create_element<ModEntryView>(this);
    drag_view->set_display(Display::None);
    drag_view->set_position(Position::Absolute);
    drag_view->set_selected(true);

    // The options modal has a context of its own, which cannot be made
    // while this one is open on the thread.
    context.close();
    create_mod_config_modal();
    context.open();

    // Must come last: building the list switches body and empty_view and fills details_panel, so
    // all of them have to exist by now.
    refresh_mods(false);
}

ModMenu::~ModMenu() {
    // A menu created later has already put itself in mod_menu, and destroying an older one must
    // not clear that pointer.
    if (mod_menu == this)
        mod_menu = nullptr;
}

// Gives null when nothing valid is selected: a negative index, or one past the end of mods or of
// entry_buttons. Both are checked because the callers use the same index on both. The result
// points into mods, so it must not be kept across a refresh or a move, which replace that vector.
const dideve::mods::ModDetails* ModMenu::selected_mod() const {
    const auto index = static_cast<size_t>(selected_index);
    if (selected_index < 0 || index >= mods.size() || index >= entry_buttons.size())
        return nullptr;
    return &mods[static_cast<size_t>(selected_index)];
}

// Either flag is enough, so a mod that was enabled automatically shows as on as well.
bool ModMenu::is_shown_enabled(const std::string& mod_id) const {
    return dideve::mods::is_mod_enabled(mod_id) || dideve::mods::is_mod_auto_enabled(mod_id);
}

// Also used after a reorder, when an existing entry is given another mod. Everything an entry
// shows about its mod therefore has to be set here, or parts of the previous mod would remain.
void ModMenu::fill_entry(ModEntryButton* entry, const dideve::mods::ModDetails& mod) {
    entry->set_mod_details(mod);
    entry->set_mod_thumbnail(generate_thumbnail_src_for_mod(mod.mod_id));
    entry->set_mod_enabled(is_shown_enabled(mod.mod_id));
}

void ModMenu::refresh_mods(bool rescan) {
    // Released images are loaded again at their next use, so a changed
    // thumbnail shows.
    for (const std::string& name : thumbnail_names)
        release_image(name);
    // Once the game has started the scan is skipped even if asked for, but the list is still
    // rebuilt from what the runtime knows.
    if (rescan && !divederirid::is_game_started())
        dideve::mods::scan_mods();
    mods = dideve::mods::get_all_mod_details(game_mod_id);
    create_mod_list();
}

// Builds the list as gap, entry, gap, entry and so on, with two more gaps at the end. Three mods
// give gaps 0 to 4: gap i lies above entry i, gap 3 below the last entry, and gap 4 is the spare
// one. The dragging code relies on this numbering.
void ModMenu::create_mod_list() {
    ContextId context = get_current_context();
    // entry_buttons and entry_gaps hold plain pointers to the list's children, so they are emptied
    // together with it.
    list->clear_children();
    entry_buttons.clear();
    entry_gaps.clear();

    for (uint32_t i = 0; i < mods.size(); i++) {
        const dideve::mods::ModDetails& mod = mods[i];
        const std::vector<char>& thumbnail = dideve::mods::get_mod_thumbnail(mod.mod_id);
        const std::string image_name = generate_thumbnail_src_for_mod(mod.mod_id);
        if (!thumbnail.empty()) {
            queue_image_from_bytes_file(
                image_name, std::span(reinterpret_cast<const uint8_t*>(thumbnail.data()), thumbnail.size()));
            // A set, so a name added again at each refresh is still released just once per
            // refresh.
            thumbnail_names.insert(image_name);
        }
        entry_gaps.push_back(context.create_element<ModEntrySpacer>(list));
        // The entry is given its position, which the callbacks below pass back. It is an index
        // into mods and entry_buttons alike, so the two must stay in the same order.
        auto* entry = context.create_element<ModEntryButton>(list, i);
        entry->set_mod_selected_callback([this](uint32_t index) { mod_selected(index); });
        entry->set_mod_drag_callback([this](uint32_t index, const EventDrag& drag) { mod_dragged(index, drag); });
        entry->set_mod_move_callback([this](uint32_t index, int step) { mod_stepped(index, step); });
        fill_entry(entry, mod);
        entry_buttons.push_back(entry);
    }
    // Two gaps after the last entry: one to drop below it, one that makes
    // room at the end of the list during a drag.
    entry_gaps.push_back(context.create_element<ModEntrySpacer>(list));
    entry_gaps.push_back(context.create_element<ModEntrySpacer>(list));
    // Sized here because the start of a drag writes one top per entry by index.
    entry_tops.resize(entry_buttons.size());

    // Without mods there is no entry 0 to select, so the function ends before the selection below.
    // Any old selected_index is then out of range, and selected_mod gives null.
    if (mods.empty()) {
        body->set_display(Display::None);
        empty_view->set_display(Display::Flex);
        return;
    }
    body->set_display(Display::Flex);
    empty_view->set_display(Display::None);
    // Every rebuild moves the selection back to the first mod.
    mod_selected(0);
}

// Moves the highlight and the primary focus from the old entry to the new one and fills the
// details panel. It is also called for an unchanged index, to show fresh details after a rebuild
// or a move.
void ModMenu::mod_selected(uint32_t index) {
    // After a rebuild the old index may lie past the end of a shorter list; selected_mod then
    // gives null and there is nothing to unmark.
    if (selected_mod() != nullptr) {
        ModEntryButton* previous = entry_buttons[static_cast<size_t>(selected_index)];
        previous->get_view()->set_selected(false);
        previous->set_as_primary_focus(false);
    }
    selected_index = static_cast<int32_t>(index);
    const dideve::mods::ModDetails* mod = selected_mod();
    if (mod == nullptr)
        return;

    const bool configurable = !dideve::mods::get_mod_config_schema(mod->mod_id).options.empty();
    const bool auto_enabled = dideve::mods::is_mod_auto_enabled(mod->mod_id);
    const bool enabled = dideve::mods::is_mod_enabled(mod->mod_id) || auto_enabled;
    const bool locked = auto_enabled || dideve::mods::is_mod_deprecated(mod->mod_id, mod->version);
    const dideve::mods::DeprecationStatus status = dideve::mods::get_mod_deprecation_status(mod->mod_id);
    // A mod that is not locked can be switched before the game starts. Afterwards only a
    // runtime_toggleable one can: with the game running and runtime_toggleable false, the result
    // is false.
    const bool toggle_allowed = !locked && (mod->runtime_toggleable || !divederirid::is_game_started());
    details_panel->set_mod_details(*mod, generate_thumbnail_src_for_mod(mod->mod_id), enabled, toggle_allowed, locked,
                                   configurable, status);

    ModEntryButton* entry = entry_buttons[index];
    entry->get_view()->set_selected(true);
    entry->set_as_primary_focus(true);
}

// Acts on the current selection, since the panel passes only the new state. The mods vector needs
// no reload, because is_shown_enabled asks the runtime each time.
void ModMenu::mod_toggled(bool enabled) {
    const dideve::mods::ModDetails* mod = selected_mod();
    if (mod == nullptr)
        return;
    dideve::mods::enable_mod(mod->mod_id, enabled);
    // Enabling a mod can enable the mods it needs, and disabling it can
    // release them, so every entry is repainted.
    for (size_t i = 0; i < entry_buttons.size(); i++)
        entry_buttons[i]->set_mod_enabled(is_shown_enabled(mods[i].mod_id));
}

// The flags are set before the update is queued, and process_event reads them when it arrives.
// Rebuilding there rather than here keeps the caller from destroying entries in the middle of its
// own work.
void ModMenu::request_update(bool rescan) {
    update_pending = true;
    rescan_on_update = rescan;
    queue_update();
}

void ModMenu::process_event(const Event& event) {
    if (event.type != EventType::Update)
        return;
    // An update can arrive without a request, and then the list and its selection are left alone.
    if (update_pending) {
        refresh_mods(rescan_on_update);
        update_pending = false;
        rescan_on_update = false;
    }
    const bool game_started = divederirid::is_game_started();
    if (game_started) {
        install_button->set_enabled(false);
        refresh_button->set_enabled(false);
    }
    const dideve::mods::ModDetails* mod = selected_mod();
    if (mod == nullptr)
        return;
    // mod_selected applied the same conditions, but the game may have started since then, so the
    // toggle of the mod already on show is checked again at each update.
    if (dideve::mods::is_mod_auto_enabled(mod->mod_id) || dideve::mods::is_mod_deprecated(mod->mod_id, mod->version))
        details_panel->disable_toggle();
    else if (!mod->runtime_toggleable && game_started)
        details_panel->disable_toggle();
}

void ModMenu::open_install_dialog() {
    // The callback captures nothing, so it does not depend on this menu still existing when the
    // dialog ends.
    file::open_file_dialog_multiple([](bool ok, const std::vector<std::filesystem::path>& paths) {
        if (!ok)
            return;
        // The installer opens the contexts it needs itself.
        ContextId previous = try_close_current_context();
        drop_files(paths);
        // A default ContextId means no context was open before, so there is none to open again.
        if (previous != ContextId{})
            previous.open();
    });
}

void ModMenu::open_mods_folder() { platform_services().open_in_file_browser(dideve::mods::get_mods_directory()); }

} // namespace dideveui
