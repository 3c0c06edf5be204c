// The launcher's screen: the program's name, its version and the holder of
// the row column, in a context of its own that the draw hook shows
// whenever nothing else is shown before the game runs.
#include <dideveui/game_mode_menu.hpp>
#include <dideveui/launcher_menu.hpp>
#include <dideveui/program_config.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_context.hpp>

#include <dideve/game.hpp>
#include <dideve/game_registry.hpp>
#include <dideve/version.hpp>

namespace dideveui {

namespace {

using C = theme::color;

// Made by init_launcher_menu() and opened around the work on the menu, both in that function and
// in update_launcher_menu().
ContextId launcher_context{};
// Null until init_launcher_menu() has run. The element is created under the context's root, and
// this is a plain pointer to it.
LauncherMenu* launcher_menu = nullptr;
void (*launcher_init_callback)(LauncherMenu*) = nullptr;
void (*launcher_update_callback)(LauncherMenu*) = nullptr;

// Passes 0u as the event mask, so the box asks for no events of its own.
Element* make_box(ContextId context, Element* parent) {
    return context.create_element<Element>(parent, 0u, "div", false);
}

} // namespace

LauncherMenu::LauncherMenu(ResourceId id, Element* parent, ContextId context)
    : Element(id, parent, 0u, "div", false), context(context) {
    set_position(Position::Relative);
    set_width(100, Unit::Percent);
    set_height(100, Unit::Percent);
    set_background_color(C::Background1);

    // Made before its siblings and left empty here. set_launcher_background_svg() fills it later,
    // and the image still comes before the title and the rows in the order of children.
    background_holder = make_box(context, this);
    background_holder->set_position(Position::Absolute);
    background_holder->set_top(0);
    background_holder->set_left(0);
    background_holder->set_width(100, Unit::Percent);
    background_holder->set_height(100, Unit::Percent);

    title_holder = make_box(context, this);
    title_holder->set_position(Position::Absolute);
    title_holder->set_top(25, Unit::Percent);
    title_holder->set_left(50, Unit::Percent);
    // Shifts the holder back by half its own size, so that its centre, not its corner, lies at 50%
    // across and 25% down. In a launcher 1280 wide, a title 400 wide starts at 640, moves back by
    // 200 and spans 440 to 840.
    title_holder->set_translate_2D(-50, -50, Unit::Percent);
    title_holder->set_width_auto();
    title_holder->set_height_auto();
    auto* title =
        context.create_element<Label>(title_holder, programconfig::get_program_name(), theme::Typography::DisplayLarge);
    title->set_color(C::Primary);

    row_column = make_box(context, this);
    row_column->set_position(Position::Absolute);
    // With all four edges pinned and no width or height set, the column follows the launcher's
    // size: 1280 by 720 leaves it 1232 by 672.
    row_column->set_top(24);
    row_column->set_right(24);
    row_column->set_bottom(24);
    row_column->set_left(24);

    version_label =
        context.create_element<Label>(this, "v" + dideve::get_project_version().to_string(), LabelStyle::Body);
    version_label->set_position(Position::Absolute);
    version_label->set_bottom(4);
    version_label->set_left(4);
}

// Makes the options menu in the row column and points the game's mod id at mod_game_id. A second
// call replaces the menu, so a pointer returned by an earlier call must not be used after it.
GameOptionsMenu* LauncherMenu::init_game_options_menu(const std::string& game_id, const std::string& mod_game_id,
                                                      const std::string& title, std::span<const uint8_t> thumbnail,
                                                      GameOptionsMenuLayout layout) {
    if (game_options_menu != nullptr)
        row_column->remove_child(game_options_menu->get_resource_id());
    game_options_menu =
        context.create_element<GameOptionsMenu>(row_column, game_id, mod_game_id, title, thumbnail, layout);
    update_game_mod_id(mod_game_id);
    return game_options_menu;
}

void LauncherMenu::remove_default_title() {
    // Clearing the pointer along with the element makes a second call do nothing.
    if (title_holder == nullptr)
        return;
    remove_child(title_holder->get_resource_id());
    title_holder = nullptr;
}

void LauncherMenu::set_launcher_background_svg(const std::string& svg) {
    // The holder keeps one image at a time; the old element goes before the new one is made.
    if (background_svg != nullptr) {
        background_holder->clear_children();
        background_svg = nullptr;
    }
    background_svg = context.create_element<Svg>(background_holder, svg);
    background_svg->set_position(Position::Absolute);
    // Half the holder's height down, then up by half the image's own height, centres it
    // vertically. An image 1000 high in a holder 900 high starts at 450 - 500 = -50, so it
    // overhangs by 50 at the top and at the bottom.
    background_svg->set_top(50, Unit::Percent);
    background_svg->set_left(0);
    background_svg->set_height_auto();
    background_svg->set_width(100, Unit::Percent);
    background_svg->set_translate_2D(0, -50, Unit::Percent);
}

void LauncherMenu::show_game_mode_menu(const std::string& game_id, const std::string& title,
                                       std::span<const uint8_t> thumbnail) {
    // The options menu is hidden, not removed, so that hide_game_mode_menu() can bring it back as
    // it was. The mode menu is made on the first call and reused after that.
    if (game_options_menu != nullptr)
        game_options_menu->set_display(Display::None);
    if (game_mode_menu == nullptr)
        game_mode_menu = context.create_element<GameModeMenu>(this);
    game_mode_menu->show(game_id, title, thumbnail);
}

void LauncherMenu::hide_game_mode_menu() {
    if (game_mode_menu != nullptr)
        game_mode_menu->hide();
    show_game_options_menu();
}

void LauncherMenu::show_game_options_menu() {
    // Without an options menu there is nothing to show or focus, for instance when no game is
    // registered and the default callback returned early.
    if (game_options_menu == nullptr)
        return;
    game_options_menu->set_display(Display::Flex);
    if (GameOption* start = game_options_menu->get_start_option())
        start->focus();
}

void init_launcher_menu() {
    launcher_context = create_context();
    launcher_context.open();
    launcher_menu =
        launcher_context.create_element<LauncherMenu>(launcher_context.get_root_element(), launcher_context);
    // launcher_menu is already set and the context is open here, so the callback can add elements
    // at once. A registered callback replaces the default one; it has to call
    // default_launcher_init_callback() itself if it wants those rows too.
    if (launcher_init_callback != nullptr)
        launcher_init_callback(launcher_menu);
    else
        default_launcher_init_callback(launcher_menu);
    launcher_context.close();
}

void update_launcher_menu() {
    launcher_context.open();
    if (launcher_update_callback != nullptr)
        launcher_update_callback(launcher_menu);
    launcher_context.close();
}

ContextId get_launcher_context_id() { return launcher_context; }
LauncherMenu* get_launcher_menu() { return launcher_menu; }
// Read once, in init_launcher_menu(), so it must be registered before that runs. Null selects the
// default callback.
void register_launcher_init_callback(void (*callback)(LauncherMenu*)) { launcher_init_callback = callback; }
void register_launcher_update_callback(void (*callback)(LauncherMenu*)) { launcher_update_callback = callback; }

void default_launcher_init_callback(LauncherMenu* menu) {
    // The first registered game gets the menu; further games are ignored here.
    std::vector<std::string> games = dideve::registered_game_ids();
    if (games.empty())
        return;
    const dideve::GameEntry* game = dideve::find_game(games.front());
    GameOptionsMenu* options = menu->init_game_options_menu(game->game_id, game->mod_game_id, game->display_name,
                                                            game->launcher_image, GameOptionsMenuLayout::Center);
    update_game_mod_id(game->mod_game_id);
    options->add_default_options();
}

} // namespace dideveui
