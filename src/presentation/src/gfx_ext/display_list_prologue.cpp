#include "console_words.hpp"
#include "environment_switches.hpp"
#include <presentation/play_art.hpp>

#include <presentation/display_list_prologue.hpp>

namespace quarn::gfx_ext {
namespace {

// The task record the game hands the signal processor.
constexpr uint32_t task_type = 0x00;
constexpr uint32_t task_list = 0x30;
constexpr uint32_t task_list_size = 0x34;
constexpr uint32_t graphics_task = 1;

// Longer lists are not the game's frame lists, and scanning them would cost
// every frame.
constexpr uint32_t shortest_scanned = 16;
constexpr uint32_t longest_scanned = 24000;

// The game's lists begin by setting segment 6 to 0, which nothing reads.
// That command becomes the renderer's hook no-op (0x52 0x54 0x64 in its low
// bytes), whose second word asks for the extended commands under opcode
// 0x64: command 1 in the top four bits, the opcode in the low byte.
constexpr uint32_t segment_six_zero[2] = {0xDB060000, 0x00000000};
constexpr uint32_t enable_extended[2] = {0xE0525464, 0x10000064};

} // namespace

void display_list_prologue(uint8_t* rdram, uint32_t task, const PrologueSwitches& switches) {
    if (!inside_console_ram(task, task_list_size + 4) || read_word(rdram, task + task_type) != graphics_task)
        return;
    gfx_frames.fetch_add(1);
    const uint32_t list = read_word(rdram, task + task_list);
    const uint32_t size = read_word(rdram, task + task_list_size);
    if (switches.jersey_fix && size >= shortest_scanned && size <= longest_scanned)
        fix_far_torsos(rdram, list, size);
    quarn_play_art_list(list);
    if (!inside_console_ram(list, 8) || read_word(rdram, list) != segment_six_zero[0] ||
        read_word(rdram, list + 4) != segment_six_zero[1])
        return;
    dideve::memory::word(rdram, list) = enable_extended[0];
    dideve::memory::word(rdram, list + 4) = enable_extended[1];
}

} // namespace quarn::gfx_ext

extern "C" void quarn_gfx_prologue(uint8_t* rdram, uint32_t task) {
    static const quarn::gfx_ext::PrologueSwitches switches{quarn::gfx_ext::switch_on_unless_zero("QUARN_JERSEY_FIX")};
    quarn::gfx_ext::display_list_prologue(rdram, task, switches);
}
