// The list of game modes the launcher offers when enabled mods declare
// their own: the base game first, then each such mod, each a card with a
// thumbnail and a name. Choosing a card starts the game in that mode.
#pragma once

#include <dideveui/ui_element.hpp>
#include <dideveui/ui_label.hpp>

#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace dideveui {

class GameModeOption : public Element {
public:
    GameModeOption(ResourceId id, Element* parent, std::function<void(const std::string&)> select_callback,
                   const std::string& mode_id, const std::string& name, const std::string& texture_name);
    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "GameModeOption"; }
    const std::string& get_mode_id() const { return mode_id; }

private:
    std::string mode_id;
    std::function<void(const std::string&)> select_callback;
    Image* image;
    Label* name_label;
    Style* hover_style;
    Style* focus_style;
};

class GameModeMenu : public Element {
public:
    GameModeMenu(ResourceId id, Element* parent);
    ~GameModeMenu() override;
    void show(const std::string& game_id, const std::string& title, std::span<const uint8_t> thumbnail);
    void hide();
    void make_options();
    void on_select_game_mode(const std::string& mode_id);
    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "GameModeMenu"; }
    const std::vector<GameModeOption*>& get_options() const { return options; }
    const std::set<std::string>& get_texture_names() const { return texture_names; }

private:
    void go_back();
    void release_textures();

    Element* column;
    Element* list_holder;
    std::vector<GameModeOption*> options;
    bool build_pending = false;
    int countdown = 0;
    std::string game_id;
    std::string title;
    std::span<const uint8_t> thumbnail;
    std::string mode_id;
    std::set<std::string> texture_names;
};

} // namespace dideveui
