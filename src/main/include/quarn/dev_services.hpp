// What the start-up and the UI tick use of the shell's development and
// hand-over services: scripted input, the monitor, the install expiry,
// capture and the other engine.
#pragma once

#include <divederirid/console_records.hpp>

#include <SDL.h>

#include <cstdint>
#include <filesystem>

// The development monitor's hooks in the game's scheduler: its event
// counters and the tasks started.
extern "C" {
void quarn_count(int32_t counter);
void quarn_on_sp_task(uint8_t* rdram, uint32_t task);
}

namespace quarn {

bool get_input(int controller, uint16_t* buttons, float* x, float* y);
void dev_input_early();
void dev_input_game_started();

void monitor_register_thread(const OSThread_t* thread);
void monitor_set_rdram(uint8_t* rdram);

void install_expires();
void install_expiry_update();

void capture_event(const SDL_Event& event);
void capture_shutdown();

void experience_started();
// True when the other engine took the file.
bool experience_hand_over(const std::filesystem::path& path);
void experience_exec(char** argv);

} // namespace quarn
