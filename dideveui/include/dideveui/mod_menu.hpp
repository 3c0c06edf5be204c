// The settings page of the mods installed for the current game: a list of
// entries that can be reordered by dragging or by keys, the selected mod's details
// with its enable toggle and Configure button, and a footer to install mod
// files, rescan the mods folder and show it. A mod's options are edited in
// one modal shared by every menu.
#pragma once

#include <dideveui/mod_details_panel.hpp>
#include <dideveui/mod_entries.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_container.hpp>
#include <dideveui/ui_icon_button.hpp>
#include <dideveui/ui_modal.hpp>

#include <dideve/config/config_option.hpp>
#include <dideve/config/config_value.hpp>
#include <dideve/mods/mod_types.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace dideveui {

// Created once, by the first menu or by create_mod_config_modal, and kept
// for the whole run.
extern Modal* mod_config_modal;

void create_mod_config_modal();
std::string generate_thumbnail_src_for_mod(const std::string& mod_id);

class ModMenu : public Element {
public:
    // Drag gaps open to this height, in dp.
    static constexpr float gap_height = 128.0f;

    // Throws std::runtime_error while no mod game id is set.
    ModMenu(ResourceId id, Element* parent);
    ~ModMenu() override;

    void refresh_mods(bool rescan);
    void create_mod_list();
    void mod_selected(uint32_t index);
    void mod_toggled(bool enabled);
    void mod_dragged(uint32_t index, const EventDrag& drag);
    // The held entry's mod one place up (-1) or down (+1); it stays held.
    void mod_stepped(uint32_t index, int step);
    void mod_configure_requested();
    bool handle_special_config_options(const dideve::config::ConfigOption& option,
                                       const dideve::config::ConfigValueVariant& value);
    void mod_hd_textures_enabled_changed(uint32_t value);
    void mod_enum_option_changed(const std::string& option_id, uint32_t value);
    void mod_string_option_changed(const std::string& option_id, const std::string& value);
    void mod_number_option_changed(const std::string& option_id, double value);
    void open_install_dialog();
    void open_mods_folder();
    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "ModMenu"; }

    // The requests of other code set these and queue an update.
    void request_update(bool rescan);

    ModDetailsPanel* get_details_panel() const { return details_panel; }
    Container* get_body() const { return body; }
    Container* get_empty_view() const { return empty_view; }
    ScrollContainer* get_list() const { return list; }
    Button* get_install_button() const { return install_button; }
    IconButton* get_refresh_button() const { return refresh_button; }
    Button* get_folder_button() const { return folder_button; }
    ModEntryView* get_drag_view() const { return drag_view; }
    int32_t get_selected_index() const { return selected_index; }
    uint32_t get_drop_index() const { return drop_index; }
    const std::vector<ModEntryButton*>& get_entry_buttons() const { return entry_buttons; }
    const std::vector<ModEntrySpacer*>& get_entry_gaps() const { return entry_gaps; }
    const std::vector<dideve::mods::ModDetails>& get_mods() const { return mods; }
    const std::set<std::string>& get_thumbnail_names() const { return thumbnail_names; }
    const std::string& get_menu_game_mod_id() const { return game_mod_id; }

private:
    // The selected mod, or null when nothing is selected or the index is
    // outside the list (left over from a longer one).
    const dideve::mods::ModDetails* selected_mod() const;
    bool is_shown_enabled(const std::string& mod_id) const;
    void fill_entry(ModEntryButton* entry, const dideve::mods::ModDetails& mod);
    // The gap that opens when the dragged entry would be dropped at `drop`.
    ModEntrySpacer* gap_for_drop(uint32_t dragged, uint32_t drop) const;
    void drag_started(uint32_t index, const EventDrag& drag);
    void drag_moved(uint32_t dragged, const EventDrag& drag);
    void drag_ended(uint32_t index);
    // Moves the mod at `from` to `to` in the load order and shows it there,
    // selected and, when the list has the focus, focused.
    void move_mod(uint32_t from, uint32_t to);
    void mod_config_closed();
    void set_texture_pack_enabled(bool enabled);

    Container* body;
    Container* list_column;
    ScrollContainer* list;
    ModDetailsPanel* details_panel;
    Container* empty_view;
    Container* footer;
    Button* install_button;
    IconButton* refresh_button;
    Button* folder_button;
    int32_t selected_index = -1;
    std::vector<ModEntryButton*> entry_buttons;
    std::vector<ModEntrySpacer*> entry_gaps;
    std::vector<float> entry_tops;
    ModEntryView* drag_view;
    float drag_start_y = 0;
    float drag_start_top = 0;
    uint32_t drop_index = 0;
    std::vector<dideve::mods::ModDetails> mods;
    std::set<std::string> thumbnail_names;
    std::string game_mod_id;
    bool update_pending = false;
    bool rescan_on_update = false;
};

// The drop index for a pointer at `position` (list coordinates, px), given
// the entries' tops: the first entry after which the distance stops
// falling, an equal distance keeping the lower index.
uint32_t nearest_entry_index(const std::vector<float>& tops, float position);

} // namespace dideveui
