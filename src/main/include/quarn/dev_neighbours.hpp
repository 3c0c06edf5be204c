// What the development tools ask of the rest of the program: the features
// that may change a port's input before the game reads it, and everything
// the live command file and the capture keys set off. The program's table
// names the real functions; a test hands the tools a table of its own.
#pragma once

#include <cstdint>
#include <string>

union SDL_Event;

namespace quarn {

struct DevNeighbours {
    // The input callback's chain, in the order it runs.
    bool (*port_input)(int port, uint16_t* buttons, float* x, float* y);
    bool (*savestate_busy)();
    void (*pregame_input_filter)(int port, uint16_t* buttons);
    void (*receiver_targets_filter)(int port, uint16_t* buttons, float* x, float* y);
    void (*menu_step_input)(int port, uint16_t* buttons);
    void (*replay_input)(int port, uint16_t* buttons, float* x, float* y);

    // The status line.
    void (*post_status)(const std::string& text);
    void (*release_status)();

    // Pictures of the window and the clip hint.
    void (*capture_screenshot)();
    void (*capture_clip_toggle)();
    void (*capture_report_pictures)();

    // Save states: 1 save, 2 load.
    void (*savestate_request)(int kind);
    void (*savestate_mark)(int kind, const std::string& name);
    void (*savestate_quiet)(bool quiet);
    void (*savestate_slot_step)(uint8_t step);
    bool (*redo_request)();

    // The renderer's development switches.
    void (*lantern_render_to_ram)(int value);
    void (*lantern_fast_filter)(int value);
    void (*lantern_present_skip)(int value);
    void (*lantern_picture_first)(int value);
    void (*lantern_ui_every)(int value);

    // Presentation extras.
    bool (*replay_event)(const SDL_Event& event);
    void (*tall_set)(const std::string& name, float value);
    void (*ds_stack_request)(int mode);
    void (*board_flip)(int mode);
    void (*play_art_live)(const std::string& text);
    void (*replay_open)();
    void (*replay_close)();
    void (*replay_save)();
    void (*ds_tap)(int screen, float x, float y);
    void (*set_ds_res_max)(int32_t limit);

    // Controllers.
    void (*port_layout_set)(int port, int layout);
    void (*dev_set_option)(const std::string& config, const std::string& key, const std::string& value);
    void (*dev_open_menu)(const std::string& tab);
    void (*dev_virtual_pad)(bool add, int number);

    // Screens and the program's own requests.
    void (*open_choice_prompt)(const std::string& title, const std::string& text, const std::string& confirm,
                               const std::string& cancel);
    void (*open_quit_game_prompt)();
    void (*quit)();
    void (*request_quarn_party)();
    void (*request_restart)();
    void (*request_window_size)(int width, int height, bool centre);
    void (*roster_room_open)();
    void (*export_rom_now)();
    void (*export_screen)();
    void (*hints_preview)(const std::string& name);

    // Sending to devices.
    void (*send_to_ps5)(const std::string& address, bool beta);
    void (*send_to_iphone)();
    void (*send_to_android)();
    void (*save_iphone_ipa)();
};

// The program's own table.
const DevNeighbours& program_neighbours();

} // namespace quarn
