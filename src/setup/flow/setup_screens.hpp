// The screens of the run's steps, built from the common frame, and the
// choices they start: picking a ROM and sending the game to a device.
#pragma once

#include "firstrun_flow.hpp"

#include <filesystem>
#include <optional>

namespace quarn::firstrun {

// Builds and shows the current step's screen; steps without one show
// nothing.
void show_step();

std::optional<firstrun_ui::Screen> start_screen(int32_t step);
std::optional<firstrun_ui::Screen> question_screen(int32_t step);
std::optional<firstrun_ui::Screen> sending_screen(int32_t step);
std::optional<firstrun_ui::Screen> export_screen(int32_t step);
// The export step hands over to the Export screen, which shows instead of
// a setup screen.
void ask_export();

// Lets the user pick a ROM file and hands it to the store.
void pick_rom();
// Stores the file as the ROM and hands the outcome to the UI tick.
void took_rom(const std::filesystem::path& path);
// Stores a file given outside the ROM step and says so on the status line.
void store_rom_with_status(const std::filesystem::path& path);

void start_send();
// "ps5", "android-usb", "android-file", "iphone" or "ipa".
const char* sent_target_word();
// "192.168.1.20": four numbers of at most 255 and nothing else.
bool address_accepted(const std::string& address);

} // namespace quarn::firstrun
