// The words of the game's menus in the main segment's data: the controller
// screens and button maps, the options strip's drop-downs, the game mode
// menu and its option processes, the Controller Pak checks, the load and
// save screen and the tournament's menus. Game data comes from the user's
// ROM with the segment.
#pragma once

#include <cstdint>

namespace main_segment {

// The button configuration screen.
inline constexpr uint32_t marker_offsets = 0x802AC354; // the markers' y offset from Y per action

// The toolkit over the controllers' button maps.
inline constexpr uint32_t glyph_pictures = 0x8028BEFC; // nine image ids

// What the controller screens share.
namespace controller_chain {
inline constexpr uint32_t chain_name = 0x802AC2A8;
inline constexpr uint32_t select_entry = 0x8025F6DC;
inline constexpr uint32_t configuration_entry = 0x8025FE14;
inline constexpr uint32_t controller_tags = 0x8028BEBC;   // a sprite tag per controller
inline constexpr uint32_t controller_owners = 0x8028BECC; // a text owner per controller
inline constexpr uint32_t selected_port = 0x8028BF30;
inline constexpr uint32_t saved_assignment = 0x8028BF20; // four words
} // namespace controller_chain

// The controller options drop-down.
inline constexpr uint32_t controller_options_row_labels = 0x8028BE80; // two string addresses
inline constexpr uint32_t controller_options_reset_format = 0x802AC204;
inline constexpr uint32_t wrapper_caption = 0x802AC280;
inline constexpr uint32_t noop_name = 0x802AC29C;

// The controller select.
inline constexpr uint32_t port_pictures = 0x8028BEDC; // per port: highlight picture, row picture
inline constexpr uint32_t controller_select_port_format = 0x802AC310;
inline constexpr uint32_t notice_format = 0x802AC334;
inline constexpr uint32_t controller_select_legend_name = 0x802AC328;

// What the drop-downs below the options strip share.
namespace dropdown {
inline constexpr uint32_t label_format = 0x802AC0BC; // size, colour, string
// The box behind a drop-down's rows, stretched over them (and over the
// whole screen behind the picture adjusters), and the owner of the rows'
// texts.
inline constexpr uint32_t box_image = 0x0A000058;
inline constexpr uint32_t owner = 0x686;
} // namespace dropdown

// The game mode menu's entry processes.
inline constexpr uint32_t no_tournament_text = 0x802ABBB8;
inline constexpr uint32_t mode_entries_strip_name = 0x802ABB2C;
inline constexpr uint32_t strip_entry = 0x8025B2C0;
inline constexpr uint32_t starter_name = 0x802ABB38;
inline constexpr uint32_t starter_entry = 0x8025E980;
inline constexpr uint32_t tournament_overlay_name = 0x802ABBD0;
inline constexpr uint32_t new_season_name = 0x802ABC60;
inline constexpr uint32_t new_season_entry = 0x80263AFC;
inline constexpr uint32_t menus_restart_name = 0x802ABD1C;

// Option processes that run a larger screen from elsewhere in the game.
inline constexpr uint32_t restart_name = 0x802AC220;

// The Controller Pak check's three dialogs.
// Game data: the dialogs' strings and formats.
inline constexpr uint32_t damaged_caption = 0x802ABE50;
inline constexpr uint32_t damaged_port_format = 0x802ABE70;
inline constexpr uint32_t damaged_port_text = 0x802ABE80;
inline constexpr uint32_t no_pak_after_retry = 0x802ABEE4;
inline constexpr uint32_t repaired_after_retry = 0x802ABEF8;
inline constexpr uint32_t left_as_it_is = 0x802ABF08;
inline constexpr uint32_t ports_caption = 0x802ABDF0;
inline constexpr uint32_t port_list_format = 0x802ABE04;
inline constexpr uint32_t last_port_format = 0x802ABE00;
inline constexpr uint32_t ports_caption_after = 0x802ABE0C;
inline constexpr uint32_t pak_dialogs_port_format = 0x802ABD9C;
inline constexpr uint32_t port_text = 0x802ABDAC;
inline constexpr uint32_t port_caption_after = 0x802ABDBC;
inline constexpr uint32_t no_pak_label = 0x802ABF48;
inline constexpr uint32_t overlay_name = 0x802ABE44;

// The screen that loads the player's options record or the rules halfword from.
inline constexpr uint32_t options_title = 0x802ACA6C;
inline constexpr uint32_t rules_title = 0x802ACA84;
inline constexpr uint32_t access_message = 0x802ACAA8;
inline constexpr uint32_t pak_options_legend_name = 0x802ACA9C;

// What the Controller Pak screens of the season and tournament menus share.
namespace pak_screen {
inline constexpr uint32_t loaded_message = 0x802AC938;
inline constexpr uint32_t saved_message = 0x802AC964;
} // namespace pak_screen

// The rule settings drop-down.
inline constexpr uint32_t rule_dropdown_row_labels = 0x8028BDCC; // four string addresses
inline constexpr uint32_t display_fields = 0x802AC0AC;           // four rule field numbers
inline constexpr uint32_t value_lists = 0x8028BE08;              // four lists of 8 bytes
inline constexpr uint32_t inset_names = 0x8028BDE8;              // the list whose first value sits further right
inline constexpr uint32_t value_format = 0x802AC0C8;
inline constexpr uint32_t marker_format = 0x802AC0D4;

// The list of the four save slots on the load and save screen.
inline constexpr uint32_t load_title = 0x802AC97C;
inline constexpr uint32_t save_title = 0x802AC99C;
inline constexpr uint32_t empty_line = 0x802AC9BC;
inline constexpr uint32_t season_line = 0x802AC9D0;

// The load and save screen of the season and tournament modes.
inline constexpr uint32_t reading_message = 0x802AC920;
inline constexpr uint32_t writing_message = 0x802AC950;

// The save slots of the game's pak file.
namespace save_slots {
// The x of each listed slot's line, for the cursor.
inline constexpr uint32_t line_x = 0x802E94D8;
} // namespace save_slots

// The screen adjust drop-down.
inline constexpr uint32_t screen_dropdown_row_labels = 0x8028BE34; // three string addresses
// The reset: its message, and the defaults it writes.
inline constexpr uint32_t screen_dropdown_reset_format = 0x802AC138;
inline constexpr uint32_t screen_dropdown_legend_name = 0x802AC1D4;
inline constexpr uint32_t marker_images = 0x8028BE40; // four image ids
inline constexpr uint32_t marker_places = 0x8028BE50; // four float triples x, y, z

// The season line under the season submenu's title.
inline constexpr uint32_t season_line_week_format = 0x802ABC80;
inline constexpr uint32_t season_over_format = 0x802ABC9C;
inline constexpr uint32_t no_season_text = 0x802ABCB8;

// The sound levels drop-down.
inline constexpr uint32_t sound_dropdown_row_labels = 0x8028BE28; // three string addresses
inline constexpr uint32_t effects_preview_bank = 0x802AC104;
inline constexpr uint32_t third_preview_bank = 0x802AC10C;
// A segment of a level's bar: lit below the level, dark from it on.
inline constexpr uint32_t lit_segment_image = 0x0A0002F2;
inline constexpr uint32_t dark_segment_image = 0x0A0002F3;

// The exhibition menu's cursor.
inline constexpr uint32_t exhibition_menu_cursor = 0x8028B99C;

// Where the exhibition's, the tournament's and the season's submenus put
// their items: x, y and z (floats) of each, the place an item's options
// strip opens at.
inline constexpr uint32_t exhibition_item_places = 0x8028B9B8;
inline constexpr uint32_t tournament_item_places = 0x8028BA2C;
inline constexpr uint32_t season_item_places = 0x8028BAB4;
inline constexpr uint32_t item_place_size = 12;

// The tournament's match cycle.
inline constexpr uint32_t tournament_menu_name = 0x802AC474;
inline constexpr uint32_t tournament_menu_cursor = 0x8028B9A0;

// The season menu's cursor.
inline constexpr uint32_t season_menu_cursor = 0x8028B9A4;

// The open-match panel of the tournament menu (or the champion.
inline constexpr uint32_t participant_format = 0x802AC43C;
inline constexpr uint32_t empty_side_format = 0x802AC454;

} // namespace main_segment
