// Console-OS shims and product hooks that the boot segment calls. Shims and
// the thread hooks take the register file (arguments in a0-a3 and on the
// console stack, result in v0); the plain hooks take native arguments.
#pragma once

#include <dideve/pi.hpp>
#include <divederirid/audio.hpp>
#include <divederirid/context.hpp>
#include <divederirid/events.hpp>
#include <divederirid/input.hpp>
#include <divederirid/message_queues.hpp>
#include <divederirid/rsp.hpp>
#include <divederirid/system_shims.hpp>
#include <divederirid/threads.hpp>
#include <divederirid/console_time.hpp>

#include <cstdint>

extern "C" {
// The product's replacements of the thread calls.
void quarn_osStartThread(uint8_t* rdram, dideve_context* ctx);
void quarn_osStopThread(uint8_t* rdram, dideve_context* ctx);
void quarn_osSetThreadPri(uint8_t* rdram, dideve_context* ctx);
void quarn_osYieldThread(uint8_t* rdram, dideve_context* ctx);

// Product hooks.
void quarn_debug_printf(uint8_t* rdram, dideve_context* ctx);
void quarn_fs_scan(uint8_t* rdram, dideve_context* ctx);
void quarn_count(int32_t counter);
void quarn_on_sp_task(uint8_t* rdram, uint32_t task);
void quarn_gfx_prologue(uint8_t* rdram, uint32_t task);
void quarn_on_code_dma(uint8_t* rdram, uint32_t rom, uint32_t destination, uint32_t size);
void quarn_on_dma_done(uint8_t* rdram, uint32_t rom_end, uint32_t destination_end);
// At every retrace, on the scheduler's thread: the UI events queued for
// mods reach their functions. The caller's registers are left as they were.
void quarn_mod_ui_frame(uint8_t* rdram, dideve_context* ctx);

// The product's rumble-pak probe: a0 serial queue, a1 pak record, a2 port;
// v0 = 0 when the port has a rumble pak.
void quarn_osMotorInit(uint8_t* rdram, dideve_context* ctx);

// Hooks of the presentation extras around the frame builder and the camera.
void quarn_gfx_frame_begin();
void quarn_tall_frame_begin(uint8_t* rdram);
void quarn_board_frame(uint8_t* rdram);
int32_t quarn_force_color_clear();
void quarn_tall_camera(uint8_t* rdram, uint32_t camera);
int32_t quarn_tall_far(int32_t far);
uint32_t quarn_tall_fov(uint32_t fov_bits);
void quarn_camera_tag(uint8_t* rdram, uint32_t head_word, uint32_t camera);

// Hooks of the presentation extras around each sprite and the sprite walk.
void quarn_gfx_scissor_reset();
void quarn_sprite_node(uint8_t* rdram, uint32_t node);
void quarn_tall_sprite_begin(uint8_t* rdram, uint32_t node);
void quarn_tall_sprite_end(uint8_t* rdram);
void quarn_sprite_before_texrect(uint8_t* rdram, uint32_t pointer_word);
void quarn_sprite_after_texrect(uint8_t* rdram);

// Hooks around the image loaders: the file asked for and its caller, the
// open's result, and pixels of the scoreboard's digits.
void quarn_loader_enter(uint32_t identifier, uint32_t caller);
void quarn_loader_opened(uint8_t* rdram, uint32_t result);
void quarn_board_image(uint32_t pixels);

// The audio interface's fill as the audio thread reads it, and the log line
// of a synthesizer player being added (its console address).
void quarn_osAiGetStatus(uint8_t* rdram, dideve_context* ctx);
void quarn_osAiGetLength(uint8_t* rdram, dideve_context* ctx);
void quarn_log_add_player(uint8_t* rdram, uint32_t player);
}

// Arguments of the console's transfer and message calls.
namespace boot {
inline constexpr uint32_t pi_direction_read = 0;
inline constexpr uint32_t mesg_noblock = 0;
inline constexpr uint32_t mesg_block = 1;
} // namespace boot
