// The game mode list: built on the update after it is shown, so that the
// cards are made on the present thread while the launcher's context is
// updated, and scrolled to the mode chosen last two frames later, once the
// list has been laid out.
#include "../widgets/widget_events.hpp"

#include <dideveui/game_mode_menu.hpp>
#include <dideveui/launcher_menu.hpp>
#include <dideveui/program_config.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_state.hpp>

#include <dideve/mods/mod_runtime.hpp>

namespace dideveui {

namespace {

using C = theme::color;

constexpr uint32_t pulse_period_ms = 750;

// A plain container for layout. Its event mask is 0, so it asks for no events of its own.
Element* make_box(ContextId context, Element* parent) {
    return context.create_element<Element>(parent, 0u, "div", false);
}

} // namespace

// One selectable card: a picture beside a name. The event mask names exactly the four types that
// process_event() handles, so handling another type means adding it in both places. An empty
// mode_id stands for the game without a mode.
GameModeOption::GameModeOption(ResourceId id, Element* parent, std::function<void(const std::string&)> select_callback,
                               const std::string& mode_id, const std::string& name, const std::string& texture_name)
    : Element(id, parent,
              event_mask(EventType::Click) | event_mask(EventType::Focus) | event_mask(EventType::Hover) |
                  event_mask(EventType::Update),
              "div", false),
      mode_id(mode_id), select_callback(std::move(select_callback)) {
    ContextId context = get_current_context();
    set_display(Display::Flex);
    set_flex_direction(FlexDirection::Row);
    set_width(100, Unit::Percent);
    set_height(136);
    set_padding(8);
    set_border_left_width(2);
    set_border_left_color(C::Transparent);
    set_background_color(C::Transparent);
    set_cursor(Cursor::Pointer);
    set_color(C::Text);
    enable_focus();
    set_tab_index_auto();
    // The hover and focus styles are registered under state names that process_event() later
    // switches on and off by the same strings. focus_style is also kept because its colour is
    // rewritten while the card has focus.
    hover_style = context.create_style();
    add_style(hover_style, "hover");
    hover_style->set_background_color(C::Elevated);
    focus_style = context.create_style();
    add_style(focus_style, "focus");
    focus_style->set_color(C::SecondaryA80);

    // The card's height of 136 less 8 of padding above and below leaves 120, the size used for the
    // picture and the text box. The minimum sizes stop the row from squeezing the picture when a
    // name is long.
    image = context.create_element<Image>(this, texture_name);
    image->set_width(120);
    image->set_height(120);
    image->set_min_width(120);
    image->set_min_height(120);
    Element* text_box = make_box(context, this);
    text_box->set_display(Display::Flex);
    text_box->set_flex_direction(FlexDirection::Column);
    text_box->set_justify_content(JustifyContent::Center);
    text_box->set_align_items(AlignItems::FlexStart);
    text_box->set_width_auto();
    text_box->set_margin_left(16);
    text_box->set_padding_top(8);
    text_box->set_padding_bottom(8);
    text_box->set_height(120);
    text_box->set_max_height(120);
    // The box is capped at 120, so a name that wraps over too many lines is cut off instead of
    // spilling into the next card.
    text_box->set_overflow_y(Overflow::Hidden);
    name_label = context.create_element<Label>(text_box, name, theme::Typography::DisplayMedium);
}

void GameModeOption::process_event(const Event& event) {
    switch (event.type) {
    case EventType::Click:
        select_callback(mode_id);
        break;
    case EventType::Focus: {
        bool active = std::get<EventFocus>(event.variant).active;
        set_style_enabled("focus", active);
        // Starts the pulse when focus arrives. When focus leaves, the one extra update finds the
        // style off and queues nothing more.
        queue_update();
        break;
    }
    case EventType::Hover:
        set_style_enabled("hover", std::get<EventHover>(event.variant).active);
        break;
    case EventType::Update:
        // Each update recolours the style and asks for the next one, so the animation drives
        // itself while the card has focus and costs nothing afterwards. apply_styles() follows the
        // colour change so that the new value reaches the element.
        if (is_style_enabled("focus")) {
            focus_style->set_color(get_pulse_color(pulse_period_ms));
            apply_styles();
            queue_update();
        }
        break;
    default:
        break;
    }
}

// Builds the fixed frame only: header, scrolling area and footer. The cards depend on the game, so
// they are left to make_options().
GameModeMenu::GameModeMenu(ResourceId id, Element* parent)
    : Element(id, parent, event_mask(EventType::MenuAction) | event_mask(EventType::Update), "div", false) {
    ContextId context = get_current_context();
    set_display(Display::Flex);
    set_align_items(AlignItems::Center);
    set_justify_content(JustifyContent::Center);
    set_position(Position::Absolute);
    set_left(0);
    set_top(0);
    set_width(100, Unit::Percent);
    set_height(100, Unit::Percent);
    set_background_color(C::ModalOverlay);

    column = make_box(context, this);
    column->set_position(Position::Relative);
    column->set_height_auto();
    column->set_width(100, Unit::Percent);
    column->set_max_width(1376);
    column->set_as_navigation_container(NavigationType::Vertical);

    Element* header = make_box(context, column);
    header->set_display(Display::Flex);
    header->set_align_items(AlignItems::Center);
    header->set_justify_content(JustifyContent::Center);
    header->set_height(112);
    header->set_width(100, Unit::Percent);
    header->set_gap(16);
    context.create_element<Label>(header, "Select Game Mode", theme::Typography::Title);

    Element* scroll_area = make_box(context, column);
    scroll_area->set_position(Position::Relative);
    scroll_area->set_height_auto();
    // Cards are 136 high, so 612 has room for four and half of a fifth; longer lists scroll, while
    // shorter ones shrink the area because its height is auto.
    scroll_area->set_max_height(612);
    scroll_area->set_width(100, Unit::Percent);
    scroll_area->set_overflow_y(Overflow::Scroll);
    // Holds nothing but cards, so show() can clear its children without disturbing the scroll area
    // or the rest of the frame.
    list_holder = make_box(context, scroll_area);
    list_holder->set_position(Position::Relative);
    list_holder->set_height_auto();
    list_holder->set_width(100, Unit::Percent);
    list_holder->set_as_navigation_container(NavigationType::Vertical);

    Element* footer = make_box(context, column);
    footer->set_display(Display::Flex);
    footer->set_justify_content(JustifyContent::SpaceBetween);
    footer->set_align_items(AlignItems::Center);
    footer->set_height(112);
    footer->set_width(100, Unit::Percent);
    footer->set_as_navigation_container(NavigationType::Horizontal);
    Element* box = make_box(context, footer);
    box->set_flex(1, 1);
    box->set_flex_basis_auto();
    box->set_display(Display::Flex);
    box->set_flex_direction(FlexDirection::Row);
    box->set_justify_content(JustifyContent::FlexStart);
    box->set_align_items(AlignItems::Center);
    auto* back = context.create_element<Button>(box, "Go back", ButtonStyle::Ghost, ButtonSize::Size48);
    back->set_width_auto();
    back->set_white_space(WhiteSpace::NoWrap);
    // Capturing this works because the button is a descendant of the menu and isn't meant to
    // outlive it.
    back->add_pressed_callback([this] { go_back(); });
}

GameModeMenu::~GameModeMenu() { release_textures(); }

// Releases just the images this menu queued. Clearing the set afterwards makes a repeated call do
// nothing, which matters because hiding, rebuilding and destruction all come through here.
void GameModeMenu::release_textures() {
    for (const std::string& name : texture_names)
        release_image(name);
    texture_names.clear();
}

void GameModeMenu::show(const std::string& new_game_id, const std::string& new_title,
                        std::span<const uint8_t> new_thumbnail) {
    game_id = new_game_id;
    title = new_title;
    // A span doesn't own its bytes, and they aren't read until make_options() runs on a later
    // update. The caller must keep them alive until then.
    thumbnail = new_thumbnail;
    set_display(Display::Flex);
    list_holder->clear_children();
    // These pointers refer to the children just cleared, so the two must be emptied together.
    options.clear();
    build_pending = true;
    queue_update();
}

void GameModeMenu::hide() {
    set_display(Display::None);
    release_textures();
}

void GameModeMenu::go_back() {
    hide();
    if (LauncherMenu* launcher = get_launcher_menu())
        launcher->show_game_options_menu();
}

void GameModeMenu::make_options() {
    // Drops images from an earlier build first, in case the menu is shown again without having
    // been hidden in between.
    release_textures();
    mode_id.clear();
    const std::string latest = dideve::mods::get_latest_game_mode_id();
    ContextId context = get_current_context();
    auto select = [this](const std::string& id) { on_select_game_mode(id); };

    // The name ties the queued image to the card. For a game id of "abc" it is "?/game/abc/thumb".
    // The card gets the name even when there is no thumbnail, but only queued names are recorded
    // for release.
    const std::string base_texture = "?/game/" + game_id + "/thumb";
    if (!thumbnail.empty()) {
        queue_image_from_bytes_file(base_texture, thumbnail);
        texture_names.insert(base_texture);
    }
    GameModeOption* base = context.create_element<GameModeOption>(list_holder, select, "", title, base_texture);
    options.push_back(base);

    GameModeOption* chosen = nullptr;
    for (const auto& mod : dideve::mods::get_all_mod_details(get_game_mod_id())) {
        // Lists mods that provide a game mode and are enabled, either by the user or
        // automatically. A disabled mod is left out even if it was the latest choice.
        if (!mod.custom_gamemode ||
            !(dideve::mods::is_mod_enabled(mod.mod_id) || dideve::mods::is_mod_auto_enabled(mod.mod_id)))
            continue;
        const std::string texture = "?/mods/" + mod.mod_id + "/thumb";
        const std::vector<char>& mod_thumbnail = dideve::mods::get_mod_thumbnail(mod.mod_id);
        if (!mod_thumbnail.empty()) {
            queue_image_from_bytes_file(
                texture, std::span(reinterpret_cast<const uint8_t*>(mod_thumbnail.data()), mod_thumbnail.size()));
            texture_names.insert(texture);
        }
        auto* card = context.create_element<GameModeOption>(list_holder, select, mod.mod_id, mod.display_name, texture);
        options.push_back(card);
        if (mod.mod_id == latest) {
            // Focus can be given at once, but scrolling needs the card's position, so that waits
            // for the countdown in process_event().
            card->focus();
            chosen = card;
        }
    }
    // If the latest mode has no card, because it was removed, disabled or never set, the base card
    // takes focus and mode_id stays empty, which is that card's own id.
    if (chosen != nullptr && !latest.empty()) {
        mode_id = latest;
    } else {
        base->focus();
    }
}

void GameModeMenu::on_select_game_mode(const std::string& chosen) {
    mode_id = chosen;
    // The launcher is put back on its options menu before the game starts and the contexts are
    // hidden. chosen may refer to the card's own string; hiding leaves the cards in place, and
    // they are cleared by the next show().
    go_back();
    start_game_once(game_id, chosen);
}

void GameModeMenu::process_event(const Event& event) {
    if (event.type == EventType::MenuAction) {
        MenuAction action = std::get<EventMenuAction>(event.variant).action;
        if (action == MenuAction::Back || action == MenuAction::ToggleMenu)
            go_back();
        return;
    }
    if (event.type != EventType::Update)
        return;
    // The build takes one update and the scroll comes two updates later: countdown goes from 2 to
    // 1 and queues another, then from 1 to 0 and scrolls. Each step has to queue the next or the
    // sequence stops.
    if (build_pending) {
        make_options();
        build_pending = false;
        countdown = 2;
        queue_update();
        return;
    }
    // An update that belongs to neither the build nor the countdown ends here, so the list isn't
    // scrolled again under the user.
    if (countdown == 0)
        return;
    --countdown;
    if (countdown == 1) {
        queue_update();
        return;
    }
    // Compares ids and not focus, so the card scrolled to is the one make_options() settled on; an
    // empty mode_id finds the base card.
    for (GameModeOption* option : options)
        if (option->get_mode_id() == mode_id)
            option->scroll_into_view(false);
}

} // namespace dideveui
